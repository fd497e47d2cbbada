# For the hostile-file tests: the real game started in a folder of its own
# data in which one asset is replaced by a bad file, watched for its exit
# status, its standard error and its peak memory. Sourcing it sources
# game.sh and, like it, only defines things.
source "$(dirname "${BASH_SOURCE[0]}")/game.sh"

# What a bad file may cost beyond the whole game with its good one: a few MB
# resident, and little address space (a huge untouched allocation shows
# there alone); or twice the spread of the good file's runs, where that is
# more: on a busy machine the same run's peak moves by several MB.
readonly RESIDENT_MARGIN_KB=8192
readonly VIRTUAL_MARGIN_KB=65536
# How many times each test runs the game with the good file, first, to set
# the bound and see its spread.
readonly GOOD_RUNS=3
readonly CLASSES="missing directory empty truncated garbage damaged huge"

# make_bad ASSET: writes every class of bad file for ASSET (a path in the data
# folder) and prints the extra classes its kind has.
make_bad() {
  local made
  made=$(python3 "$harness/bad_files.py" "$DATA_DIR/$1" "$work/bad/$1")
  local extra=" $made "
  for class in $CLASSES; do extra=${extra/ $class / }; done
  echo $extra
}

# data_with ASSET CLASS: a data folder of links to the game's files with
# ASSET replaced by that class of bad file ("intact" replaces nothing); sets
# RUN_DIR.
data_with() {
  RUN_DIR="$work/run/${1//\//-}-$2"
  rm -rf "$RUN_DIR"
  mkdir -p "$RUN_DIR"
  cp -rs "$DATA_DIR/." "$RUN_DIR/"
  case $2 in
    intact) return 0 ;;
    missing) rm "$RUN_DIR/$1" ;;
    directory) rm "$RUN_DIR/$1" && mkdir "$RUN_DIR/$1" ;;
    *) rm "$RUN_DIR/$1" && cp "$work/bad/$1/$2" "$RUN_DIR/$1" ;;
  esac
}

# start_watched [ARGUMENT...]: starts the game in RUN_DIR through the memory
# watcher, with those arguments. With
# one malloc arena the address space no longer depends on how many of the
# GL driver's threads happened to allocate at once; in a sanitizer build,
# freed memory is given back at once rather than held in quarantine for as
# long as the run happens to last.
start_watched() {
  rm -f "$work/peak"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0" \
    MALLOC_ARENA_MAX=1 start_under python3 "$harness/memory_peak.py" "$work/peak" -- "$RUN_DIR" "$@"
}

# good_runs: "intact" as many times as the good file is run.
good_runs() {
  local i
  for ((i = 0; i < GOOD_RUNS; i++)); do echo intact; done
}

# The good file's runs so far: the highest and lowest peaks, in kB.
good_resident=() good_virtual=()

# count_good_run: the run that ended last was one with the good file.
count_good_run() {
  local resident virtual
  read -r resident virtual <"$work/peak"
  good_resident+=("$resident")
  good_virtual+=("$virtual")
}

# bound_of MARGIN PEAK...: the highest peak, plus MARGIN or twice the
# peaks' spread, whichever is more.
bound_of() {
  local margin=$1 peak high low
  shift
  high=$1 low=$1
  for peak; do
    [ "$peak" -le "$high" ] || high=$peak
    [ "$peak" -ge "$low" ] || low=$peak
  done
  [ $((2 * (high - low))) -le "$margin" ] || margin=$((2 * (high - low)))
  echo $((high + margin))
}

# within_bound WHAT: the last run's peaks against the good file's runs.
within_bound() {
  local resident virtual bound
  [ ${#good_resident[@]} -gt 0 ] || fail "$1: no run with the good file to compare with"
  read -r resident virtual <"$work/peak"
  bound=$(bound_of "$RESIDENT_MARGIN_KB" "${good_resident[@]}")
  [ "$resident" -le "$bound" ] ||
    fail "$1: $resident kB resident, against at most ${good_resident[*]} kB in ${#good_resident[@]} runs with the good file"
  # A run too short for the watcher to look at has no address space on
  # record (0), and is compared with none.
  local measured=() peak
  for peak in "${good_virtual[@]}"; do
    [ "$peak" -eq 0 ] || measured+=("$peak")
  done
  [ "$virtual" -ne 0 ] && [ ${#measured[@]} -gt 0 ] || {
    echo "$1: $resident kB resident"
    return 0
  }
  bound=$(bound_of "$VIRTUAL_MARGIN_KB" "${measured[@]}")
  [ "$virtual" -le "$bound" ] ||
    fail "$1: $virtual kB of address space, against at most ${measured[*]} kB in ${#measured[@]} runs with the good file"
  echo "$1: $resident kB resident, $virtual kB address space"
}

# quit_within_bound WHAT CLASS: Escape ends the game, which said nothing, and
# the run's peaks stay within those of the intact file's runs, which come
# first and set them.
quit_within_bound() {
  quit_with_escape "$window" "$1"
  nothing_on stderr "$1"
  [ "$2" != intact ] || count_good_run
  within_bound "$1"
}

readonly SECONDS_HEARD=1

# start_heard WHAT ASSET CLASS: the game with ASSET replaced by CLASS, heard
# through SDL's disk driver; sets window and LEVEL, the music's first second.
start_heard() {
  data_with "$2" "$3"
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard-${2//\//-}-$3.raw"
  # A run of the same class before this one left its sound here: heard
  # before this game's driver opens the file anew, it would pass for this
  # game's.
  rm -f "$SDL_DISKAUDIOFILE"
  start_watched
  game_window "$1"
  LEVEL=$(sound_level "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD" 0 "$1")
}
