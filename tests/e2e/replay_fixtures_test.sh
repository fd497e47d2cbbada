# The recordings that every build must replay to the same digest (the
# Windows exe under Wine in scripts/test-windows, the page in scripts/test-web)
# replay to it on Linux too, and the random player still writes its game
# byte for byte: a change to the game's rules that moves the world shows
# here first, and the fixtures are recorded again (README, "Recording and
# replaying").
source "$(dirname "$0")/../harness/game.sh"
source "$harness/replays.sh"
harness_start

"$RANDOM_GAME" "$RANDOM_GAME_SEED" "$RANDOM_GAME_FRAMES" "$work/random.zrp" >/dev/null
cmp -s "$work/random.zrp" "$(replay_fixture random)" ||
  fail "random_game $RANDOM_GAME_SEED $RANDOM_GAME_FRAMES no longer writes $(replay_fixture random): the game's world moves differently"
for name in $REPLAY_FIXTURES; do
  said=$(replays_to_its_digest "Linux, without a display" "$(replay_fixture "$name")" env -u DISPLAY "$GAME_BINARY")
  echo "$name: $said"
done
echo "replay_fixtures_test passed"
