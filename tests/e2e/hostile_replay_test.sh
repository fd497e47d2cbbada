# Every kind of bad recording, given to --check-replay and to --replay: one
# line on standard error naming the file, status 1, nothing on standard
# output, no window, no hang, and no more memory than a good recording's
# check takes. The good recording is a short real game, recorded here.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

bad="$work/bad"
good="$work/good.zrp"

start_game "$DATA_DIR" --seed 1 --record "$good"
game_window "the recorded game"
to_instructions "$window"
quit_with_escape "$window" "the recorded game"

# The good recording's checks, first: they set the memory bound.
RUN_DIR=$DATA_DIR
for run in $(good_runs); do
  start_watched --check-replay "$good"
  expect_exit 0 "the good recording's check ($run)"
  count_good_run
done

classes=$(python3 "$harness/replay_files.py" make "$good" "$bad")
for class in $classes; do
  file="$bad/$class"
  for kind in check-replay replay; do
    what="--$kind of a $class recording"
    start_watched "--$kind" "$file"
    expect_exit 1 "$what"
    nothing_on stdout "$what"
    said=$(stderr_line) || fail "$what: not one line on standard error: $said"
    [[ $said == "zavrelle: $file: "* ]] || fail "$what: $said"
    [ -z "$(visible_window)" ] || fail "$what: a window was opened"
    within_bound "$what" >/dev/null
  done
  echo "$class: $said"
done
echo "hostile_replay_test passed"
