# --help and --version answer on standard output and end with status 0 before
# the game looks for its data or opens a window: without a display, from a
# folder that holds no data.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/empty"
cd "$work/empty"
for option in --help --version; do
  status=0
  env -u DISPLAY "$GAME_BINARY" "$option" >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" = 0 ] || fail "$option ended with status $status"
  [ ! -s "$work/stderr" ] || fail "$option wrote to standard error"
done

"$GAME_BINARY" --version >"$work/stdout"
printf 'zavrelle %s\n' "$GAME_VERSION" | cmp -s - "$work/stdout" ||
  fail "--version printed '$(cat "$work/stdout")', not 'zavrelle $GAME_VERSION'"

"$GAME_BINARY" --help >"$work/stdout"
for words in "Usage: zavrelle" "--seed N" "Escape" "ZAVRELLE_DATA" "$INSTALLED_DATA_DIR"; do
  grep -qF -- "$words" "$work/stdout" || fail "--help does not say '$words'"
done
echo "options_test passed"
