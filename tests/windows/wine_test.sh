# The Windows zip, unpacked and played under Wine on a private X server:
# started from another folder, the game finds its data beside the exe in a
# folder whose name is not ASCII, opens its 1024 by 768 window "Zavrelle" on
# the title picture, clicks lead through the instructions into play, where
# the figures move and the cursor hides ("1" and "2" show and hide it
# again), the music sounds, and Escape ends it with status 0. In a folder
# named in Cyrillic and Greek letters, and named in ZAVRELLE_DATA, it finds
# its data too. scripts/test-windows sets the scene: ZIP, WINEPREFIX,
# WINDOW_SHOT and SHOT_DIR.
source "$(dirname "$0")/wine.sh"

# Channel values that differ between two frames of the window: a still
# picture differs in none, and the swarm walking in from the edges changes
# far more than this within a second or two.
readonly MOVED=3000
readonly SECONDS_HEARD=3

# Folder names as players have them: Latin letters outside ASCII, and letters
# of other scripts, which no single Windows code page holds together. Wine
# reads Unix names and the environment as UTF-8.
export LC_ALL=C.UTF-8
unpacked="$work/Zavrellé Spielü"
unzip -q "$ZIP" -d "$unpacked"
DATA_DIR="$unpacked/Zavrelle"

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
# The game is the exe, run by Wine's loader, which returns its exit status.
GAME_BINARY="$DATA_DIR/zavrelle.exe"
# freeglut names the display it finds in DISPLAY, which Wine passes on from
# X (Windows has none), and warns that it is no Windows display; SDL may say
# that the test listens through its disk driver, and to which file. Nothing
# else may be said.
STDERR_ALLOWED=('CreateDC failed' "bad '-display' parameter" 'SDL disk i/o audio driver' 'Writing to file \[')

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"
mkdir -p "$work/elsewhere"
start_under "$wine" -- "$work/elsewhere"
game_window

has_size "$window" >/dev/null || fail "window is $(has_size "$window")"

wait_picture "$window" wine-title "$DATA_DIR/images/titlescreen.png"

xdotool mousemove --window "$window" 512 384 click 1
wait_picture "$window" wine-instructions "$DATA_DIR/images/instructions.png"

xdotool click 1
wait_for "$SCREEN_WAIT" "the second click to start play" \
  differs "$window" wine-play "$SHOT_DIR/wine-instructions.png" "$MOVED" >/dev/null
moved=$(wait_for "$SCREEN_WAIT" "the figures to move in play" \
  differs "$window" wine-moved "$SHOT_DIR/wine-play.png" "$MOVED")

# cursor_is WANTED: moves the pointer over the window, by which the cursor
# image changes, and succeeds when the cursor X shows is WANTED ("visible"
# or "hidden"); keeps what it shows in cursor.
cursor_is() {
  wiggle=$((1 - ${wiggle:-0}))
  xdotool mousemove --window "$window" $((500 + wiggle)) 400
  cursor=$(python3 "$harness/cursor.py")
  [ "$cursor" = "$1" ]
}
# Play hides the cursor by one step of Windows' own counter, which freeglut
# left one too high: hidden now, shown by "1", hidden again by "2".
for step in "play hidden" "1 visible" "2 hidden"; do
  read -r key wanted <<<"$step"
  [ "$key" = play ] || xdotool windowfocus --sync "$window" key "$key"
  poll "$SCREEN_WAIT" cursor_is "$wanted" || fail "after $key the cursor is $cursor, not $wanted"
done

heard=$(sound_level "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD")
[ "$heard" -gt "$QUIET" ] || fail "the first ${SECONDS_HEARD} s are silent (RMS $heard)"

quit_with_escape "$window"
nothing_on stderr

# shows_title WHAT NAME EXE [VARIABLE=VALUE...]: EXE, started from another
# folder with those variables, finds its data and shows the title picture,
# and Escape ends it with status 0.
shows_title() {
  local what=$1 name=$2
  shift 2
  GAME_BINARY=$1 start_under env "${@:2}" "$wine" -- "$work/elsewhere"
  game_window "$what"
  wait_picture "$window" "wine-$name-title" "$DATA_DIR/images/titlescreen.png" "$what"
  quit_with_escape "$window" "$what"
  echo "$what: the title, and Escape"
}
other_script="$work/Игра Ζαβρέλ"
cp -r "$unpacked" "$other_script"
shows_title "in a Cyrillic and Greek folder" cyrillic "$other_script/Zavrelle/zavrelle.exe"
# The exe alone, and its data named in ZAVRELLE_DATA as Windows writes it.
mkdir -p "$work/exe-only"
cp "$DATA_DIR/zavrelle.exe" "$work/exe-only/"
named=$("$wine" winepath -w "$other_script/Zavrelle" 2>/dev/null | tr -d '\r')
shows_title "with the data named in ZAVRELLE_DATA" named "$work/exe-only/zavrelle.exe" \
  "ZAVRELLE_DATA=$named"

echo "wine_test passed: $moved in play, sound at RMS $heard"
