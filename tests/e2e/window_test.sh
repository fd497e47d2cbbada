# The real game opens one 1024 by 768 window titled "Zavrelle", keeps it at
# that size, and Escape ends it with status 0.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}"

xdotool windowsize "$window" 800 600
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "a resize to 800x600 stayed: ${WIDTH}x${HEIGHT}"

xdotool mousemove --window "$window" 500 400 windowfocus --sync "$window" key Escape
status=$(wait_exit 10)
[ "$status" = 0 ] || fail "Escape ended the game with status $status"
echo "window_test passed"
