# The recordings every build must replay to the digest they were recorded
# with: every file of the fixtures' folder, named after what it holds (the
# README tells how each was made). Sourcing it only defines things.
replays="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/fixtures/replays"
REPLAY_FIXTURES=$(cd "$replays" && for file in *.zrp; do echo "${file%.zrp}"; done)
readonly REPLAY_FIXTURES
# What random_game is asked for: its seed and its frames.
readonly RANDOM_GAME_SEED=25 RANDOM_GAME_FRAMES=20000

# replay_fixture NAME: the path of a fixture.
replay_fixture() { echo "$replays/$1.zrp"; }

# replays_to_its_digest WHAT FILE PROGRAM...: PROGRAM --check-replay FILE must
# say that the replay matched, with the digest and frame count of the
# recording's end; fails, saying WHAT and what it said. Prints the verdict.
replays_to_its_digest() {
  local what=$1 file=$2 said status=0 wanted
  shift 2
  # Standard output alone: Wine may add words of its own on standard error.
  "$@" --check-replay "$file" >"$work/verdict" 2>"$work/verdict-stderr" || status=$?
  said=$(tr -d '\r' <"$work/verdict")
  [ -n "$said" ] || said=$(cat "$work/verdict-stderr")
  wanted=$(python3 "$harness/replay_files.py" end "$file")
  [ "$status" = 0 ] && [[ $said == "$wanted "*" checks)" ]] ||
    fail "$what: ${file##*/} replayed with status $status, saying: ${said//$'\n'/|} (recorded: ${wanted#zavrelle: the replay matched })"
  echo "$said"
}
