# The mouse in play, as a player uses it: the blower follows the pointer and
# stops at its limits; a left drag turns it and puts the pointer back where
# the turn began; a right click drops a desire that buggies then walk to; a
# middle click scatters the swarm over the field.
source "$(dirname "$0")/lib.sh"
source "$here/player.sh"

readonly SEED=3

# play_a_game NAME: a new game, into play.
play_a_game() {
  start_game "$DATA_DIR" --seed "$SEED"
  window=$(wait_window) || fail "$1: no window titled Zavrelle"
  [ -n "$window" ] || fail "$1: no window titled Zavrelle"
  start_play "$window"
}

# follow NAME POINTER_X POINTER_Y BLOWER_X BLOWER_Y: the pointer goes there
# and the blower must follow it to that spot. Left alone, the swarm would
# carry off every desire and end the game within half a minute: a middle
# click at each step keeps the desires where they are.
follow() {
  xdotool mousemove --window "$window" "$2" "$3" click 2
  wait_for 60 "the blower at ($4, $5) for the pointer at ($2, $3)" \
    blower_near "$window" "$1" "$4" "$5" >/dev/null
}

# The blower, in a game of its own: the swarm has no time to carry anything
# off.
play_a_game blower
follow inside 400 500 400 500
# Beyond each of its limits, x -40 to 40 and y 10 to 65, it stops there.
follow left 15 400 102 400
follow right 1010 400 922 400
follow top 300 8 300 102
follow bottom 300 760 300 666
follow corner 1020 5 "$TOP_RIGHT_X" "$TOP_RIGHT_Y"

# A drag a quarter turn round the blower turns it a quarter turn.
follow before-turn 400 500 400 500
read -r _ _ before < <(blower_near "$window" before-turn 400 500)
turn_blower "$window" 90
pointer_at "$window" 400 500 >/dev/null || fail "after the turn the pointer is at $(pointer_in "$window")"
wait_for 30 "the blower a quarter turn on from $before, where the turn began" \
  blower_facing "$window" after-turn 400 500 "$(calc "$before + 90")" 3 >/dev/null

quit_with_escape "$window" "after the blower's tests"

play_a_game desires
# A desire dropped in the bottom-right corner, beyond the blower's reach,
# with the blower turned to blow away from it: a third of the swarm is bound
# to it, and walks over.
readonly DROP_X=1000 DROP_Y=740 NEAR=100
follow aside "$DROP_X" "$DROP_Y" 922 666
read -r _ _ facing < <(blower_near "$window" aside 922 666)
turn_blower "$window" "$(turn_by "$facing" 135)"
shot "$window" "$test_name-before-drop"
before=$(colours count "$SHOT_DIR/$test_name-before-drop.png" buggy \
  $((DROP_X - NEAR)) $((DROP_Y - NEAR)) $((DROP_X + NEAR)) $((DROP_Y + NEAR)))
xdotool click 3
gathered() {
  shot "$window" "$test_name-gathered"
  local n
  n=$(colours count "$SHOT_DIR/$test_name-gathered.png" buggy \
    $((DROP_X - NEAR)) $((DROP_Y - NEAR)) $((DROP_X + NEAR)) $((DROP_Y + NEAR)))
  echo "$n buggy pixels by the drop, $before before it"
  [ "$n" -ge 400 ] && [ "$n" -ge $((4 * before)) ]
}
gathered_seen=$(wait_for 60 "buggies to gather at the dropped desire" gathered)

# The swarm is gathered round its desires; one middle click and it lies
# all over the field.
clustered() {
  shot "$window" "$test_name-clustered"
  local cells share
  read -r cells share < <(colours spread "$SHOT_DIR/$test_name-clustered.png")
  echo "buggies in $cells cells, at most $share in one"
  [ "$(calc "int($share >= 0.2)")" = 1 ]
}
wait_for 60 "the swarm gathered round its desires" clustered >/dev/null
xdotool click 2
scattered() {
  shot "$window" "$test_name-scattered"
  local cells share
  read -r cells share < <(colours spread "$SHOT_DIR/$test_name-scattered.png")
  echo "buggies in $cells of 16 cells, at most $share in one"
  [ "$cells" -ge 14 ] && [ "$(calc "int($share <= 0.16)")" = 1 ]
}
scattered_seen=$(wait_for 30 "the swarm scattered over the field" scattered)

quit_with_escape "$window" "after the desires' tests"
echo "mouse_test passed: $gathered_seen; scattered: $scattered_seen"
