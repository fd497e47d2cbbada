# The player harness: the real game started in its data folder on a private
# X server, and the ways to look at it, listen to it and talk to it. Sourcing
# this file only defines them; harness_start sets a test up.
#
# From the environment: GAME_BINARY, the game; DATA_DIR, its data folder;
# WINDOW_SHOT, the window capture; SHOT_DIR, where screenshots are kept.
set -euo pipefail
# Sourced once, however many of the harness's files a test sources.
[ -z "${GAME_HARNESS_SOURCED-}" ] || return 0
GAME_HARNESS_SOURCED=1

harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$harness/xvfb.sh"
# Tests run side by side and keep their screenshots in one folder: each
# test's own shots start with its name.
test_name=$(basename "$0" _test.sh)

# harness_start [DISPLAY]: a fresh work folder in $work, an X server of its
# own (on that display number, or a free one), and, when the shell exits,
# the game and every helper ended, the server stopped and the folder gone.
harness_start() {
  work=$(mktemp -d)
  GAME_PID=
  GAME_WAITER=
  # Other programs a test starts beside the game, ended with it.
  HELPER_PIDS=()
  reported=
  trap 'cleanup $?' EXIT
  start_xvfb "$@"
}

cleanup() {
  # A step that failed without fail (xdotool finding no window, say) still
  # says what the game was doing.
  [ "${1:-0}" -eq 0 ] || report_game
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
  fi
  # The game's status goes into the work folder: let it land first.
  [ -z "$GAME_WAITER" ] || wait "$GAME_WAITER" 2>/dev/null || true
  local pid
  for pid in "${HELPER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  stop_xvfb
  rm -rf "$work"
}

# fail WHAT: says what went wrong and what the game did: whether it is still
# running or how it ended, and the last lines it wrote on standard error.
fail() {
  echo "FAIL: $*" >&2
  report_game
  exit 1
}

