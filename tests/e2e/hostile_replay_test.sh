# Every kind of bad recording, given to --check-replay and to --replay: one
# line on standard error naming the file, status 1, nothing on standard
# output, no window, no hang, and no more memory than a good recording's
# check takes. The good recording is a short real game, recorded here.
source "$(dirname "$0")/lib.sh"

# What a bad file may cost beyond the good one's check: a few MB resident,
# and little address space (a huge untouched allocation shows there alone).
readonly RESIDENT_MARGIN_KB=8192
readonly VIRTUAL_MARGIN_KB=65536
bad="$work/bad"
good="$work/good.zrp"

# watched KIND FILE: runs the game on FILE through the memory watcher, with
# its outputs and status in the work folder.
watched() {
  local status=0
  timeout 60 python3 "$here/hostile.py" run "$work/peak" "$GAME_BINARY" "--$1" "$2" \
    >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}

start_game "$DATA_DIR" --seed 1 --record "$good"
game_window "the recorded game"
to_instructions "$window"
quit_with_escape "$window" "the recorded game"
[ "$(watched check-replay "$good")" = 0 ] || fail "the good recording does not check: $(cat "$work/out" "$work/err")"
read -r base_resident base_virtual <"$work/peak"

classes=$(python3 "$here/replay_files.py" make "$good" "$bad")
for class in $classes; do
  file="$bad/$class"
  for kind in check-replay replay; do
    what="--$kind of a $class recording"
    status=$(watched "$kind" "$file")
    [ "$status" = 1 ] || fail "$what: status $status ($(head -c 300 "$work/out" "$work/err"))"
    [ ! -s "$work/out" ] || fail "$what: wrote on standard output: $(head -c 300 "$work/out")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: not one line on standard error: $(head -c 300 "$work/err")"
    grep -q "^zavrelle: $file: " "$work/err" || fail "$what: $(cat "$work/err")"
    [ -z "$(visible_window)" ] || fail "$what: a window was opened"
    read -r resident virtual <"$work/peak"
    [ "$resident" -le $((base_resident + RESIDENT_MARGIN_KB)) ] ||
      fail "$what: $resident kB resident against $base_resident kB for the good one"
    [ "$virtual" -le $((base_virtual + VIRTUAL_MARGIN_KB)) ] ||
      fail "$what: $virtual kB of address space against $base_virtual kB for the good one"
  done
  echo "$class: $(cat "$work/err")"
done
echo "hostile_replay_test passed"
