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
trap cleanup EXIT
start_xvfb

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/stderr" ] && { echo "--- game stderr:" >&2; cat "$work/stderr" >&2; }
  exit 1
}

# start_game [DIR]: runs the game in DIR (the data folder by default) and sets
# GAME_PID. Its exit status lands in a file, so that wait_exit also works from
# a subshell such as $(wait_exit 10).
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
}

# Prints the id of the game's window once it is mapped, or fails after 20 s.
wait_window() {
  poll 20 visible_window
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

# wait_exit SECONDS: waits for the game to end and prints its exit status, or
# "timeout".
wait_exit() {
  if poll "$1" test -s "$work/status"; then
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

# wait_picture WINDOW NAME FILE: waits, for up to a minute, until the window
# shows the picture in FILE; fails saying how far off the last shot was.
wait_picture() {
  wait_for 60 "the window to show ${3#"$DATA_DIR"/}" shot "$1" "$2" "$3" "$SCREEN_LIMIT" >/dev/null
}

colours() { python3 "$here/colours.py" "$@"; }

# Mean difference per channel, out of 255, that the round trip of a
# 1024 by 768 picture through a 1024 by 1024 texture may leave.
readonly SCREEN_LIMIT=4

# start_play WINDOW: clicks from the title through the instructions into
# play, each click only once its picture is on screen, and waits for the
# first frame of play. The pointer rests at the window's centre; PLAY_BEGAN
# is the test's $SECONDS at the click into play.
start_play() {
  local window=$1
  wait_picture "$window" "$test_name-title" "$DATA_DIR/images/titlescreen.png"
  xdotool mousemove --window "$window" 512 384 click 1
  wait_picture "$window" "$test_name-instructions" "$DATA_DIR/images/instructions.png"
  PLAY_BEGAN=$SECONDS
  xdotool click 1
  wait_for 60 "the status text of play" in_play "$window"
}

# in_play WINDOW: succeeds once the window shows the status text of play.
in_play() {
  shot "$1" "$test_name-playing"
  local count
  read -r count _ < <(colours lit "$SHOT_DIR/$test_name-playing.png" 440 640 1024 768)
  [ "$count" -gt 1000 ] || { echo "$count lit pixels where the status text goes"; return 1; }
}

# press WINDOW KEY: gives the window the keyboard and presses KEY.
press() {
  xdotool windowfocus --sync "$1" key "$2"
}

# quit_with_escape WINDOW [WHEN]: Escape must end the game with status 0.
quit_with_escape() {
  press "$1" Escape
  local status
  status=$(wait_exit 30)
  [ "$status" = 0 ] || fail "Escape${2:+ $2} ended the game with status $status"
}

# has_size WINDOW: succeeds while the window is 1024 by 768; prints its size.
has_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
  [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ]
}
