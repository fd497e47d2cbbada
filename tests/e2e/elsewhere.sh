# For the tests that start the game away from the source tree's data folder.

# wait_title WINDOW NAME: waits until WINDOW shows the title picture, keeping
# the last screenshot as NAME beside the log; fails after a generous limit.
wait_title() {
  poll 30 shot "$1" "$2" "$DATA_DIR/images/titlescreen.png" "$SCREEN_LIMIT" >"$work/shot" 2>&1 ||
    { cat "$work/shot" >&2; return 1; }
}

# A mount namespace of the game's own, in which folders can be hidden from it
# or lent to it without touching the machine: namespace_works says whether
# this machine gives one (as root, or through a user namespace).
namespace=(unshare --mount)
[ "$(id -u)" = 0 ] || namespace=(unshare --user --map-root-user --mount)
namespace_works() {
  "${namespace[@]}" true 2>/dev/null
}
