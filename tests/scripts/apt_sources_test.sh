#!/usr/bin/env bash
# The scripts find the machine's Debian mirror and its source packages with
# apt's sources in either form: the one line of a freshly bootstrapped
# machine, several deb822 files, both at once, or none.
#   apt_sources_test.sh SOURCE_FOLDER
set -euo pipefail
source "$1/scripts/debian-sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

deb822() { # deb822 FILE URI SUITES
  printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n\n' "$2" "$3" >"$1"
}

# check CASE MIRROR PARTS: the mirror debian_mirror finds for bookworm, and
# the number of deb-src entries deb_src_parts makes, for the sources under
# work/CASE.
check() {
  local etc="$work/$1" mirror entries
  mirror=$(debian_mirror "$etc" bookworm) || { fail "$1: debian_mirror failed with status $?"; return; }
  [ "$mirror" = "$2" ] || fail "$1: the mirror is '$mirror', not '$2'"
  deb_src_parts "$etc" "$work/$1-parts" || { fail "$1: deb_src_parts failed with status $?"; return; }
  entries=$(cat "$work/$1-parts"/* | grep -c '^deb-src \|^Types: deb-src$' || true)
  [ "$entries" -eq "$3" ] || fail "$1: $entries deb-src entries, not $3: $(ls "$work/$1-parts")"
}

mkdir -p "$work"/{one-line,deb822,both,none}/sources.list.d
echo 'deb http://one.example/debian bookworm main' >"$work/one-line/sources.list"
check one-line http://one.example/debian 1

deb822 "$work/deb822/sources.list.d/a-security.sources" http://security.example/debian bookworm-security
deb822 "$work/deb822/sources.list.d/b-main.sources" http://two.example/debian 'bookworm bookworm-updates'
deb822 "$work/deb822/sources.list.d/c-extra.sources" http://three.example/debian bookworm
check deb822 http://two.example/debian 3

echo 'deb [arch=amd64] http://list.example/debian bookworm main' >"$work/both/sources.list.d/extra.list"
deb822 "$work/both/sources.list.d/main.sources" http://file.example/debian bookworm
check both http://list.example/debian 2

check none "" 0

[ "$failures" -eq 0 ] || exit 1
echo "apt_sources_test passed"
