# The recordings made on Linux (tests/fixtures/replays) replay to the same
# digest in the Windows exe under Wine, checked without a window as
# --check-replay checks them: one implementation of the world's math on
# every build. scripts/test-windows sets the scene: ZIP and WINEPREFIX.
source "$(dirname "$0")/wine.sh"
source "$harness/replays.sh"

unzip -q "$ZIP" -d "$work/unpacked"
exe="$work/unpacked/Zavrelle/zavrelle.exe"
for name in $REPLAY_FIXTURES; do
  said=$(replays_to_its_digest "the exe under Wine" "$(replay_fixture "$name")" "$wine" "$exe")
  echo "$name: $said"
done
echo "windows replay_test passed"
