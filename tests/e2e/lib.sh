# Shared by the end-to-end tests: a private X server, the real game started
# in its data folder, and a few ways to look at it and talk to it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/xvfb.sh"

work=$(mktemp -d)
GAME_PID=
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
  fi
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
  while [ ! -s "$work/pid" ]; do sleep 0.05; done
  GAME_PID=$(cat "$work/pid")
}

# Prints the id of the game's window once it is mapped.
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name '^Zavrelle$' | head -n 1
}

# wait_exit SECONDS: waits for the game to end and prints its exit status, or
# "timeout".
wait_exit() {
  local limit=$1 i
  for ((i = 0; i < limit * 10; i++)); do
    if [ -s "$work/status" ]; then
      cat "$work/status"
      return 0
    fi
    sleep 0.1
  done
  echo timeout
}

# shot WINDOW NAME [REFERENCE LIMIT]: keeps a screenshot beside the test log and
# optionally compares it with a picture.
shot() {
  local window=$1 name=$2
  shift 2
  mkdir -p "$SHOT_DIR"
  "$WINDOW_SHOT" "$window" "$SHOT_DIR/$name.png" "$@"
}
