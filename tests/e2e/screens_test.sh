# The game opens on the title picture and a click brings the instructions
# picture, each filling the window as its file shows it.
source "$(dirname "$0")/lib.sh"

# Mean difference per channel, out of 255, that the round trip of a
# 1024 by 768 picture through a 1024 by 1024 texture may leave.
limit=4

start_game
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"
# A few frames, so that the window holds a swapped picture.
sleep 1
shot "$window" title "$DATA_DIR/images/titlescreen.png" "$limit" ||
  fail "the window does not show images/titlescreen.png"

xdotool mousemove --window "$window" 512 384 click 1
sleep 1
shot "$window" instructions "$DATA_DIR/images/instructions.png" "$limit" ||
  fail "after a click the window does not show images/instructions.png"

xdotool windowfocus --sync "$window" key Escape
wait_exit 10 >"$work/exit"
echo "screens_test passed"
