# Installs the build into a fresh DESTDIR and checks that the tree holds
# exactly the files a distribution expects: every file of data/ in the data
# folder, and each of the files named on the command line (relative to the
# prefix), and nothing else.
#   install_tree_test.sh BUILD DESTDIR PREFIX DATA_SOURCE DATA_INSTALL_DIR FILE...
set -euo pipefail
build=$1 destdir=$2 prefix=$3 data_source=$4 data_dir=$5
shift 5

rm -rf "$destdir"
DESTDIR=$destdir cmake --install "$build" >/dev/null
root="$destdir$prefix"

expected=$(mktemp)
found=$(mktemp)
trap 'rm -f "$expected" "$found"' EXIT
{
  printf '%s\n' "$@"
  (cd "$data_source" && find . -type f -printf "$data_dir/%P\n")
} | sort >"$expected"
(cd "$destdir" && find . ! -type d -printf "/%P\n") | sed "s|^$prefix/||" | sort >"$found"

if ! diff -u --label expected --label installed "$expected" "$found"; then
  echo "FAIL: the install tree differs from what was expected (- missing, + extra)" >&2
  exit 1
fi
for file in "$@"; do
  [ -s "$root/$file" ] || { echo "FAIL: $file is empty" >&2; exit 1; }
done
[ -x "$root/$1" ] || { echo "FAIL: $1 is not executable" >&2; exit 1; }
echo "install_tree_test passed: $(wc -l <"$found") files"
