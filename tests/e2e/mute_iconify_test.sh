# M mutes the music and the voices and M brings them back, while play goes
# on; iconified under a window manager (openbox), the game pauses as P
# pauses it, and stays paused, silent and still, once shown again, until P;
# covered whole by another window, it pauses nothing and the music plays on.
# The sound is heard through SDL's disk driver.
source "$(dirname "$0")/lib.sh"

readonly RATE=44100
readonly FRAME_BYTES=4

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"

heard_bytes() {
  stat -c %s "$SDL_DISKAUDIOFILE"
}

# level_after TENTHS: the RMS of TENTHS tenths of a second of what the disk
# driver writes from a quarter of a second on (the mixer's buffers already
# made play out first), in steps of 1/32768 of full scale.
level_after() {
  local from=$((($(heard_bytes) / FRAME_BYTES + RATE / 4) * FRAME_BYTES))
  local bytes=$((RATE * FRAME_BYTES * $1 / 10))
  poll "$SOUND_WAIT" holds_bytes "$SDL_DISKAUDIOFILE" $((from + bytes)) ||
    fail "the disk driver wrote no $1 tenths of a second of sound after byte $from"
  python3 -c '
import math, struct, sys
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]))
    data = f.read(int(sys.argv[3]))
n = len(data) // 2
values = struct.unpack(f"<{n}h", data[: 2 * n])
print(int(math.sqrt(sum(v * v for v in values) / n)) if n else 0)
' "$SDL_DISKAUDIOFILE" "$from" "$bytes"
}

press() {
  xdotool windowfocus --sync "$window" key "$1"
}

# moves NAME: succeeds once two shots in a row differ: the field moves.
moves() {
  shot "$window" "$test_name-$1"
  ! shot "$window" "$test_name-$1-later" "$SHOT_DIR/$test_name-$1.png" 0 >/dev/null 2>&1
}

is_state() {
  local state
  state=$(xprop -id "$1" WM_STATE 2>&1) || true
  echo "$state"
  grep -q "window state: $2" <<<"$state"
}

openbox >"$work/openbox.log" 2>&1 &
HELPER_PIDS+=($!)
wait_for "$WINDOW_WAIT" "openbox to take over the screen" xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null

start_game "$DATA_DIR" --seed 12
game_window
start_play "$window"
loud=$(level_after 10)
[ "$loud" -gt "$QUIET" ] || fail "play is silent before any M (RMS $loud)"

press m
muted=$(level_after 15)
[ "$muted" -lt "$QUIET" ] || fail "M left the sound on (RMS $muted, $loud before)"
wait_for "$SCREEN_WAIT" "the field to move on while muted" moves muted >/dev/null
press M
unmuted=$(level_after 10)
[ "$unmuted" -gt "$QUIET" ] || fail "the second M did not bring the sound back (RMS $unmuted)"

xdotool windowminimize --sync "$window"
wait_for "$SCREEN_WAIT" "the window iconified" is_state "$window" Iconic >/dev/null
iconified=$(level_after 15)
[ "$iconified" -lt "$QUIET" ] || fail "iconified, the game played on (RMS $iconified)"
xdotool windowactivate "$window"
wait_for "$SCREEN_WAIT" "the window shown again" is_state "$window" Normal >/dev/null
wait_for "$SCREEN_WAIT" "the paused field drawn again" in_play "$window" "$test_name-back" >/dev/null
still="$SHOT_DIR/$test_name-back-playing.png"
back=$(level_after 10)
[ "$back" -lt "$QUIET" ] || fail "shown again, the game played on by itself (RMS $back)"
shot "$window" "$test_name-back-later" "$still" 0 >/dev/null ||
  fail "shown again, the field moved before P"
press p
wait_for "$SCREEN_WAIT" "the field to move after P" moves resumed >/dev/null
resumed=$(level_after 10)
[ "$resumed" -gt "$QUIET" ] || fail "P after the window came back brought no sound (RMS $resumed)"

# Covered whole, the game only stops drawing: the music plays on.
xmessage -geometry 1280x1024+0+0 -name cover "the game is behind this" &
cover=$!
HELPER_PIDS+=($cover)
wait_for "$WINDOW_WAIT" "a window over the game" xdotool search --onlyvisible --classname '^cover$' >/dev/null
covered=$(level_after 10)
[ "$covered" -gt "$QUIET" ] || fail "covered, the game fell silent (RMS $covered)"
kill "$cover"
wait_for "$SCREEN_WAIT" "frames again after the cover went" moves uncovered >/dev/null

quit_with_escape "$window" "after the window was covered"
[ -s "$work/stderr" ] && fail "the game wrote on standard error"
echo "mute_iconify_test passed: RMS $loud, $muted muted, $unmuted unmuted, $iconified iconified, $back shown again, $resumed after P, $covered covered"
