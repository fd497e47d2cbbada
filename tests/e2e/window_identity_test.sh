# The window tells the desktop whose it is: its X11 class is "zavrelle",
# "Zavrelle" (the desktop entry's StartupWMClass), and its _NET_WM_ICON holds
# the game's icons at 48 and 64 pixels, pixel for pixel those of the data
# folder. An icon file that is missing, bad or of another size is left out
# and changes nothing else: the class stays, the title shows, the game
# plays, nothing is said and no more memory is used.
source "$(dirname "$0")/../harness/hostile.sh"
source "$(dirname "$0")/../harness/window_manager.sh"
harness_start

readonly CLASS='WM_CLASS = "zavrelle", "Zavrelle"'

# icons_of WINDOW: each icon the window carries and whether it is the game's.
icons_of() {
  xprop -id "$1" -notype 32c _NET_WM_ICON >"$work/icons.txt" 2>&1 || true
  colours icons "$work/icons.txt" "$DATA_DIR"
}

# identity WHAT ICONS: starts the game in RUN_DIR and checks its class, that
# it carries ICONS, and that it plays as ever.
identity() {
  local what=$1 class icons
  start_watched
  game_window "$what"
  wait_picture "$window" "$test_name-$what-title" "$DATA_DIR/images/titlescreen.png" "$what"
  class=$(xprop -id "$window" -notype WM_CLASS 2>&1) || true
  [ "$class" = "$CLASS" ] || fail "$what: the window's class is '$class'"
  icons=$(icons_of "$window")
  [ "$icons" = "$2" ] || fail "$what: the window carries the icons '$icons', not '$2'"
  [ "$what" != under-openbox ] || wait_for "$SCREEN_WAIT" "$what: openbox to read the class" read_by_openbox >/dev/null
  start_play "$window" "$test_name-$what" "$what"
  quit_within_bound "$what" "$what"
}

data_with images/icon48.png intact
for class in $(good_runs); do identity "$class" "48x48:same 64x64:same"; done

extra=$(make_bad images/icon48.png)
for class in $CLASSES $extra; do
  data_with images/icon48.png "$class"
  identity "icon48-$class" "64x64:same"
done

data_with images/icon64.png missing
cp "$DATA_DIR/images/icon48.png" "$RUN_DIR/images/icon64.png"
identity icon64-of-48-pixels "48x48:same"

data_with images/icon48.png missing
rm "$RUN_DIR/images/icon64.png"
identity no-icons none

# A window manager reads the class when it takes the window over: openbox
# notes what it read on the window.
start_window_manager
# read_by_openbox: succeeds once openbox has noted the game's class.
read_by_openbox() {
  local noted
  noted=$(xprop -id "$window" -notype _OB_APP_NAME _OB_APP_CLASS 2>&1) || true
  echo "$noted"
  [ "$noted" = $'_OB_APP_NAME = "zavrelle"\n_OB_APP_CLASS = "Zavrelle"' ]
}
data_with images/icon48.png intact
identity under-openbox "48x48:same 64x64:same"
echo "window_identity_test passed"
