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
game_window
start_play "$window"

# Parked at the top-right limit, where the pointer is, and turned from the
# facing the seed gives it. The test looks at the blower only once the desire
# is down: on a busy machine a look takes seconds, and the drop must not
# wait for it.
xdotool mousemove --window "$window" "$BLOWER_RIGHT_X" "$BLOWER_TOP_Y"
start=$("$START_FACING" "$SEED")
turn_blower "$window" "$(turn_by "$start" "$TARGET_FACING")"

# The drop is timed like a player would: by the time spent in play, counted
# from the click into it, since seeing the first frame of play may take
# seconds on a busy machine. The corner lies beyond the blower's limit, so it
# stays parked.
poll "$DROP_UNTIL" played_for "$DROP_FROM"
dropped=$((SECONDS - PLAY_BEGAN))
[ "$dropped" -le "$DROP_UNTIL" ] || fail "the drop came too late, $dropped s into play"
xdotool mousemove --window "$window" 1023 0 click 3
wait_for "$SCREEN_WAIT" "the blower parked at its top-right limit, facing $TARGET_FACING" \
  blower_facing "$window" turned "$BLOWER_RIGHT_X" "$BLOWER_TOP_Y" "$TARGET_FACING" 2 >/dev/null

wait_for 400 "the game to show Victory!" ended_with "$window" won won
took=$((SECONDS - PLAY_BEGAN))
quit_with_escape "$window" "on Victory!"
echo "won_game_test passed: dropped ${dropped} s into play, won in ${took} s, $(frame_rate)"
