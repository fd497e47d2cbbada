# The real game opens one 1024 by 768 window titled "Zavrelle", keeps it at
# that size, and Escape ends it with status 0.
source "$(dirname "$0")/../harness/game.sh"
harness_start

start_game
game_window

has_size "$window" >/dev/null || fail "window is $(has_size "$window")"

# The game asks its size back at once; how soon it gets it is up to the
# machine, so the size is watched for until it is back.
xdotool windowsize "$window" 800 600
wait_for "$SCREEN_WAIT" "a resize to 800x600 undone" has_size "$window" >/dev/null

quit_with_escape "$window"
echo "window_test passed"
