# The mouse in play, as a player uses it: the blower follows the pointer and
# stops at its limits; a left drag turns it and puts the pointer back where
# the turn began; a right click drops a desire that buggies then walk to; a
# middle click scatters the swarm over the field.
source "$(dirname "$0")/../harness/player.sh"
player_start

readonly SEED=3

# play_a_game NAME: a new game, into play.
play_a_game() {
  start_game "$DATA_DIR" --seed "$SEED"
  game_window "$1"
  start_play "$window"
}

# follow NAME POINTER_X POINTER_Y BLOWER_X BLOWER_Y: the pointer goes there
# and the blower must follow it to that spot. Prints "X Y FACING" of the
# blower as it was seen there.
follow() {
  xdotool mousemove --window "$window" "$2" "$3"
  wait_for "$SCREEN_WAIT" "the blower at ($4, $5) for the pointer at ($2, $3)" \
    scatter_and_look "$1" "$4" "$5"
}
# Left alone, the swarm would carry off every desire and end the game within
# half a minute, however slowly the test looks: a middle click before every
# look keeps the desires where they are.
scatter_and_look() {
  xdotool click 2
  blower_near "$window" "$@"
}

# The blower, in a game of its own.
play_a_game blower
follow inside 400 500 400 500 >/dev/null
# Beyond each of its limits it stops there.
follow left 15 400 "$BLOWER_LEFT_X" 400 >/dev/null
follow right 1010 400 "$BLOWER_RIGHT_X" 400 >/dev/null
follow top 300 8 300 "$BLOWER_TOP_Y" >/dev/null
follow bottom 300 760 300 "$BLOWER_BOTTOM_Y" >/dev/null
follow corner 1020 5 "$BLOWER_RIGHT_X" "$BLOWER_TOP_Y" >/dev/null

# A drag a quarter turn round the blower turns it a quarter turn, in the
# bottom-left of the field, away from where the desires lie.
readonly TURN_X=200 TURN_Y=650
seen=$(follow before-turn "$TURN_X" "$TURN_Y" "$TURN_X" "$TURN_Y")
read -r _ _ before <<<"$seen"
turn_blower "$window" 90
pointer_at "$window" "$TURN_X" "$TURN_Y" >/dev/null || fail "after the turn the pointer is at $(pointer_in "$window")"
wait_for "$SCREEN_WAIT" "the blower a quarter turn on from $before, where the turn began" \
  blower_near "$window" after-turn "$TURN_X" "$TURN_Y" "$(calc "$before + 90")" 3 >/dev/null

quit_with_escape "$window" "after the blower's tests"

play_a_game desires
# The pointer rests near the bottom-right corner, beyond the blower's reach,
# where the desire will be dropped. The blower, kept at its nearest limit,
# is turned up and to the right, so that its air blows over the corner of
# the field where few buggies come from, and never across their way there.
readonly DROP_X=970 DROP_Y=720 NEAR=100
seen=$(follow aside "$DROP_X" "$DROP_Y" "$BLOWER_RIGHT_X" "$BLOWER_BOTTOM_Y")
read -r _ _ facing <<<"$seen"
turn_blower "$window" "$(turn_by "$facing" 315)"

# The swarm gathers round its desires; one middle click and it lies all
# over the field. The click comes as soon as the swarm is no longer spread,
# long before the doughnuts can be carried off.
# scattered NAME: takes a shot and succeeds when buggies are in at least 14
# of the field's 16 cells, with at most 0.16 of them in one.
scattered() {
  shot "$window" "$test_name-$1"
  local cells share
  read -r cells share < <(colours spread "$SHOT_DIR/$test_name-$1.png")
  echo "buggies in $cells of 16 cells, at most $share in one"
  [ "$cells" -ge 14 ] && is_true "$share <= 0.16"
}
# The game is paused while a shot of it is judged, so that however long a
# busy machine takes over it the swarm carries nothing off meanwhile; once
# the swarm is seen gathered, the game stays paused until the click.
gathered() {
  press p
  ! scattered gathered && return 0
  press p
  return 1
}
wait_for "$GATHER_WAIT" "the swarm gathered round its desires" gathered >/dev/null
# Resumed for the click alone, and paused again to be looked at.
press p && xdotool click 2 && press p
scattered_seen=$(wait_for "$SCREEN_WAIT" "the swarm scattered over the field" scattered scattered)
press p

# desire_by_drop NAME TEST LIMIT: takes a shot and succeeds when the number
# of desire pixels by the drop passes [ N TEST LIMIT ]; prints it.
desire_by_drop() {
  shot "$window" "$test_name-$1"
  local n
  n=$(colours count "$SHOT_DIR/$test_name-$1.png" desire \
    $((DROP_X - NEAR)) $((DROP_Y - NEAR)) $((DROP_X + NEAR)) $((DROP_Y + NEAR)))
  echo "$n desire pixels by the drop"
  [ "$n" "$2" "$3" ]
}
# A dropped desire shows thousands of its pixels there; a blown buggy,
# red like the strawberry, a few dozen.
readonly DESIRE_SHOWN=1500 DESIRE_GONE=500

# Just scattered, no desire has a carrier: a right click drops one, a third
# of the swarm is bound to it, and the buggies walk over and carry it off.
# Nothing else ever moves a desire.
seen=$(desire_by_drop before-drop -lt "$DESIRE_GONE") || fail "before the drop: $seen"
dropped_at=$SECONDS
xdotool click 3
wait_for "$SCREEN_WAIT" "the dropped desire by the pointer" desire_by_drop dropped -ge "$DESIRE_SHOWN" >/dev/null
wait_for "$CARRY_WAIT" "the buggies to carry the dropped desire away" desire_by_drop carried -lt "$DESIRE_GONE" >/dev/null

quit_with_escape "$window" "after the desires' tests"
echo "mouse_test passed: $scattered_seen; the dropped desire carried off within $((SECONDS - dropped_at)) s"
