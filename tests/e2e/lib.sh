# Shared by the end-to-end tests: a private X server, the real game started
# in its data folder, and a few ways to look at it and talk to it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Tests run side by side and keep their screenshots in one folder: each
# test's own shots start with its name.
test_name=$(basename "$0" _test.sh)
source "$here/../../scripts/xvfb.sh"

work=$(mktemp -d)
GAME_PID=
# Other programs a test starts beside the game, ended with it.
HELPER_PIDS=()
cleanup() {
  # A step that failed without fail (xdotool finding no window, say) still
  # says what the game was doing.
  [ "${1:-0}" -eq 0 ] || report_game
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
  fi
  # The game's status goes into the work folder: let it land first.
  [ -z "${GAME_WAITER:-}" ] || wait "$GAME_WAITER" 2>/dev/null || true
  local pid
  for pid in "${HELPER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  stop_xvfb
  rm -rf "$work"
}

# How long each kind of wait may take on a busy machine before the test
# gives up: the game's window to be mapped; the game's answer to its start or
# to an input, on screen or in where it puts the pointer; the game to end;
# SDL's disk driver to write sound. How long the game itself takes to win,
# lose or carry a desire off is the game's own, and said where it is awaited.
readonly WINDOW_WAIT=30
readonly SCREEN_WAIT=60
readonly EXIT_WAIT=60
readonly SOUND_WAIT=60

# fail WHAT: says what went wrong and what the game did: whether it is still
# running or how it ended, and the last lines it wrote on standard error.
fail() {
  echo "FAIL: $*" >&2
  report_game
  exit 1
}

# report_game: once, on standard error, whether the game is still running or
# how it ended, and the last lines it printed.
reported=
report_game() {
  [ -z "$reported" ] && [ -n "$GAME_PID" ] || return 0
  reported=1
  if kill -0 "$GAME_PID" 2>/dev/null; then
    echo "--- the game is still running" >&2
  else
    # The game has gone; its status lands as soon as the waiter sees it.
    poll 5 test -s "$work/status" || true
    echo "--- the game ended with status $(cat "$work/status" 2>/dev/null || echo unknown)" >&2
  fi
  local file what
  for file in stdout stderr; do
    what=output
    [ "$file" = stdout ] || what=error
    if [ -s "$work/$file" ]; then
      echo "--- the game's last lines on standard $what:" >&2
      tail -n 30 "$work/$file" >&2
    fi
  done
}

# start_game [DIR]: runs the game in DIR (the data folder by default) and sets
# GAME_PID. Its exit status lands in a file, so that wait_exit also works from
# a subshell such as $(wait_exit).
start_game() {
  local dir=${1:-$DATA_DIR}
  rm -f "$work/pid" "$work/status"
  (
    cd "$dir"
    "$GAME_BINARY" "${@:2}" >"$work/stdout" 2>"$work/stderr" &
    echo $! >"$work/pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$work/status"
  ) &
  GAME_WAITER=$!
  poll 10 test -s "$work/pid" || fail "the game was not started"
  GAME_PID=$(cat "$work/pid")
  GAME_STARTED=$SECONDS
}

# game_window [WHAT]: waits for the game's window to be mapped and sets
# window to its id; fails, naming WHAT, when the game ends first or there is
# none in time.
game_window() {
  poll "$WINDOW_WAIT" window_or_end || true
  window=$(visible_window) || fail "${1:+$1: }no window titled Zavrelle${GAME_PID:+ after $((SECONDS - GAME_STARTED)) s}"
}
window_or_end() {
  [ -s "$work/status" ] || visible_window >/dev/null
}

# visible_window: prints the id of the game's window if it is mapped now.
visible_window() {
  local found
  found=$(xdotool search --onlyvisible --name '^Zavrelle$' 2>/dev/null | head -n 1) || true
  [ -n "$found" ] && echo "$found"
}

