# The X server going away while the game starts up, at every moment from
# before GLUT opens the display to the first frame, ends the game with one
# line on standard error and a status of its own, every time: the system's
# GL may crash under GLUT, but never silently, never by a signal.
source "$(dirname "$0")/../harness/game.sh"
source "$(dirname "$0")/../harness/tries.sh"
harness_start

# Tries in all, and how many run side by side, each on an X server of its own.
readonly TRIES=${DISPLAY_LOST_AT_START_TRIES:-48}
readonly AT_ONCE=4
# The moments after the start at which the server goes, spread over what a
# start-up takes on a busy machine.
readonly STEP_MS=6

# end_try: ends what a try left running, and gives its display number back.
end_try() {
  [ -z "$GAME_PID" ] || kill -KILL "$GAME_PID" 2>/dev/null || true
  cleanup 0
  # shellcheck disable=SC2086 # the socket and the lock
  [ -z "$held" ] || rm -f $held
}

# one_try N: on an X server of its own, the game is started and the server
# ended N × STEP_MS ms later; prints nothing when the game ended as it should.
one_try() {
  local n=$1
  held=
  harness_start || { echo "try $n: Xvfb did not start"; return; }
  trap end_try EXIT
  local number=${DISPLAY#:}
  local lock="/tmp/.X$number-lock"
  # The moment counts from the start itself.
  start_game "$DATA_DIR"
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
  local status
  status=$(wait_exit "$PROMPT_EXIT_WAIT")
  local said
  said=$(tr '\n' '|' <"$work/stderr")
  if [ "$status" = timeout ]; then
    kill -KILL "$GAME_PID" 2>/dev/null || true
    echo "try $n (server gone after $delay s): still running ${PROMPT_EXIT_WAIT} s later; said: $said"
  elif [ "$status" = 0 ] || [ "$status" -ge 128 ]; then
    echo "try $n (server gone after $delay s): status $status, and on standard error: $said"
  elif [ "$(wc -l <"$work/stderr")" != 1 ]; then
    echo "try $n (server gone after $delay s): status $status, not one line: $said"
  fi
}

run_tries "$TRIES" "$AT_ONCE" one_try
echo "display_lost_at_start_test passed: $TRIES tries, every one ended in one line"
