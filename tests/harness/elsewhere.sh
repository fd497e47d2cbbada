# For the tests that start the game away from the source tree's data folder.

# A mount namespace of the game's own, in which folders can be hidden from it
# or lent to it without touching the machine: namespace_works says whether
# this machine gives one (as root, or through a user namespace).
namespace=(unshare --mount)
[ "$(id -u)" = 0 ] || namespace=(unshare --user --map-root-user --mount)
namespace_works() {
  "${namespace[@]}" true 2>/dev/null
}
