# The X server going away in play, killed or ended, or another client
# destroying the window, ends the release build at once with one line and
# status 1, every time: an X error in the middle of a GL call must not leave
# the game waiting on the driver for good, nor a game with its window gone
# wait unseen. Another client that kills the game's connection ends it the
# same way, in one line. RELEASE_BINARY is the game built for release;
# the other client's cases run the build under test.
source "$(dirname "$0")/../harness/game.sh"
source "$(dirname "$0")/../harness/tries.sh"
harness_start

# Tries in all, and how many run side by side, each on an X server of its own.
readonly TRIES=${LOST_DISPLAY_TRIES:-60}
readonly AT_ONCE=4
# A server killed outright leaves its lock file and socket behind, and two
# servers that start at once can both take a display over a stale lock, so
# that a game of one test finds its window on another's screen. The tries
# use display numbers of their own, far above any that a free pick reaches,
# and each holds a lock on its number while it uses it, so that the tries of
# another run on the same machine (another clone's suite, say) take others.
readonly FIRST_DISPLAY=1000 LAST_DISPLAY=1999
readonly LOST_LINE='zavrelle: lost the connection to the X display'
readonly GONE_LINE='zavrelle: the window was destroyed by another program'

# ended_in_one_line WHAT LINE: the game ended within PROMPT_EXIT_WAIT, with
# status 1 and one line on standard error that begins with LINE; otherwise
# says what it did and ends it.
ended_in_one_line() {
  local status
  status=$(wait_exit "$PROMPT_EXIT_WAIT")
  if [ "$status" = timeout ]; then
    kill -KILL "$GAME_PID" 2>/dev/null || true
    wait_exit >/dev/null
    echo "$1: still running ${PROMPT_EXIT_WAIT} s later; last lines: $(tail -n 3 "$work/stderr" | tr '\n' '|')"
    return 1
  fi
  local said
  if ! said=$(stderr_line) || [ "$status" != 1 ] || [[ $said != "$2"* ]]; then
    echo "$1: status $status, and on standard error: $said"
    return 1
  fi
}

# claim_display: the first number of the tries' own that no other try holds,
# in $claimed, locked on descriptor 8 until the try's shell ends. A number
# whose server is alive is another program's, and stays its own.
claim_display() {
  local number pid
  for ((number = FIRST_DISPLAY; number <= LAST_DISPLAY; number++)); do
    exec 8>"/tmp/zavrelle-display-$number.lock"
    flock -n 8 || continue
    pid=$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null) || pid=
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
      rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
      claimed=$number
      return 0
    fi
    flock -u 8
  done
  return 1
}

# How the tries take the game's display away, in turn: the server sent the
# signal KILL or TERM, or the game's window destroyed by another client.
readonly WAYS=(KILL TERM destroy)

# one_try N: on an X server of its own, the game is led into play, and then
# its display is taken away in way N of WAYS, round and round; prints
# nothing when the game ended as it should.
one_try() {
  local n=$1
  local how=${WAYS[n % ${#WAYS[@]}]} name="lost_display-$n" number
  claim_display || { echo "try $n: every display number from $FIRST_DISPLAY to $LAST_DISPLAY is taken"; return; }
  number=$claimed
  harness_start "$number" || { echo "try $n: Xvfb did not start on display $number"; return; }
  GAME_BINARY=$RELEASE_BINARY start_game
  (game_window "try $n" && start_play "$window" "$name" "try $n") >/dev/null \
    2>"$work/play-failed" || { echo "try $n: $(tr '\n' '|' <"$work/play-failed")"; return; }
  if [ "$how" = destroy ]; then
    xdotool windowclose "$(visible_window)"
    ended_in_one_line "try $n (the window destroyed in play)" "$GONE_LINE" || true
  else
    kill -"$how" "$XVFB_PID"
    ended_in_one_line "try $n (X server sent SIG$how in play)" "$LOST_LINE" || true
    # No other server takes this number while the try holds it, so the
    # leftovers can go now.
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  fi
}

# window_gone WHAT XDOTOOL-COMMAND LINE: in play on the test's own X server,
# another client does COMMAND to the game's window.
window_gone() {
  local what=$1 command=$2
  start_game
  game_window "$what"
  start_play "$window" "$test_name" "$what"
  xdotool "$command" "$window"
  local outcome
  outcome=$(ended_in_one_line "$what" "$3") || fail "$outcome"
  echo "$what: one line, status 1"
}
window_gone "the connection killed by another client" windowkill "$LOST_LINE"
window_gone "the window destroyed by another client" windowclose "$GONE_LINE"

run_tries "$TRIES" "$AT_ONCE" one_try
echo "lost_display_test passed: $TRIES tries, every one ended at once in one line"
