# A won game recorded as it is played, then checked without a window and
# played back in one. The player wins with the trick, as in won_game_test
# (the game warps the pointer as the turn begins and ends, and the motions
# those warps come back as go into the recording); on "Victory!" the player
# lingers a while, then quits with Escape. The headless check must find
# every check value matched; the replay in the window must show the
# victory, pause and resume on P, leave the pointer where it is, and end on
# the same digest.
source "$(dirname "$0")/../harness/player.sh"
player_start

# How long the player stays on the end screen, so that the replay shows it
# for long enough to be looked at.
readonly LINGER=12
# Where the pointer rests while the replay plays.
readonly REST_X=100 REST_Y=100
recording="$work/won.zrp"

# still_picture WINDOW: two shots of the window in a row show the same picture.
still_picture() {
  shot "$1" "$test_name-still"
  shot "$1" "$test_name-still-again" "$SHOT_DIR/$test_name-still.png" 0
}

# pointer_on_screen X Y: the pointer is at that spot of the screen.
pointer_on_screen() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y"
  [ "$X $Y" = "$1 $2" ]
}

# --- the game, recorded
start_game "$DATA_DIR" --seed "$TRICK_SEED" --record "$recording"
game_window "the recorded game"
# In this shell, not in a subshell, so that PLAY_BEGAN stays set.
win_with_trick "$window" >"$work/trick"
read -r dropped won_at <"$work/trick"
poll $((LINGER + 5)) played_for $((won_at + LINGER))
played=$((SECONDS - GAME_STARTED))
quit_with_escape "$window" "the recorded game"
[ -s "$recording" ] || fail "the recorded game wrote no recording"
size=$(stat -c %s "$recording")
# Kept beside the screenshots: tests/fixtures/replays/won.zrp is one of these.
mkdir -p "$SHOT_DIR"
cp "$recording" "$SHOT_DIR/$test_name-won.zrp"

# --- checked without a window: no display at all
check=$(env -u DISPLAY "$GAME_BINARY" --check-replay "$recording") ||
  fail "the headless check of the recording ended with status $?: $check"
[[ $check =~ ^zavrelle:\ the\ replay\ matched\ \(digest\ ([0-9a-f]{16}),\ ([0-9]+)\ frames,\ ([0-9]+)\ checks\)$ ]] ||
  fail "the headless check said: $check"
digest=${BASH_REMATCH[1]} frames=${BASH_REMATCH[2]} checks=${BASH_REMATCH[3]}
[ "$checks" -gt 0 ] || fail "the recording holds no check values: $check"

# --- played back in the window
start_game "$DATA_DIR" --replay "$recording"
game_window "the replay"
xdotool mousemove --window "$window" "$REST_X" "$REST_Y"
read -r rest_x rest_y < <(eval "$(xdotool getmouselocation --shell)" && echo "$X $Y")
wait_for "$WIN_WAIT" "the replay to show Victory!" shows_ending "$window" replay-won won >/dev/null
# P pauses the playback: the end scene, which moves on behind the text,
# holds still until P again.
xdotool windowfocus --sync "$window" key p
wait_for "$SCREEN_WAIT" "the replay to hold still on P" still_picture "$window" >/dev/null
[ ! -s "$work/status" ] || fail "the replay ended while paused"
pointer_on_screen "$rest_x" "$rest_y" >/dev/null || fail "the replay moved the pointer"
xdotool key p
status=$(wait_exit $((played + EXIT_WAIT)))
[ "$status" = 0 ] || fail "the replay ended with status $status"
replayed=$(cat "$work/stdout")
[ "$replayed" = "zavrelle: the replay matched (digest $digest, $frames frames, $checks checks)" ] ||
  fail "the replay said: $replayed (the headless check: $check)"
nothing_on stderr "the replay"
pointer_on_screen "$rest_x" "$rest_y" >/dev/null || fail "the replay moved the pointer"

echo "replay_test passed: dropped $dropped s into play, won in $won_at s; $frames frames in $played s," \
  "$checks checks, digest $digest; recording of $size bytes, $((size * 60 / played)) bytes per minute"
