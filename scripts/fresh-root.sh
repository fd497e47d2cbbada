# What the scripts that try the game on a newly installed Debian share,
# sourced by them: a minimal root bootstrapped from the machine's own mirror,
# with what chroot needs mounted into it, and taken away again. Needs root.
source "$(dirname "${BASH_SOURCE[0]}")/debian-sources.sh"

fresh_root_dir=""
fresh_root_mounts=()
# Every such root is of this Debian release.
readonly FRESH_ROOT_SUITE=bookworm

# need_root NAME: debootstrap and chroot are root's alone; a script run by
# anyone else says so and ends.
need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$1: needs root, for debootstrap and chroot" >&2
    exit 1
  fi
}

# remove_fresh_root: unmounts what make_fresh_root lent the root, and removes
# the root unless a mount still holds it.
remove_fresh_root() {
  local i
  for ((i = ${#fresh_root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${fresh_root_mounts[i]}" 2>/dev/null || umount -l "${fresh_root_mounts[i]}" || true
  done
  fresh_root_mounts=()
  [ -n "$fresh_root_dir" ] || return 0
  if ! findmnt -rn -o TARGET | grep -q "^$fresh_root_dir"; then
    rm -rf --one-file-system "$fresh_root_dir"
  fi
  fresh_root_dir=""
}

# make_fresh_root NAME SUITE LOG [MOUNT...]: bootstraps Debian SUITE
# (minbase, as debootstrap leaves it: apt's sources in one line of
# /etc/apt/sources.list) into a new folder of /var/tmp, fresh_root_dir,
# logging to LOG; mounts /proc and /dev, and each further MOUNT (such as
# /sys or /dev/shm) at the same place inside. The caller's EXIT trap calls
# remove_fresh_root.
make_fresh_root() {
  local name=$1 suite=$2 log=$3 mirror point
  shift 3
  mirror=$(debian_mirror /etc/apt "$suite")
  if [ -z "$mirror" ]; then
    echo "$name: no Debian $suite mirror in this machine's apt sources" >&2
    return 1
  fi
  fresh_root_dir=$(mktemp -d "/var/tmp/$name.XXXXXX")
  # The root folder of the new system, which its users must be able to enter.
  chmod 755 "$fresh_root_dir"
  echo "$name: bootstrapping Debian $suite (minbase) from $mirror"
  debootstrap --variant=minbase "$suite" "$fresh_root_dir" "$mirror" >"$log" 2>&1 || {
    echo "$name: debootstrap failed:" >&2
    tail -n 20 "$log" >&2
    return 1
  }
  mount -t proc proc "$fresh_root_dir/proc" && fresh_root_mounts+=("$fresh_root_dir/proc")
  for point in /dev "$@"; do
    mkdir -p "$fresh_root_dir$point"
    mount --bind "$point" "$fresh_root_dir$point" && fresh_root_mounts+=("$fresh_root_dir$point")
  done
  cp /etc/resolv.conf "$fresh_root_dir/etc/resolv.conf" 2>/dev/null || true
}
