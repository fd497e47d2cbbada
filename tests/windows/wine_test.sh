# The Windows zip, unpacked and played under Wine on a private X server:
# started from another folder, the game finds its data beside the exe, opens
# its 1024 by 768 window "Zavrelle" on the title picture, clicks lead through
# the instructions into play, where the figures move and the cursor hides
# ("1" and "2" show and hide it again), the music sounds, and Escape ends it
# with status 0. scripts/test-windows sets the scene: ZIP, WINEPREFIX,
# WINDOW_SHOT and SHOT_DIR.
source "$(dirname "$0")/../e2e/lib.sh"

# Bytes that differ between two raw frames of the window: a still picture
# differs in none, and the swarm walking in from the edges changes far more
# than this within a second or two.
moved=3000
# Three seconds of what SDL's disk driver writes: 16-bit stereo at 44100 Hz.
readonly HEARD_BYTES=$((44100 * 4 * 3))
# Wine starts slower than the game, the first time in a prefix most of all.
readonly WINDOW_LIMIT=90
readonly PICTURE_LIMIT=30

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# Ends what Wine still runs in this test's prefix, and nothing else.
stop_wine() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap 'status=$?; stop_wine; cleanup $status' EXIT

unzip -q "$ZIP" -d "$work/unpacked"
DATA_DIR="$work/unpacked/Zavrelle"

# The exe carries the game's icon for Explorer and the taskbar: every size
# of desktop/icons/zavrelle.ico, pixel for pixel.
wrestool -x --type=group_icon "$DATA_DIR/zavrelle.exe" >"$work/exe-icon.ico" 2>/dev/null ||
  fail "zavrelle.exe carries no icon resource"
/usr/bin/python3 - "$work/exe-icon.ico" "$(dirname "$0")/../../desktop/icons/zavrelle.ico" <<'EOF' ||
import sys
from PIL import Image
carried, drawn = (Image.open(name) for name in sys.argv[1:])
sizes = sorted(drawn.ico.sizes())
if sorted(carried.ico.sizes()) != sizes:
    sys.exit(f"the exe's icon has sizes {sorted(carried.ico.sizes())}, not {sizes}")
for size in sizes:
    if carried.ico.getimage(size).convert("RGBA").tobytes() != drawn.ico.getimage(size).convert("RGBA").tobytes():
        sys.exit(f"the exe's {size[0]} px icon is not the drawn one")
EOF
  fail "zavrelle.exe does not carry the game's icon"
# The zip tells a player how to play, the keys and the licence.
for words in "How to play" "Escape" "Right button" "Middle button" "Licence" "MIT licence"; do
  grep -q "$words" "$DATA_DIR/README.txt" 2>/dev/null || fail "README.txt in the zip does not say \"$words\""
done
# start_game runs GAME_BINARY; Wine's loader returns the exe's exit status.
GAME_BINARY="$work/zavrelle"
printf '#!/bin/sh\nexec %s %s "$@"\n' "$wine" "$DATA_DIR/zavrelle.exe" >"$GAME_BINARY"
chmod +x "$GAME_BINARY"

# viewable_window: prints the id of the game's window once X shows it: Wine
# names its window before mapping it.
viewable_window() {
  local window
  window=$(visible_window) || return 1
  xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$window"
}

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"
mkdir -p "$work/elsewhere"
start_game "$work/elsewhere"
window=$(poll "$WINDOW_LIMIT" viewable_window) || fail "no window titled Zavrelle became viewable (status $(cat "$work/status" 2>/dev/null))"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}"

wait_picture "$window" wine-title "$DATA_DIR/images/titlescreen.png"

xdotool mousemove --window "$window" 512 384 click 1
wait_picture "$window" wine-instructions "$DATA_DIR/images/instructions.png"

# dump NAME: the window's pixels as the X server holds them.
dump() {
  xwd -silent -id "$window" -out "$work/$1.xwd"
}
# changed A B: how many bytes of two dumps differ.
changed() {
  { cmp -l "$work/$1.xwd" "$work/$2.xwd" || true; } | wc -l
}
# wait_change FROM: waits until the window no longer shows the dump FROM,
# and leaves the frame that differs in now.xwd.
wait_change() {
  poll "$PICTURE_LIMIT" changed_from "$1"
}
changed_from() {
  dump now
  difference=$(changed "$1" now)
  [ "$difference" -gt "$moved" ]
}

dump instructions
xdotool click 1
wait_change instructions || fail "the second click did not start play"
mv "$work/now.xwd" "$work/play.xwd"
shot "$window" wine-play
wait_change play || fail "the figures stand still in play ($difference bytes changed)"
shot "$window" wine-moved

# cursor_is WANTED: moves the pointer over the window, by which the cursor
# image changes, and succeeds when the cursor X shows is WANTED ("visible"
# or "hidden"); keeps what it shows in cursor.
cursor_is() {
  wiggle=$((1 - ${wiggle:-0}))
  xdotool mousemove --window "$window" $((500 + wiggle)) 400
  cursor=$(python3 "$here/../windows/cursor.py")
  [ "$cursor" = "$1" ]
}
# Play hides the cursor by one step of Windows' own counter, which freeglut
# left one too high: hidden now, shown by "1", hidden again by "2".
for step in "play hidden" "1 visible" "2 hidden"; do
  read -r key wanted <<<"$step"
  [ "$key" = play ] || xdotool windowfocus --sync "$window" key "$key"
  poll "$PICTURE_LIMIT" cursor_is "$wanted" || fail "after $key the cursor is $cursor, not $wanted"
done

poll "$PICTURE_LIMIT" holds_bytes "$SDL_DISKAUDIOFILE" "$HEARD_BYTES" ||
  fail "the disk driver wrote no 3 s of sound"
# The RMS in steps of 1/32768 of full scale; about -50 dB is silence.
heard=$(head -c "$HEARD_BYTES" "$SDL_DISKAUDIOFILE" | od -An -v -t d2 -w2 |
  awk '{ s += $1 * $1; n++ } END { printf "%d\n", n ? sqrt(s / n) : 0 }')
[ "$heard" -gt 100 ] || fail "the first 3 s are silent (RMS $heard)"

xdotool mousemove --window "$window" 500 400 windowfocus --sync "$window" key Escape
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "Escape ended the game with status $status"
# freeglut names the display it finds in DISPLAY, which Wine passes on from
# X (Windows has none), and warns that it is no Windows display; SDL may say
# that the test listens through its disk driver, and to which file. Nothing
# else may be said.
grep -v -e 'CreateDC failed' -e "bad '-display' parameter" \
  -e 'SDL disk i/o audio driver' -e 'Writing to file \[' "$work/stderr" >"$work/said" || true
[ -s "$work/said" ] && fail "the game wrote on standard error: $(cat "$work/said")"
echo "wine_test passed: $difference bytes of the window changed in play, sound at RMS $heard"
