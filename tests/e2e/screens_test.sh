# The game opens on the title picture and a click brings the instructions
# picture, each filling the window as its file shows it.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"
# Each shot waits for the window to show its picture.
shot "$window" screens-title "$DATA_DIR/images/titlescreen.png" "$SCREEN_LIMIT" ||
  fail "the window does not show images/titlescreen.png"

xdotool mousemove --window "$window" 512 384 click 1
shot "$window" screens-instructions "$DATA_DIR/images/instructions.png" "$SCREEN_LIMIT" ||
  fail "after a click the window does not show images/instructions.png"

quit_with_escape "$window"
echo "screens_test passed"
