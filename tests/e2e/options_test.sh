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
# A misspelt option or a bad seed ends the game with status 2 and one line
# that names it, before any window: a game started unseeded instead would
# look like the one asked for.
for bad in "--sed 5" "--seed x" "--help-me" "--"; do
  status=0
  # shellcheck disable=SC2086 # the words of each case are its arguments
  env -u DISPLAY "$GAME_BINARY" $bad >"$work/stdout" 2>"$work/stderr" || status=$?
  said=$(cat "$work/stderr")
  [ "$status" = 2 ] || fail "'$bad' ended with status $status, saying '$said'"
  [ "$(wc -l <"$work/stderr")" = 1 ] || fail "'$bad' said more than one line: '$said'"
  grep -qF -- "${bad%% *}" "$work/stderr" || fail "'$bad' did not name ${bad%% *}: '$said'"
  [ ! -s "$work/stdout" ] || fail "'$bad' wrote to standard output"
done
echo "options_test passed"
