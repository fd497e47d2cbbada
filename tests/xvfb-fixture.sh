# The X server of a test run's GL tests, kept in DIR while they run.
#   xvfb-fixture.sh start DIR   starts a private Xvfb, notes its display and id
#   xvfb-fixture.sh stop DIR    ends it again
set -euo pipefail
source "$(dirname "$0")/harness/xvfb.sh"

action=$1
dir=$2

# Only a server that this script started, still running as Xvfb, is ended.
stop_recorded() {
  [ -f "$dir/pid" ] || return 0
  local pid
  pid=$(cat "$dir/pid")
  if [ -n "$pid" ] && [ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -d' ' -f1)" = Xvfb ]; then
    XVFB_PID=$pid
    stop_xvfb 2>/dev/null || kill "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/pid" "$dir/display"
}

case $action in
start)
  mkdir -p "$dir"
  # A run that was cut short may have left its server behind.
  stop_recorded
  start_xvfb
  echo "$XVFB_PID" >"$dir/pid"
  echo "$DISPLAY" >"$dir/display"
  echo "Xvfb on display $DISPLAY"
  ;;
stop)
  stop_recorded
  ;;
*)
  echo "usage: xvfb-fixture.sh start|stop DIR" >&2
  exit 2
  ;;
esac
