# The scene every test of the Windows build plays in: the player harness
# started (a work folder and a private X server), Wine quiet and without the
# .NET and browser installers, and whatever Wine still runs in the test's
# prefix ended with the test. Sourced by each test; scripts/test-windows
# sets WINEPREFIX, and ZIP where a test unpacks the zip.
source "$(dirname "${BASH_SOURCE[0]}")/../harness/game.sh"
harness_start

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# Ends what Wine still runs in this test's prefix, and nothing else.
stop_wine() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap 'status=$?; stop_wine; cleanup $status' EXIT
