# How long each wait of the player harness may take on a busy machine before
# a test gives up, in seconds; read by the shell tests and by the web tests
# (page.py) alike, so each stands here alone, as NAME=NUMBER.

# An X server of a test's own to take its display.
XVFB_WAIT=20
# The shell to hand over the id of the game it started.
START_WAIT=10
# A window to be mapped, the game's above all: Wine starts slower than the
# game, the first time in a prefix most of all.
WINDOW_WAIT=90
# The game's answer to its start or to an input, on screen or in where it
# puts the pointer; a window manager to take over the screen.
SCREEN_WAIT=60
# The game to end.
EXIT_WAIT=60
# A game that has lost its display to end: it must end within a frame, so
# one still running this long after has hung.
PROMPT_EXIT_WAIT=10
# SDL's disk driver, or the browser, to put out sound.
SOUND_WAIT=60

# How long the game itself may take: the untouched game to be lost, the
# trick to win, the swarm to gather round its desires, and to carry a
# dropped one off.
LOSE_WAIT=600
WIN_WAIT=400
GATHER_WAIT=60
CARRY_WAIT=180

# Mean difference per channel, out of 255, that the round trip of a 1024 by
# 768 picture through a 1024 by 1024 texture may leave: a screen within it
# shows its picture.
SCREEN_LIMIT=4
# The same for a page whose canvas the browser shows at a device scale that
# is no whole number (a phone's 2.6), or whose screenshot comes out at
# another size than the canvas's, resampling it once more on the way.
SCALED_SCREEN_LIMIT=6
