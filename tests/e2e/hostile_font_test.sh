# Every kind of bad font: one that cannot be read ends the game before its
# first frame with one of the font's messages alone on standard error and
# status 1; one of bitmap glyphs one bit deep is drawn; none crashes, hangs
# or costs more memory than the good font.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

readonly FONT=fonts/PERPB.TTF
readonly NO_FACE="FT_New_Face failed (there is probably a problem with your font file)"
readonly TOO_LARGE="A glyph is too large for the font's size (there is probably a problem with your font file)"
# Every line the font may end the game with.
readonly MESSAGES="$NO_FACE
$TOO_LARGE
FT_Init_FreeType failed
FT_Load_Glyph failed
FT_Get_Glyph failed
FT_Bitmap_Convert failed
zavrelle: not enough memory for the font's glyphs"

# plays WHAT: the game shows its window, says nothing and quits on Escape.
plays() {
  game_window "$1"
  wait_picture "$window" "hostile-font-${1// /-}" "$DATA_DIR/images/titlescreen.png" "$1"
  quit_with_escape "$window" "$1"
  nothing_on stderr "$1"
}

# refused WHAT [MESSAGE]: status 1 and one line, MESSAGE or any of the font's.
refused() {
  expect_exit 1 "$1"
  local said
  said=$(stderr_line) || fail "$1: standard error is not one line: $said"
  if [ -n "${2:-}" ]; then
    [ "$said" = "$2" ] || fail "$1: the message is not \"$2\""
  else
    grep -qxF -- "$said" <<<"$MESSAGES" || fail "$1: that is none of the font's messages"
  fi
}

# accepted WHAT: waits until the game shows its title (the font was taken)
# or ends (it was refused). The window alone tells neither: it opens before
# the font is read.
accepted() {
  poll "$SCREEN_WAIT" title_or_end "$1" ||
    fail "$1: neither the title nor the end of the game within ${SCREEN_WAIT} s"
  [ ! -s "$work/status" ]
}
title_or_end() {
  [ ! -s "$work/status" ] || return 0
  local window
  window=$(visible_window) || return 1
  shot "$window" "hostile-font-${1// /-}" "$DATA_DIR/images/titlescreen.png" "$SCREEN_LIMIT" >/dev/null 2>&1
}

data_with "$FONT" intact
for class in $(good_runs); do
  start_watched
  plays "good font"
  count_good_run
done

make_bad "$FONT" >/dev/null
for class in $CLASSES enormous bitmap; do
  what="font $class"
  data_with "$FONT" "$class"
  start_watched
  case $class in
    missing | directory | empty | garbage) refused "$what" "$NO_FACE" ;;
    enormous) refused "$what" "$TOO_LARGE" ;;
    bitmap) plays "$what" ;;
    # What a cut or damaged font still holds depends on the font; it either
    # draws or is refused, both cleanly.
    *)
      if accepted "$what"; then
        plays "$what"
      else
        refused "$what"
      fi
      ;;
  esac
  within_bound "$what"
done
echo "hostile_font_test passed"