# report_game: once, on standard error, whether the game is still running or
# how it ended, and the last lines it printed.
report_game() {
  [ -z "${reported:-}" ] && [ -n "${GAME_PID:-}" ] || return 0
  reported=1
  if kill -0 "$GAME_PID" 2>/dev/null; then
    echo "--- the game is still running" >&2
  else
    # The game has gone; its status lands as soon as the waiter sees it.
    poll "$START_WAIT" test -s "$work/status" || true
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

# start_under PROGRAM... -- [DIR [ARGUMENT...]]: runs PROGRAM... GAME_BINARY
# ARGUMENT... in DIR (the data folder by default): the game under env,
# strace, Wine's loader or the memory watcher. Sets GAME_PID, that of
# PROGRAM. Its exit status lands in a file, so that wait_exit also works
# from a subshell such as $(wait_exit).
start_under() {
  local under=()
  while [ "$1" != -- ]; do
    under+=("$1")
    shift
  done
  shift
  local dir=${1:-$DATA_DIR}
  rm -f "$work/pid" "$work/status"
  (
    cd "$dir"
    "${under[@]}" "$GAME_BINARY" "${@:2}" >"$work/stdout" 2>"$work/stderr" &
    echo $! >"$work/pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$work/status"
  ) &
  GAME_WAITER=$!
  # At once: a test may time what follows from the start.
  POLL_EVERY=0.005 poll "$START_WAIT" test -s "$work/pid" || fail "the game was not started"
  GAME_PID=$(cat "$work/pid")
  GAME_STARTED=$SECONDS
}

# start_game [DIR [ARGUMENT...]]: the game itself, in DIR.
start_game() {
  start_under -- "$@"
}

# game_window [WHAT]: waits for the game's window to be viewable and sets
# window to its id; fails, naming WHAT, when the game ends first or there is
# none in time.
game_window() {
  poll "$WINDOW_WAIT" window_or_end || true
  window=$(visible_window) || fail "${1:+$1: }no window titled Zavrelle${GAME_PID:+ after $((SECONDS - GAME_STARTED)) s}"
}
window_or_end() {
  [ -s "$work/status" ] || visible_window >/dev/null
}

# visible_window: prints the id of the game's window if it is viewable now:
# mapped, on a mapped parent. Wine names its window before it maps it.
visible_window() {
  local found
  found=$(xdotool search --onlyvisible --name '^Zavrelle$' 2>/dev/null | head -n 1) || true
  [ -n "$found" ] && xwininfo -id "$found" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$found"
}

# poll SECONDS COMMAND...: runs COMMAND until it succeeds, for up to SECONDS,
# and gives its last status. A busy machine draws slowly, so tests wait for
# what they want to see rather than for a fixed time.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "${POLL_EVERY:-0.2}"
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

# calc EXPRESSION: prints the value of a Python expression, math at hand;
# is_true EXPRESSION succeeds when it is true.
calc() { python3 -c "import math; print($1)"; }
is_true() { [ "$(calc "int(bool($1))")" = 1 ]; }

# How the game's use of the processor is measured: what it uses at rest over
# a span of REST_SECONDS, and what it uses at work over as long as it takes
# to use WORK_CPU_SECONDS, which a busy machine makes longer. The two are
# then compared with each other, never with an absolute share of a core.
readonly REST_SECONDS=3 WORK_CPU_SECONDS=1

# cpu_seconds PID: the processor time PID's threads have used so far.
cpu_seconds() {
  local stat fields
  stat=$(cat "/proc/$1/stat") || return 1
  read -r -a fields <<<"${stat##*) }"
  calc "$((fields[11] + fields[12])) / $(getconf CLK_TCK)"
}

# rest_share PID: the share of one core that PID uses over REST_SECONDS; a
# measurement over a span of time, not a wait for something to happen.
rest_share() {
  local before start
  before=$(cpu_seconds "$1") start=$(date +%s.%N)
  sleep "$REST_SECONDS"
  calc "round(($(cpu_seconds "$1") - $before) / ($(date +%s.%N) - $start), 4)"
}

# used_since PID BEFORE: succeeds once PID has used WORK_CPU_SECONDS of the
# processor since it had used BEFORE.
used_since() { is_true "$(cpu_seconds "$1") - $2 >= $WORK_CPU_SECONDS"; }

# work_share PID WHAT: the share of one core that PID uses while it takes
# WORK_CPU_SECONDS of the processor, within SCREEN_WAIT; a game that cannot
# use that much in that time was not at work.
work_share() {
  local before start
  before=$(cpu_seconds "$1") start=$(date +%s.%N)
  poll "$SCREEN_WAIT" used_since "$1" "$before" ||
    fail "$2: the game used less than $WORK_CPU_SECONDS s of the processor in $SCREEN_WAIT s"
  calc "round(($(cpu_seconds "$1") - $before) / ($(date +%s.%N) - $start), 4)"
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

# expect_exit STATUS WHAT: the game must end, and with that status; one
# still running after EXIT_WAIT has hung.
expect_exit() {
  local status
  status=$(wait_exit)
  [ "$status" != timeout ] || fail "$2: the game is still running after ${EXIT_WAIT} s"
  [ "$status" = "$1" ] || fail "$2: the game ended with status $status, not $1"
}

# What the game's standard error may hold without a word from the game
# itself, as grep patterns: lines of the programs it runs under.
STDERR_ALLOWED=()

# nothing_on stdout|stderr [WHAT]: fails when the game wrote on that stream
# (on standard error, anything but STDERR_ALLOWED), saying what.
nothing_on() {
  local said patterns=() pattern
  if [ "$1" = stderr ]; then
    for pattern in "${STDERR_ALLOWED[@]}"; do patterns+=(-e "$pattern"); done
  fi
  if [ ${#patterns[@]} -gt 0 ]; then
    said=$(grep -v "${patterns[@]}" "$work/$1" || true)
  else
    said=$(cat "$work/$1")
  fi
  local stream=output
  [ "$1" = stdout ] || stream=error
  [ -z "$said" ] || fail "${2:+$2: }the game wrote on standard $stream: ${said//$'\n'/|}"
}

# stderr_line: prints the one line the game wrote on standard error; fails,
# printing what is there on one line, when it wrote none or more than one.
stderr_line() {
  local said
  said=$(cat "$work/stderr")
  if [ "$(wc -l <"$work/stderr")" = 1 ] && [[ $said != *$'\n'* ]]; then
    echo "$said"
  else
    echo "${said//$'\n'/|}"
    return 1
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

# differs WINDOW NAME REFERENCE [COUNT]: takes a shot and succeeds when more
# than COUNT (none by default) of its channel values differ from those of
# the picture REFERENCE; prints how many do.
differs() {
  shot "$1" "$2" || return 1
  local changed
  changed=$(colours changed "$3" "$SHOT_DIR/$2.png")
  echo "$changed channel values changed"
  [ "$changed" -gt "${4:-0}" ]
}

# wait_picture WINDOW NAME FILE [WHAT]: waits until the window shows the
# picture in FILE; fails, naming WHAT, saying how far off the last shot was.
wait_picture() {
  wait_for "$SCREEN_WAIT" "${4:+$4: }the window to show ${3#"$DATA_DIR"/}" \
    shot "$1" "$2" "$3" "$SCREEN_LIMIT" >/dev/null
}

# What SDL's disk driver writes: 16-bit stereo at 44100 Hz.
readonly SOUND_RATE=44100 SOUND_FRAME_BYTES=4
# About -50 dB below full scale: anything quieter is silence.
readonly QUIET=100

# sound_bytes SECONDS: how many bytes the disk driver writes in that time.
sound_bytes() { calc "int($1 * $SOUND_RATE) * $SOUND_FRAME_BYTES"; }

# wait_sound FILE SECONDS [FROM [WHAT]]: waits until SDL's disk driver has
# written SECONDS of sound into FILE after byte FROM (0 by default).
wait_sound() {
  poll "$SOUND_WAIT" holds_bytes "$1" $((${3:-0} + $(sound_bytes "$2"))) ||
    fail "${4:+$4: }the disk driver wrote no $2 s of sound after byte ${3:-0} within ${SOUND_WAIT} s"
}

# sound_level FILE SECONDS [FROM [WHAT]]: the RMS of SECONDS of what the disk
# driver writes into FILE from byte FROM (down to a whole frame) on, once it
# is there, in steps of 1/32768 of full scale.
sound_level() {
  local from=$((${3:-0} / SOUND_FRAME_BYTES * SOUND_FRAME_BYTES))
  wait_sound "$1" "$2" "$from" "${4:-}"
  python3 "$harness/sound_level.py" "$1" "$from" "$(sound_bytes "$2")"
}

# Debian's own interpreter, which has python3-pil.
colours() { /usr/bin/python3 "$harness/colours.py" "$@"; }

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
  # A window just shown again may not be readable yet: no shot, no verdict
  # from an older one.
  shot "$1" "$2-playing" && colours in-play "$SHOT_DIR/$2-playing.png"
}

# press KEY...: the keys pressed in the game's window, $window.
press() {
  xdotool windowfocus --sync "$window" key "$@"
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
