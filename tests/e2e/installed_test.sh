# The game as installed (into the test run's DESTDIR) runs from its installed
# files alone: started from the root folder with ZAVRELLE_DATA naming the
# installed data folder, it shows the title picture.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/title.sh"

[ -x "$INSTALLED_BINARY" ] || fail "no installed game at $INSTALLED_BINARY"
export ZAVRELLE_DATA=$INSTALLED_DATA
GAME_BINARY=$INSTALLED_BINARY
start_game /
window=$(wait_window) || fail "the installed game opened no window titled Zavrelle"
[ -n "$window" ] || fail "the installed game opened no window titled Zavrelle"
wait_title "$window" installed-title || fail "the installed game does not show images/titlescreen.png"
xdotool windowfocus --sync "$window" key Escape
wait_exit 10 >"$work/exit"
[ "$(cat "$work/exit")" = 0 ] || fail "Escape ended the installed game with status $(cat "$work/exit")"
echo "installed_test passed"
