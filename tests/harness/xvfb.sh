# A private X server for tests: start_xvfb picks a free display, or takes the
# display NUMBER given, exports DISPLAY and XVFB_PID; stop_xvfb ends that
# server again. Sourcing this file only defines them.
#
#   start_xvfb [NUMBER]

source "$(dirname "${BASH_SOURCE[0]}")/limits.sh"

start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb ${1:+":$1"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t "$XVFB_WAIT" number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  export XVFB_PID
  export LIBGL_ALWAYS_SOFTWARE=1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
