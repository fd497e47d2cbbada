# A window manager (openbox) over the test's X server, and what it does to
# the game's window. Sourcing it sources game.sh and, like it, only defines
# things.
source "$(dirname "${BASH_SOURCE[0]}")/game.sh"

# start_window_manager: openbox, ended with the test, once it has started
# in full. It claims the screen (_NET_SUPPORTING_WM_CHECK) before it has
# loaded its theme, and a window mapped in between is never managed: on a
# new machine, where fontconfig first builds the cache of the system's
# fonts then, that gap is long enough for the game to fall into it.
# Openbox runs its start-up command once it is ready for windows.
start_window_manager() {
  openbox --startup "touch $work/openbox-started" >"$work/openbox.log" 2>&1 &
  HELPER_PIDS+=($!)
  wait_for "$SCREEN_WAIT" "openbox to start" test -e "$work/openbox-started" >/dev/null
}

# in_state WINDOW STATE: succeeds once the window manager has put WINDOW in
# that state: Iconic, or Normal when it is shown.
in_state() {
  local state
  state=$(xprop -id "$1" WM_STATE 2>&1) || true
  echo "$state"
  grep -q "window state: $2" <<<"$state"
}

# moving WINDOW NAME: succeeds once two shots in a row differ: frames are
# drawn.
moving() {
  shot "$1" "$test_name-$2" && differs "$1" "$test_name-$2-later" "$SHOT_DIR/$test_name-$2.png"
}

# cover_window: a window over the whole screen, hiding the game's; sets
# COVER_PID, its process.
cover_window() {
  xmessage -geometry 1280x1024+0+0 -name cover "the game is behind this" &
  COVER_PID=$!
  HELPER_PIDS+=("$COVER_PID")
  wait_for "$WINDOW_WAIT" "a window over the game" xdotool search --onlyvisible --classname '^cover$' >/dev/null
}
