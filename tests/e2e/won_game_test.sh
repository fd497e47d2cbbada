# A player who knows the trick wins: the blower parked at its top-right
# limit and turned to face the top-right corner, then, some seconds into
# play, a desire dropped in that corner. Its carriers are blown off the field
# and the buggies bound to it are gone with them, until the swarm falls to
# the threshold and the game shows "Victory!". Escape then ends it with
# status 0.
source "$(dirname "$0")/lib.sh"
source "$here/player.sh"

# Any seed will do; a known one tells which way the blower starts.
readonly SEED=20261218
# The trick: facing the top-right corner, within two degrees.
readonly TARGET_FACING=315
readonly DROP_FROM=10 DROP_UNTIL=14

count_frames
start_game "$DATA_DIR" --seed "$SEED"
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"
start_play "$window"
began=$SECONDS

# Parked at the top-right limit, where the pointer is.
xdotool mousemove --window "$window" "$TOP_RIGHT_X" "$TOP_RIGHT_Y"
read -r _ _ seen < <(wait_for 60 "the blower at its top-right limit" \
  blower_near "$window" parked "$TOP_RIGHT_X" "$TOP_RIGHT_Y")
start=$("$START_FACING" "$SEED")
facing_near "$seen" "$start" 3 || fail "the blower faces $seen, the seed says $start"

turn_blower "$window" "$(turn_by "$start" "$TARGET_FACING")"
wait_for 30 "the blower turned to face $TARGET_FACING" \
  blower_facing "$window" turned "$TOP_RIGHT_X" "$TOP_RIGHT_Y" "$TARGET_FACING" 2 >/dev/null

# The drop is timed like a player would: by the time spent in play.
while [ $((SECONDS - began)) -lt "$DROP_FROM" ]; do sleep 0.2; done
[ $((SECONDS - began)) -le "$DROP_UNTIL" ] || fail "the drop came too late"
xdotool mousemove --window "$window" 1023 0 click 3

wait_for 400 "the game to show Victory!" ended_with "$window" won won
took=$((SECONDS - began))
quit_with_escape "$window" "on Victory!"
echo "won_game_test passed: won in ${took} s of play, $(frame_rate)"
