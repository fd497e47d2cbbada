# Two clicks lead from the title into play; the play scene shows the field
# with its buggies, desires and blower, and a scatter with the middle button
# drops buggies into the blower's cone, where they turn red.
source "$(dirname "$0")/../harness/game.sh"
harness_start

start_game
game_window
start_play "$window"
# The blower follows the pointer to the middle of the field.
xdotool mousemove --window "$window" 500 380
xdotool mousemove --window "$window" 512 384

# The buggies walk in from beyond the edges: wait until enough are on the
# field. Free buggies are tinted black: their pictures come out pure black.
arrived() {
  shot "$window" play
  black=$(colours black "$SHOT_DIR/play.png")
  echo "only $black black pixels: where are the buggies?"
  [ "$black" -gt 1000 ]
}
wait_for "$SCREEN_WAIT" "the buggies on the field" arrived >/dev/null
black=$(colours black "$SHOT_DIR/play.png")
distinct=$(colours distinct "$SHOT_DIR/play.png")
[ "$distinct" -gt 50 ] || fail "the play scene shows only $distinct colours"
# "Buggies Remaining: 200", the status line at its widest, ends well short of
# the window's right edge.
read -r _ _ _ text_right _ < <(colours lit "$SHOT_DIR/play.png" 440 640 1024 768)
margin=$((1023 - text_right))
[ "$text_right" -ge 0 ] && [ "$margin" -ge 20 ] ||
  fail "the status text ends $margin pixels from the right edge"

# Scattered over the whole field, some buggies land in the cone, which tints
# them red at once; they shiver for half a second before they fly.
xdotool click 2
turned_red() {
  shot "$window" scattered
  red=$(colours newly-red "$SHOT_DIR/play.png" "$SHOT_DIR/scattered.png")
  echo "only $red pixels turned red after the scatter"
  [ "$red" -gt 100 ]
}
wait_for "$SCREEN_WAIT" "buggies turned red in the cone" turned_red >/dev/null
red=$(colours newly-red "$SHOT_DIR/play.png" "$SHOT_DIR/scattered.png")

quit_with_escape "$window"
echo "play_test passed: $distinct colours and $black black pixels in play, the status text" \
  "$margin pixels from the right edge, $red turned red"
