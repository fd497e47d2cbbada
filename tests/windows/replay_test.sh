# The recordings made on Linux (tests/fixtures/replays) replay to the same
# digest in the Windows exe under Wine, checked without a window as
# --check-replay checks them: one implementation of the world's math on
# every build. scripts/test-windows sets the scene: ZIP and WINEPREFIX.
source "$(dirname "$0")/../harness/game.sh"
source "$harness/replays.sh"
harness_start

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# Ends what Wine still runs in this test's prefix, and nothing else.
stop_wine() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap 'status=$?; stop_wine; cleanup $status' EXIT

unzip -q "$ZIP" -d "$work/unpacked"
exe="$work/unpacked/Zavrelle/zavrelle.exe"
for name in $REPLAY_FIXTURES; do
  said=$(replays_to_its_digest "the exe under Wine" "$(replay_fixture "$name")" "$wine" "$exe")
  echo "$name: $said"
done
echo "windows replay_test passed"
