# Two clicks lead from the title into play; the play scene shows the field
# with its buggies, desires and blower, and a scatter with the middle button
# drops buggies into the blower's cone, where they turn red.
source "$(dirname "$0")/lib.sh"

colours() { python3 "$here/colours.py" "$@"; }

start_game
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"

xdotool mousemove --window "$window" 512 384 click 1
sleep 0.5
xdotool click 1
sleep 0.5
# The blower follows the pointer to the middle of the field.
xdotool mousemove --window "$window" 500 380
sleep 0.2
xdotool mousemove --window "$window" 512 384
sleep 3
shot "$window" play
distinct=$(colours distinct "$SHOT_DIR/play.png")
[ "$distinct" -gt 50 ] || fail "the play scene shows only $distinct colours"
# Free buggies are tinted black: their pictures come out pure black.
black=$(colours black "$SHOT_DIR/play.png")
[ "$black" -gt 1000 ] || fail "only $black black pixels: where are the buggies?"

# Scattered over the whole field, some buggies land in the cone, which tints
# them red at once; they shiver for half a second before they fly.
xdotool click 2
sleep 0.2
shot "$window" scattered
red=$(colours newly-red "$SHOT_DIR/play.png" "$SHOT_DIR/scattered.png")
[ "$red" -gt 100 ] || fail "only $red pixels turned red after the scatter"

xdotool mousemove --window "$window" 500 400 windowfocus --sync "$window" key Escape
status=$(wait_exit 10)
[ "$status" = 0 ] || fail "Escape ended the game with status $status"
echo "play_test passed: $distinct colours and $black black pixels in play, $red turned red"
