# The game's maths, built as the Windows exe is and run under Wine, gives
# the digest the unit tests hold from Linux (tests/PortableMathDigest.h), so
# the world computes the same bits in the exe. scripts/test-windows sets the
# scene: MATH_DIGEST (tests/harness/math_digest, built for Windows) and
# WINEPREFIX.
source "$(dirname "$0")/wine.sh"

status=0
"$wine" "$MATH_DIGEST" >"$work/said" 2>"$work/said-stderr" || status=$?
said=$(tr -d '\r' <"$work/said")
[ "$status" = 0 ] && [[ $said == *"the same as Linux's"* ]] ||
  fail "math_digest.exe under Wine ended with status $status, saying: $said $(cat "$work/said-stderr")"
echo "windows portable_math_test passed: $said"
