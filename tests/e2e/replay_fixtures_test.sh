# The recordings that every build must replay to the same digest (the
# Windows exe under Wine in scripts/test-windows, the page in scripts/test-web)
# replay to it on Linux too, and the random player still writes its game
# byte for byte: a change to the game's rules that moves the world shows
# here first, and the fixtures are recorded again (README, "Recording and
# replaying"). A game recorded under openbox is then watched in the window
# as a player would, with no window manager, under openbox and under i3:
# each window manager reports the window hidden once as it takes it in, and
# the replay must play on from there by itself; under openbox it is also
# iconified on the way, which holds it, still and leaving the processor
# alone, until it is shown again.
source "$(dirname "$0")/../harness/window_manager.sh"
source "$harness/replays.sh"
harness_start

# What a held replay may use, as a share of what it uses while playing in
# the same run.
readonly HELD_OF_PLAYING=0.25
watched=$(replay_fixture openbox-paused-iconified)

# iconify_on_the_way: iconifies the replay's window while it plays, then
# shows it again; sets held_note to the shares of a core it used playing
# and held.
iconify_on_the_way() {
  local playing held
  playing=$(work_share "$GAME_PID" "the replay playing") || exit 1
  iconify "$window"
  held=$(rest_share "$GAME_PID")
  is_true "$held < $playing * $HELD_OF_PLAYING" && [ ! -s "$work/status" ] ||
    fail "iconified, the replay ended or still used $held of a core (playing: $playing)"
  show_again "$window"
  held_note="$playing of a core playing, $held iconified"
}

# watched_to_its_digest MANAGER: the replay in the window, under that window
# manager (none, openbox or i3), must go to its end by itself, with no key
# pressed, and say that it matched, as its recording's end says.
watched_to_its_digest() {
  local manager=$1 status said wanted
  held_note=
  [ "$manager" = none ] || start_window_manager "$manager"
  start_game "$DATA_DIR" --replay "$watched"
  game_window "the replay under $manager"
  [ "$manager" != openbox ] || iconify_on_the_way
  status=$(wait_exit "$WIN_WAIT")
  [ "$status" = 0 ] || fail "under $manager, the replay ended with status $status, with no key pressed"
  said=$(cat "$work/stdout")
  wanted=$(python3 "$harness/replay_files.py" end "$watched")
  [[ $said == "$wanted "*" checks)" ]] || fail "under $manager, the replay said: $said"
  nothing_on stderr "the replay under $manager"
  [ "$manager" = none ] || stop_window_manager
  echo "watched under $manager${held_note:+ ($held_note)}: $said"
}

"$RANDOM_GAME" "$RANDOM_GAME_SEED" "$RANDOM_GAME_FRAMES" "$work/random.zrp" >/dev/null
cmp -s "$work/random.zrp" "$(replay_fixture random)" ||
  fail "random_game $RANDOM_GAME_SEED $RANDOM_GAME_FRAMES no longer writes $(replay_fixture random): the game's world moves differently"
for name in $REPLAY_FIXTURES; do
  said=$(replays_to_its_digest "Linux, without a display" "$(replay_fixture "$name")" env -u DISPLAY "$GAME_BINARY")
  echo "$name: $said"
done
for manager in none openbox i3; do
  watched_to_its_digest "$manager"
done
echo "replay_fixtures_test passed"
