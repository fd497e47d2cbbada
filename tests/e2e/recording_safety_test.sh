# A recording is never lost and never destroys what the player did not ask
# to replace: a relative name is the player's folder, a start that fails or
# a second game leaves an existing file as it was, a special file is no
# hang, a full file is told at once while the game plays on, and a game
# killed while paused leaves a recording that plays to its last frame.
source "$(dirname "$0")/../harness/game.sh"
harness_start

here="$work/here"
mkdir -p "$here"
in_here=(env ZAVRELLE_DATA="$DATA_DIR" --)

# check_says FILE STATUS WORDS: --check-replay of FILE ends with STATUS and
# says WORDS.
check_says() {
  local status=0 said
  said=$("$GAME_BINARY" --check-replay "$1" 2>&1) || status=$?
  [ "$status" = "$2" ] && [[ $said == *"$3"* ]] ||
    fail "--check-replay ${1##*/}: status $status, saying: $said (wanted $2, \"$3\")"
}

# refused WHAT WORDS: the game ended with status 1 and one line saying WORDS.
refused() {
  local said
  expect_exit 1 "$1"
  said=$(stderr_line) || fail "$1: not one line on standard error: $said"
  [[ $said == *"$2"* ]] || fail "$1: $said"
}

# A relative name is where the player started the game, not the data folder.
start_under "${in_here[@]}" "$here" --seed 3 --record game.zrp
game_window "a relative name"
to_instructions "$window"
quit_with_escape "$window" "a relative name"
[ ! -e "$DATA_DIR/game.zrp" ] || fail "a relative name was written into the data folder"
check_says "$here/game.zrp" 0 "the replay matched (digest"
cp "$here/game.zrp" "$work/good.zrp"

# An existing file is kept by a start that fails, by --record without
# --record-over, and by a second game while the first records into it.
cp "$work/good.zrp" "$here/kept.zrp"
start_under env -u DISPLAY ZAVRELLE_DATA="$DATA_DIR" -- "$here" --record kept.zrp
expect_exit 1 "a start without a display"
start_under "${in_here[@]}" "$here" --record kept.zrp
refused "--record onto an existing file" "already exists"
cmp -s "$work/good.zrp" "$here/kept.zrp" || fail "a refused start changed the existing recording"

start_under "${in_here[@]}" "$here" --seed 4 --record-over kept.zrp
game_window "--record-over"
(
  cd "$here"
  status=0
  ZAVRELLE_DATA="$DATA_DIR" "$GAME_BINARY" --record-over kept.zrp >"$work/second-stdout" 2>"$work/second-stderr" || status=$?
  echo "$status" >"$work/second-status"
)
[ "$(cat "$work/second-status")" = 1 ] || fail "a second game into the same file: status $(cat "$work/second-status")"
grep -q "another game is recording into it" "$work/second-stderr" ||
  fail "a second game into the same file: $(cat "$work/second-stderr")"
[ "$(wc -l <"$work/second-stderr")" = 1 ] || fail "a second game: $(cat "$work/second-stderr")"
to_instructions "$window" "$test_name-over"
quit_with_escape "$window" "--record-over"
check_says "$here/kept.zrp" 0 "the replay matched (digest"

# A named pipe or a device is never waited for.
mkfifo "$here/pipe"
start_under "${in_here[@]}" "$here" --check-replay pipe
refused "--check-replay of a named pipe" "not a regular file"
for option in --record --record-over; do
  start_under "${in_here[@]}" "$here" "$option" pipe
  refused "$option onto a named pipe" "pipe: "
done
start_under "${in_here[@]}" "$here" --record-over /dev/full
refused "--record-over /dev/full" "not a regular file"

# A file that can grow no further (a full disk): told at once on one line,
# the game plays on, and its status says that the recording failed; what
# was written plays to its last whole frame.
start_under bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' limited -- "$here" --seed 5 --record full.zrp
game_window "a full file"
start_play "$window" "$test_name-full"
wait_for 120 "the recording's failure told" grep -q "full.zrp: the recording stopped: File too large" "$work/stderr"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "a full file: $(cat "$work/stderr")"
kill -0 "$GAME_PID" || fail "a full file ended the game"
xdotool mousemove --window "$window" 500 400 windowfocus --sync "$window" key Escape
expect_exit 1 "Escape after the recording failed"
check_says "$here/full.zrp" 3 "the replay matched up to frame"

# paused_in FILE: the pause key is among the last records of FILE.
paused_in() { tail -c 64 "$1" | grep -qa kp; }

# Killed while paused: every record written is in the file, whole.
start_under "${in_here[@]}" "$here" --seed 6 --record killed.zrp
game_window "a killed game"
start_play "$window" "$test_name-killed"
press p
wait_for "$SCREEN_WAIT" "the pause in the file" paused_in "$here/killed.zrp"
kill -KILL "$GAME_PID"
wait_exit >/dev/null
check_says "$here/killed.zrp" 3 "where the recording stops without its end"
echo "recording_safety_test passed"
