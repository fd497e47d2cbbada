# The game under a limit of its address space, from just enough for the GL
# driver to load (below that the driver says so itself) to enough to play:
# it either shows its title and quits on Escape, or ends with one line on
# standard error ("zavrelle: ..." saying what failed, or the font's own) and
# status 1; never a death by signal, never an abort's dump.
source "$(dirname "$0")/../harness/game.sh"

# A sanitizer's shadow memory alone is more than any of these limits.
if ldd "$GAME_BINARY" | grep -q libasan; then
  echo "low_memory_test skipped: the sanitizer build cannot start under a limit"
  exit 77
fi
harness_start

readonly DRIVER_NO_ROOM="LLVM ERROR: Unable to allocate section memory!"
readonly FONT_NO_ROOM="zavrelle: not enough memory for the font's glyphs"
readonly LIMITS_MB="300 350 400 450 500 600 800 1000 1500 2000 2300 2400 2500 3000"

# A title that finds no room to load is drawn as a picture that cannot be
# read is: white.
white="$work/white.png"
/usr/bin/python3 "$harness/white_picture.py" "$white"

# title_or_end: succeeds once the game has ended or shows its title.
title_or_end() {
  [ ! -s "$work/status" ] || return 0
  local window picture
  window=$(visible_window) || return 1
  for picture in "$DATA_DIR/images/titlescreen.png" "$white"; do
    shot "$window" "low-memory" "$picture" "$SCREEN_LIMIT" >/dev/null 2>&1 && return 0
  done
  return 1
}

for mb in $LIMITS_MB; do
  what="limited to $mb MB"
  start_under prlimit --as=$((mb * 1024 * 1024)) -- "$DATA_DIR"
  poll "$SCREEN_WAIT" title_or_end ||
    fail "$what: neither the title nor the end of the game within ${SCREEN_WAIT} s"
  if [ -s "$work/status" ]; then
    expect_exit 1 "$what"
    # The software GL driver's compiler may run out first, and says so on a
    # line of its own before it aborts, which the game then tells.
    grep -v "^$DRIVER_NO_ROOM\$" "$work/stderr" >"$work/game-stderr" || true
    said=$(cat "$work/game-stderr")
    [ "$(wc -l <"$work/game-stderr")" = 1 ] ||
      fail "$what: standard error is not one line of the game's: ${said//$'\n'/|}"
    # The font's own failures have their own exact words.
    grep -qE "^(zavrelle: |$FONT_NO_ROOM\$)" "$work/game-stderr" || fail "$what: the line is not the game's"
    echo "$what: $(cat "$work/stderr")"
  else
    quit_with_escape "$(visible_window)" "$what"
    nothing_on stderr "$what"
    echo "$what: plays"
  fi
done
echo "low_memory_test passed"