# poll SECONDS COMMAND...: runs COMMAND until it succeeds, for up to SECONDS,
# and gives its last status. A busy machine draws slowly, so tests wait for
# what they want to see rather than for a fixed time.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# holds_bytes FILE BYTES: succeeds once FILE holds at least BYTES, such as
# the sound that SDL's disk driver has written.
holds_bytes() {
  [ -f "$1" ] && [ "$(stat -c %s "$1")" -ge "$2" ]
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND like poll; when it never
# succeeds, fails, saying WHAT was awaited and what COMMAND printed last.
wait_for() {
  local limit=$1 what=$2
  shift 2
  poll "$limit" output_of "$@" || fail "$what, within ${limit} s (last: ${last_output:-nothing})"
  [ -z "$last_output" ] || printf '%s\n' "$last_output"
}

# output_of COMMAND...: runs COMMAND, keeping what it prints in last_output.
output_of() {
  last_output=$("$@" 2>&1)
}

# wait_exit [SECONDS]: waits for the game to end and prints its exit status,
# or "timeout".
wait_exit() {
  if poll "${1:-$EXIT_WAIT}" test -s "$work/status"; then
    cat "$work/status"
  else
    echo timeout
  fi
}

# shot WINDOW NAME [REFERENCE LIMIT]: keeps a screenshot beside the test log and
# optionally compares it with a picture.
shot() {
  local window=$1 name=$2
  shift 2
  mkdir -p "$SHOT_DIR"
  "$WINDOW_SHOT" "$window" "$SHOT_DIR/$name.png" "$@"
}

# wait_picture WINDOW NAME FILE [WHAT]: waits until the window shows the
# picture in FILE; fails, naming WHAT, saying how far off the last shot was.
wait_picture() {
  wait_for "$SCREEN_WAIT" "${4:+$4: }the window to show ${3#"$DATA_DIR"/}" \
    shot "$1" "$2" "$3" "$SCREEN_LIMIT" >/dev/null
}

# wait_sound FILE SECONDS [WHAT]: waits until SDL's disk driver has written
# SECONDS of 16-bit stereo at 44100 Hz into FILE.
wait_sound() {
  poll "$SOUND_WAIT" holds_bytes "$1" $((44100 * 4 * $2)) ||
    fail "${3:+$3: }the disk driver wrote no $2 s of sound within ${SOUND_WAIT} s"
}

# sound_level FILE SECONDS: the RMS of the first SECONDS of what the disk
# driver wrote, in steps of 1/32768 of full scale.
sound_level() { python3 "$here/hostile.py" level "$1" "$2"; }
# About -50 dB below full scale: anything quieter is silence.
readonly QUIET=100

# Debian's own interpreter, which has python3-pil.
colours() { /usr/bin/python3 "$here/colours.py" "$@"; }

# Mean difference per channel, out of 255, that the round trip of a
# 1024 by 768 picture through a 1024 by 1024 texture may leave.
readonly SCREEN_LIMIT=4

# to_instructions WINDOW [NAME [WHAT]]: waits for the title, clicks, and waits
# for the instructions. The shots are named after NAME (the test's name by
# default), a failure after WHAT; the pointer rests at the window's centre.
to_instructions() {
  local window=$1 name=${2:-$test_name} what=${3:-}
  wait_picture "$window" "$name-title" "$DATA_DIR/images/titlescreen.png" "$what"
  xdotool mousemove --window "$window" 512 384 click 1
  wait_picture "$window" "$name-instructions" "$DATA_DIR/images/instructions.png" "$what"
}

# start_play WINDOW [NAME [WHAT]]: on through the instructions into play, and
# waits for the first frame of play, whose status text the instructions never
# show. PLAY_BEGAN is the test's $SECONDS at the click into play.
start_play() {
  local window=$1 name=${2:-$test_name} what=${3:-}
  to_instructions "$@"
  PLAY_BEGAN=$SECONDS
  xdotool click 1
  wait_for "$SCREEN_WAIT" "${what:+$what: }the status text of play" in_play "$window" "$name" >/dev/null
}

# in_play WINDOW NAME: succeeds once the window shows the status text of play.
in_play() {
  shot "$1" "$2-playing"
  local count
  read -r count _ < <(colours lit "$SHOT_DIR/$2-playing.png" 440 640 1024 768)
  [ "$count" -gt 1000 ] || { echo "$count lit pixels where the status text goes"; return 1; }
}

# expect_exit STATUS WHAT: the game must end, and with that status; one
# still running after EXIT_WAIT has hung.
expect_exit() {
  local status
  status=$(wait_exit)
  [ "$status" != timeout ] || fail "$2: the game is still running after ${EXIT_WAIT} s"
  [ "$status" = "$1" ] || fail "$2: the game ended with status $status, not $1"
}

# quit_with_escape WINDOW [WHAT]: with the pointer over the window and the
# keyboard given to it, Escape must end the game with status 0.
quit_with_escape() {
  xdotool mousemove --window "$1" 500 400 windowfocus --sync "$1" key Escape
  expect_exit 0 "${2:+$2: }Escape"
}

# has_size WINDOW: succeeds while the window is 1024 by 768; prints its size.
has_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
  [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ]
}

# Last, so that every helper the cleanup may call is defined by then.
trap 'cleanup $?' EXIT
start_xvfb
