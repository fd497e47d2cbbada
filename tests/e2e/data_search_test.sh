# Started outside its data folder the game finds the data itself; with no data
# folder anywhere it says where it looked on one line and ends with status 1
# before it opens a window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/elsewhere.sh"

# From the root folder, as a desktop menu starts it: the build tree's data.
start_game /
game_window "started from /"
wait_picture "$window" title-from-root "$DATA_DIR/images/titlescreen.png" "started from /"
quit_with_escape "$window" "started from /"

# Nowhere: the source tree's data and any installed data are hidden from the
# game by empty folders mounted over them in a mount namespace of its own, and
# ZAVRELLE_DATA names a folder that holds no data. Without DISPLAY, GLUT would
# say so if the game went as far as opening a window.
if ! namespace_works; then
  echo "SKIP: no mount namespace to hide the data folders in"
  exit 77
fi
mkdir -p "$work/empty" "$work/not-data/docs"
status=0
(
  cd "$work/empty"
  ZAVRELLE_DATA="$work/not-data" "${namespace[@]}" sh -c '
    mount -t tmpfs none "$1"
    [ ! -d "$2" ] || mount -t tmpfs none "$2"
    shift 2
    exec env -u DISPLAY "$@"' hide "$DATA_DIR" "$INSTALLED_DATA_DIR" "$GAME_BINARY"
) >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "with no data folder the game ended with status $status, not 1"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "with no data folder standard error is not one line"
for folder in "$work/not-data" "$INSTALLED_DATA_DIR" "$DATA_DIR"; do
  grep -qF -- "$folder" "$work/stderr" || fail "the line does not name $folder"
done
grep -q 'ZAVRELLE_DATA' "$work/stderr" || fail "the line does not say how to name a data folder"
[ ! -s "$work/stdout" ] || fail "with no data folder the game wrote to standard output"
echo "data_search_test passed"
