# The game as installed into the test run's DESTDIR runs from its installed
# files alone. Started from the root folder, it shows the title picture: with
# ZAVRELLE_DATA naming the installed data, and, where a mount namespace lends
# the installed data to the folder compiled into the game and hides the
# source tree's data, with no help at all.
source "$(dirname "$0")/../harness/game.sh"
harness_start
source "$harness/elsewhere.sh"

[ -x "$INSTALLED_BINARY" ] || fail "no installed game at $INSTALLED_BINARY"

# run_installed NAME [PROGRAM...]: starts the installed game from /, under
# PROGRAM... if given, sees the title, ends it with Escape.
run_installed() {
  local name=$1
  shift
  GAME_BINARY=$INSTALLED_BINARY start_under "$@" -- /
  game_window "$name, installed"
  wait_picture "$window" "$name" "$DATA_DIR/images/titlescreen.png" "$name, installed"
  quit_with_escape "$window" "$name, installed"
}

run_installed installed-named env ZAVRELLE_DATA="$INSTALLED_DATA"

if ! namespace_works; then
  echo "installed_test passed, without a mount namespace to lend the installed data in"
  exit 0
fi
# The installed data goes where the game was built to look for it. Where that
# folder does not exist yet, an overlay on its nearest existing parent makes
# room for it, seen by the game alone.
cat >"$work/installed-game" <<'SCRIPT'
#!/bin/sh
set -e
parent=$INSTALLED_DATA_DIR
while [ ! -d "$parent" ]; do parent=$(dirname "$parent"); done
if [ "$parent" != "$INSTALLED_DATA_DIR" ]; then
  mkdir -p "$LAYER"
  mount -t tmpfs none "$LAYER"
  mkdir "$LAYER/upper" "$LAYER/work"
  mount -t overlay overlay -o "lowerdir=$parent,upperdir=$LAYER/upper,workdir=$LAYER/work" "$parent"
  mkdir -p "$INSTALLED_DATA_DIR"
fi
mount --bind "$INSTALLED_DATA" "$INSTALLED_DATA_DIR"
mount -t tmpfs none "$DATA_DIR"
cd /
exec "$@"
SCRIPT
chmod +x "$work/installed-game"
export LAYER="$work/layer" INSTALLED_DATA
run_installed installed-alone "${namespace[@]}" "$work/installed-game"
echo "installed_test passed"
