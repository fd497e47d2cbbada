# The man page renders with neither groff nor man warning about anything.
#   man_page_test.sh PAGE
set -euo pipefail
page=$1
warnings=$(groff -man -Tutf8 -z -wall "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns:"; echo "$warnings"; exit 1; } >&2
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: man warns:"; echo "$warnings"; exit 1; } >&2
echo "man_page_test passed"
