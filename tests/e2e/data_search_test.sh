# Started outside its data folder the game finds the data itself; with no data
# folder anywhere it says where it looked on one line and ends with status 1
# before it opens a window. A folder named in ZAVRELLE_DATA that is no data
# folder ends it the same way, in a line naming that folder, however much
# data lies elsewhere.
source "$(dirname "$0")/../harness/game.sh"
harness_start
source "$harness/elsewhere.sh"

# From the root folder, as a desktop menu starts it: the build tree's data.
start_game /
game_window "started from /"
wait_picture "$window" title-from-root "$DATA_DIR/images/titlescreen.png" "started from /"
quit_with_escape "$window" "started from /"

# refused WHAT FAULT RUNNER...: started elsewhere with ZAVRELLE_DATA naming
# $work/named, through RUNNER, the game says that folder has FAULT, on one
# line, and ends with status 1. Without DISPLAY, GLUT would say so if the
# game went on to open a window.
refused() {
  local what=$1 fault=$2 said
  shift 2
  start_under env ZAVRELLE_DATA="$work/named" "$@" env -u DISPLAY -- "$work/empty"
  expect_exit 1 "ZAVRELLE_DATA naming $what"
  said=$(stderr_line) && [ "$said" = "zavrelle: ZAVRELLE_DATA names $work/named, which $fault" ] ||
    fail "ZAVRELLE_DATA naming $what: on standard error: $said"
  nothing_on stdout "ZAVRELLE_DATA naming $what"
  echo "ZAVRELLE_DATA naming $what: refused in one line"
}
mkdir -p "$work/empty"
refused "a folder that is not there" "does not exist"
touch "$work/named"
refused "a file" "is not a folder"
rm "$work/named" && ln -s named "$work/named"
refused "a loop of links" "is a loop of symbolic links"
rm "$work/named" && mkdir -p "$work/named/docs"
refused "a folder without data" "holds no game data (images/, audio/, fonts/)"
# A folder the game may not look into, which root always may: as root, the
# game runs as nobody.
mkdir -p "$work/named/images" && chmod 000 "$work/named" && chmod 711 "$work"
as_player=()
player_binary=$GAME_BINARY
if [ "$(id -u)" = 0 ]; then
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # The build tree may lie where nobody may go (root's home, say): nobody
  # runs a copy of the game.
  install -m 755 "$GAME_BINARY" "$work/zavrelle"
  player_binary=$work/zavrelle
fi
GAME_BINARY=$player_binary refused "a folder that cannot be read" "cannot be read: Permission denied" \
  "${as_player[@]}"
chmod 700 "$work/named"
rm -rf "$work/named"

# Nowhere: the source tree's data and any installed data are hidden from the
# game by empty folders mounted over them in a mount namespace of its own, and
# ZAVRELLE_DATA is empty, which names no folder. Without DISPLAY, GLUT would
# say so if the game went as far as opening a window.
if ! namespace_works; then
  echo "SKIP: no mount namespace to hide the data folders in"
  exit 77
fi
start_under env ZAVRELLE_DATA= "${namespace[@]}" sh -c '
    mount -t tmpfs none "$1"
    [ ! -d "$2" ] || mount -t tmpfs none "$2"
    shift 2
    exec "$@"' hide "$DATA_DIR" "$INSTALLED_DATA_DIR" env -u DISPLAY -- "$work/empty"
expect_exit 1 "with no data folder"
said=$(stderr_line) || fail "with no data folder standard error is not one line: $said"
for folder in "$INSTALLED_DATA_DIR" "$DATA_DIR"; do
  grep -qF -- "$folder" <<<"$said" || fail "the line does not name $folder"
done
grep -q 'ZAVRELLE_DATA' <<<"$said" || fail "the line does not say how to name a data folder"
nothing_on stdout "with no data folder"
echo "data_search_test passed"
