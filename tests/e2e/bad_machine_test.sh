# A machine with no sound: without any device, with a device, a sound
# server or a driver that is not there, the game starts, plays and quits on
# Escape without a word. And under strace it opens no network socket,
# writes no file of its own and keeps its standard error for whoever needs it.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

# An ALSA set-up that names no device at all, and no sound server to find.
: >"$work/no-alsa.conf"
mkdir -p "$work/no-runtime"
no_device=(-u SDL_AUDIODRIVER -u AUDIODEV "ALSA_CONFIG_PATH=$work/no-alsa.conf"
  "XDG_RUNTIME_DIR=$work/no-runtime" "PULSE_SERVER=unix:$work/no-runtime/pulse")

# plays_with WHAT ENV...: the game, with ENV as env(1) takes it, plays.
plays_with() {
  local what=$1
  shift
  start_under env "$@" --
  game_window "$what"
  start_play "$window" "bad-machine-${what// /-}" "$what"
  quit_with_escape "$window" "$what"
  nothing_on stderr "$what"
  echo "$what: plays"
}

plays_with "no sound device" "${no_device[@]}"
plays_with "a device that is not there" SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
plays_with "a sound server that is not there" SDL_AUDIODRIVER=pulseaudio \
  "PULSE_SERVER=unix:$work/no-runtime/pulse"
plays_with "a driver that does not exist" SDL_AUDIODRIVER=no-such-driver

# The whole game, from start-up through play to Escape, traced.
traced="execve,clone,clone3,fork,vfork,socket,open,openat,creat,mkdir,mkdirat,rename,renameat"
traced+=",renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate,dup2,dup3"
plays_with "traced" "${no_device[@]}" strace -f -qq -e trace="$traced" -o "$work/trace"
faults=$(python3 "$harness/trace_check.py" "$work/trace")
[ -z "$faults" ] || fail "under strace: $faults"
echo "bad_machine_test passed"
