# What windows/deps and web/deps share, sourced by both: the cache of built
# library prefixes, a private apt that knows Debian's source packages, and
# the fetch of one source package.

# Each entry of "libraries" is "SOURCE DEV": a Debian source package and the
# Linux development package whose installed version it follows. Prints
# "SOURCE VERSION" a line.
library_versions() {
  local entry source dev
  for entry in "${libraries[@]}"; do
    read -r source dev <<<"$entry"
    printf '%s %s\n' "$source" "$(dpkg-query -W -f='${source:Version}' "$dev")"
  done
}

# cached_prefix KIND STAMP: the folder a prefix built from STAMP (the
# versions and the recipe) lives in, under the user's cache, so that every
# clone on this machine shares it. A prefix is whole once its stamp is there.
cached_prefix() {
  local key
  key=$(printf '%s' "$2" | sha256sum | cut -c1-16)
  printf '%s/zavrelle/%s-deps-%s\n' "${XDG_CACHE_HOME:-$HOME/.cache}" "$1" "$key"
}

prefix_ready() {
  [ -f "$1/stamp" ] && [ "$(cat "$1/stamp")" = "$2" ]
}

# source_lists ETC and source_files ETC: the machine's apt sources in
# apt's one-line form and in its deb822 form, one file a line. A stock
# machine may have only one of the two: a glob that matches nothing is no file.
source_lists() {
  local list
  for list in "$1/sources.list" "$1"/sources.list.d/*.list; do
    if [ -f "$list" ]; then echo "$list"; fi
  done
}
source_files() {
  local sources
  for sources in "$1"/sources.list.d/*.sources; do
    if [ -f "$sources" ]; then echo "$sources"; fi
  done
}

# deb_src_parts ETC PARTS: each of the apt sources under ETC turned into a
# deb-src entry in the folder PARTS, every file kept.
deb_src_parts() {
  local etc=$1 parts=$2 list sources n=0
  mkdir -p "$parts"
  : >"$parts/machine.list"
  while read -r list; do
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$parts/machine.list"
  done < <(source_lists "$etc")
  while read -r sources; do
    # The count goes up on a line of its own: a redirection is expanded in
    # the process of the command it redirects, where an increment is lost.
    n=$((n + 1))
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$parts/machine-$n.sources"
  done < <(source_files "$etc")
}

# debian_mirror ETC SUITE: the first Debian mirror of SUITE that the apt
# sources under ETC name, in either form; nothing when there is none.
debian_mirror() {
  local etc=$1 suite=$2 lists files
  mapfile -t lists < <(source_lists "$etc")
  mapfile -t files < <(source_files "$etc")
  {
    [ ${#lists[@]} -eq 0 ] || cat "${lists[@]}" |
      awk -v suite="$suite" '$1 == "deb" { sub(/\[[^]]*\] */, ""); if ($3 == suite) print $2 }'
    [ ${#files[@]} -eq 0 ] || cat "${files[@]}" |
      awk -v suite="$suite" '
        /^[[:space:]]*$/ { if (deb && found) print uri; deb = found = 0; uri = "" }
        /^Types:/ { deb = / deb( |$)/ }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
        END { if (deb && found) print uri }'
  } | sed -n 1p
}

# private_apt FOLDER: an apt configuration in FOLDER whose sources are the
# machine's own, each turned into a deb-src entry, and exports it. The
# machine's configuration is left as it is.
private_apt() {
  local apt=$1
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  deb_src_parts /etc/apt "$apt/parts"
  cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/parts";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
EOF
  export APT_CONFIG="$apt/apt.conf"
  apt-get update -qq
}

# fetch_source OUT SOURCE VERSION: fetches and unpacks one source package
# into OUT/src/SOURCE. Debian's patches come with the .dsc; when the archive
# serves the tarball of a version but not its .dsc, the newest other
# revision of the same upstream release that has one is used, and failing
# that the upstream tarball alone. Prints what it used.
fetch_source() {
  local out=$1 source=$2 wanted=$3 upstream version
  upstream=${wanted#*:}
  upstream=${upstream%-*}
  local downloads="$out/downloads/$source"
  rm -rf "$downloads" "$out/src/$source"
  mkdir -p "$downloads" "$out/src"
  local known
  known=$(apt-cache showsrc --only-source "$source" | sed -n 's/^Version: //p' | sort -V -r)
  for version in $wanted $known; do
    case $version in "$upstream"-* | *:"$upstream"-*) ;; *) continue ;; esac
    grep -qxF "$version" <<<"$known" || continue
    # apt checks every file it fetches against the archive's signed index.
    # Some mirrors lack an upstream tarball's signature that the .dsc names,
    # which fails the command but not the files that did arrive.
    (cd "$downloads" && apt-get source --download-only -qq "$source=$version" >/dev/null 2>&1) || true
    local dsc=("$downloads"/*.dsc)
    if [ -f "${dsc[0]}" ]; then
      dpkg-source --no-check -x "${dsc[0]}" "$out/src/$source" >/dev/null
      echo "$source $version (Debian source package)"
      return 0
    fi
  done
  local tarball="" candidate
  for candidate in "$downloads"/*.orig.tar.*; do
    case $candidate in *.asc) ;; *) [ -f "$candidate" ] && tarball=$candidate ;; esac
  done
  [ -f "$tarball" ] || { echo "no source of $source $wanted" >&2; return 1; }
  mkdir -p "$out/src/$source"
  tar -xf "$tarball" -C "$out/src/$source" --strip-components=1
  echo "$source $upstream (upstream tarball only: no .dsc served for $wanted)"
}

# fetch_all OUT PREFIX: every library's source, and PREFIX/sources-used
# naming what each was built from.
fetch_all() {
  local out=$1 prefix=$2 source version
  mkdir -p "$prefix"
  : >"$prefix/sources-used"
  while read -r source version; do
    [ -n "$source" ] || continue
    fetch_source "$out" "$source" "$version" | tee -a "$prefix/sources-used"
    [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
  done <<<"$(library_versions)"
}

# run_logged NAME LOG COMMAND...: runs a build step into LOG, and on failure
# says so with the log's last lines and ends the script.
run_logged() {
  local name=$1 log=$2
  shift 2
  "$@" >>"$log" 2>&1 ||
    { echo "$name failed to build, see $log" >&2; tail -n 30 "$log" >&2; exit 1; }
}
