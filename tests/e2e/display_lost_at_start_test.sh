# The X server going away while the game starts up, at every moment from
# before GLUT opens the display to the first frame, ends the game with one
# line on standard error and a status of its own, every time: the system's
# GL may crash under GLUT, but never silently, never by a signal.
source "$(dirname "$0")/lib.sh"

# Tries in all, and how many run side by side, each on an X server of its own.
readonly TRIES=${DISPLAY_LOST_AT_START_TRIES:-48}
readonly AT_ONCE=4
# The moments after the start at which the server goes, spread over what a
# start-up takes on a busy machine.
readonly STEP_MS=6
# A game still running this long after its server went has hung.
readonly END_LIMIT=20

# end_try: ends what a try left running, and gives its display number back.
end_try() {
  [ -z "$GAME_PID" ] || kill -KILL "$GAME_PID" 2>/dev/null || true
  stop_xvfb
  # shellcheck disable=SC2086 # the socket and the lock
  [ -z "$held" ] || rm -f $held
}

# one_try N: on an X server of its own, the game is started and the server
# ended N × STEP_MS ms later; prints nothing when the game ended as it should.
one_try() {
  local n=$1
  work="$work/try-$n"
  XVFB_PID=
  GAME_PID=
  mkdir -p "$work"
  held=
  trap end_try EXIT
  start_xvfb || { echo "try $n: Xvfb did not start"; return; }
  local number=${DISPLAY#:}
  local lock="/tmp/.X$number-lock"
  # Started here rather than by start_game, which waits for the game's pid:
  # the moment must count from the start itself.
  (
    cd "$DATA_DIR"
    "$GAME_BINARY" >"$work/stdout" 2>"$work/stderr" &
    echo $! >"$work/pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$work/status"
  ) &
  local delay
  delay=$(printf '0.%03d' $((n * STEP_MS)))
  sleep "$delay"
  # The number stays this try's once its server is gone, or a game that
  # looks for it then would find another test's server there: the lock is
  # made to name this shell, which lives, before the server is killed
  # outright, and so leaves its lock alone.
  printf '%10d\n' "$BASHPID" >"$lock.$BASHPID"
  mv -f "$lock.$BASHPID" "$lock"
  held="/tmp/.X11-unix/X$number $lock"
  kill -KILL "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
  GAME_PID=$(cat "$work/pid")
  local status
  status=$(wait_exit "$END_LIMIT")
  local said
  said=$(tr '\n' '|' <"$work/stderr")
  if [ "$status" = timeout ]; then
    kill -KILL "$GAME_PID" 2>/dev/null || true
    echo "try $n (server gone after $delay s): still running ${END_LIMIT} s later; said: $said"
  elif [ "$status" = 0 ] || [ "$status" -ge 128 ]; then
    echo "try $n (server gone after $delay s): status $status, and on standard error: $said"
  elif [ "$(wc -l <"$work/stderr")" != 1 ]; then
    echo "try $n (server gone after $delay s): status $status, not one line: $said"
  fi
}

faults=()
for ((first = 1; first <= TRIES; first += AT_ONCE)); do
  running=()
  for ((n = first; n < first + AT_ONCE && n <= TRIES; n++)); do
    # The shell's own word on the server it ended stays out of the log.
    (one_try "$n" >"$work/result-$n" 2>"$work/shell-$n") &
    running+=($!)
  done
  wait "${running[@]}" || true
  for ((n = first; n < first + AT_ONCE && n <= TRIES; n++)); do
    [ ! -s "$work/result-$n" ] || faults+=("$(cat "$work/result-$n")")
  done
done
if [ ${#faults[@]} -gt 0 ]; then
  printf '%s\n' "${faults[@]}" >&2
  fail "${#faults[@]} of $TRIES tries went wrong"
fi
echo "display_lost_at_start_test passed: $TRIES tries, every one ended in one line"
