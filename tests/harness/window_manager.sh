# A window manager (openbox) over the test's X server, and what it does to
# the game's window. Sourcing it sources game.sh and, like it, only defines
# things.
source "$(dirname "${BASH_SOURCE[0]}")/game.sh"

# start_window_manager [openbox|i3]: that window manager (openbox unless
# told), ended with the test, once it has started in full; WM_PID is its
# process. Openbox claims the screen (_NET_SUPPORTING_WM_CHECK) before it
# has loaded its theme, and a window mapped in between is never managed: on
# a new machine, where fontconfig first builds the cache of the system's
# fonts then, that gap is long enough for the game to fall into it. Openbox
# runs its start-up command once it is ready for windows; i3 answers on its
# socket once it is.
start_window_manager() {
  local manager=${1:-openbox} ready
  case "$manager" in
    openbox)
      rm -f "$work/openbox-started"
      openbox --startup "touch $work/openbox-started" >"$work/openbox.log" 2>&1 &
      ready=(test -e "$work/openbox-started")
      ;;
    i3)
      printf 'focus_follows_mouse no\n' >"$work/i3.conf"
      i3 -c "$work/i3.conf" >"$work/i3.log" 2>&1 &
      ready=(i3-msg -t get_version)
      ;;
    *) fail "no window manager called $manager" ;;
  esac
  WM_PID=$!
  HELPER_PIDS+=("$WM_PID")
  wait_for "$SCREEN_WAIT" "$manager to start" "${ready[@]}" >/dev/null
}

# stop_window_manager: ends the window manager that start_window_manager
# started, and waits until it has let the screen go, so that another can
# take it.
stop_window_manager() {
  kill "$WM_PID" 2>/dev/null || true
  wait "$WM_PID" 2>/dev/null || true
}

# in_state WINDOW STATE: succeeds once the window manager has put WINDOW in
# that state: Iconic, or Normal when it is shown.
in_state() {
  local state
  state=$(xprop -id "$1" WM_STATE 2>&1) || true
  echo "$state"
  grep -q "window state: $2" <<<"$state"
}

# iconify WINDOW / show_again WINDOW: the window manager iconifies WINDOW,
# or shows it again, and the test waits until it has.
iconify() {
  xdotool windowminimize --sync "$1"
  wait_for "$SCREEN_WAIT" "the window iconified" in_state "$1" Iconic >/dev/null
}
show_again() {
  xdotool windowactivate "$1"
  wait_for "$SCREEN_WAIT" "the window shown again" in_state "$1" Normal >/dev/null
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
