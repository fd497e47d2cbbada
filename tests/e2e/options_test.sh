# --help and --version answer on standard output and end with status 0 before
# the game looks for its data or opens a window: without a display, from a
# folder that holds no data.
source "$(dirname "$0")/../harness/game.sh"
harness_start

# How the tests below start the game: without a display, from a folder that
# holds no data.
mkdir -p "$work/empty"
nowhere=(env -u DISPLAY -- "$work/empty")

for option in --help --version; do
  start_under "${nowhere[@]}" "$option"
  expect_exit 0 "$option"
  nothing_on stderr "$option"
done

start_game "$work/empty" --version
expect_exit 0 "--version"
printf 'zavrelle %s\n' "$GAME_VERSION" | cmp -s - "$work/stdout" ||
  fail "--version printed '$(cat "$work/stdout")', not 'zavrelle $GAME_VERSION'"

start_game "$work/empty" --help
expect_exit 0 "--help"
for words in "Usage: zavrelle" "--seed N" "Escape" "ZAVRELLE_DATA" "$INSTALLED_DATA_DIR"; do
  grep -qF -- "$words" "$work/stdout" || fail "--help does not say '$words'"
done
# A misspelt option or a bad seed ends the game with status 2 and one line
# that names it, before any window: a game started unseeded instead would
# look like the one asked for.
for bad in "--sed 5" "--seed x" "--help-me" "--"; do
  # shellcheck disable=SC2086 # the words of each case are its arguments
  start_under "${nowhere[@]}" $bad
  expect_exit 2 "'$bad'"
  said=$(stderr_line) || fail "'$bad' did not say one line: '$said'"
  grep -qF -- "${bad%% *}" <<<"$said" || fail "'$bad' did not name ${bad%% *}: '$said'"
  nothing_on stdout "'$bad'"
done
echo "options_test passed"
