# A player who knows the trick wins: the blower parked at its top-right
# limit and turned to face the top-right corner, then, some seconds into
# play, a desire dropped in that corner. Its carriers are blown off the field
# and the buggies bound to it are gone with them, until the swarm falls to
# the threshold and the game shows "Victory!". Escape then ends it with
# status 0.
source "$(dirname "$0")/../harness/player.sh"
player_start

count_frames
start_game "$DATA_DIR" --seed "$TRICK_SEED"
game_window
outcome=$(win_with_trick "$window")
read -r dropped took <<<"$outcome"
quit_with_escape "$window" "on Victory!"
echo "won_game_test passed: dropped ${dropped} s into play, won in ${took} s, $(frame_rate)"
