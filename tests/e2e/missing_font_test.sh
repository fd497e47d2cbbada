# Without a usable font the game names the FreeType call that failed, on one
# line of standard error, and ends with status 1 before the first frame.
source "$(dirname "$0")/../harness/game.sh"
harness_start

message="FT_New_Face failed (there is probably a problem with your font file)"
# Each folder still holds game data, so the game starts in it.
mkdir -p "$work/nofont/images" "$work/badfont/fonts"
echo "This is a note, not a font." >"$work/badfont/fonts/PERPB.TTF"

for dir in nofont badfont; do
  start_game "$work/$dir"
  expect_exit 1 "$dir"
  said=$(stderr_line) && [ "$said" = "$message" ] ||
    fail "$dir: standard error is not the message alone: $said"
done
echo "missing_font_test passed"
