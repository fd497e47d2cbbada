# The games the scripted players play, read by the shell tests and by the
# web tests (page.py) alike, so each stands here alone, as NAME=NUMBER.

# A game left alone is mostly lost, now and then won, and may even never end,
# with buggies resting at the corners of the cone, where its push is nothing.
# With this seed the blower starts at the bottom of the field facing down,
# its cone off the field, and the buggies always win.
UNTOUCHED_SEED=6

# The trick that wins: the blower parked at its top-right limit and turned to
# face the top-right corner, then, some seconds into play, a desire dropped
# in that corner. Any seed will do; a known one tells which way the blower
# starts.
TRICK_SEED=20261218
TRICK_FACING=315
# When, in seconds of play, the desire goes down: late enough that the
# blower has turned, early enough that the swarm is still spread.
DROP_FROM=10
DROP_UNTIL=14

# A game whose desires lie away from the middle of the field in its first
# seconds, where the word "Paused" is looked for among the white pixels.
PAUSE_SEED=11
