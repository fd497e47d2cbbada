# Iconified under a window manager (openbox), or covered whole by another
# window, the game asks for no frames and leaves the processor alone; shown
# again, it draws and plays on (once P resumes the play that iconifying paused).
source "$(dirname "$0")/../harness/window_manager.sh"
harness_start

# What a hidden game may use, as a share of what it uses while drawing in
# the same run: the music's decoding and little else.
readonly HIDDEN_OF_SHOWN=0.25

start_window_manager

start_game "$DATA_DIR" --seed 5
game_window
start_play "$window"

shown=$(work_share "$GAME_PID" "drawing") || exit 1
limit=$(calc "$shown * $HIDDEN_OF_SHOWN")

xdotool windowminimize --sync "$window"
wait_for "$SCREEN_WAIT" "the window iconified" in_state "$window" Iconic >/dev/null
hidden=$(rest_share "$GAME_PID")
[ ! -s "$work/status" ] || fail "the game ended while iconified"
is_true "$hidden < $limit" ||
  fail "iconified, the game still used $hidden of a core (shown: $shown)"

xdotool windowactivate "$window"
wait_for "$SCREEN_WAIT" "the window shown again" in_state "$window" Normal >/dev/null
wait_for "$SCREEN_WAIT" "the status text of play again" in_play "$window" "$test_name-back" >/dev/null
# Iconified, the game paused itself (mute_iconify_test): P resumes it.
press p
wait_for "$SCREEN_WAIT" "frames again after the window came back" moving "$window" moving
back=$(work_share "$GAME_PID" "shown again") || exit 1

# Covered whole by another window, the game is out of sight as well; once
# that window goes, it draws again.
cover_window
covered=$(rest_share "$GAME_PID")
is_true "$covered < $limit" ||
  fail "covered, the game still used $covered of a core (shown: $shown)"
kill "$COVER_PID"
wait_for "$SCREEN_WAIT" "frames again after the cover went" moving "$window" moving

quit_with_escape "$window" "after the window came back"
echo "hidden_test passed: $shown of a core shown, $hidden iconified, $back shown again, $covered covered"
