# Left alone, the game is lost: the buggies carry off both desires and the
# game shows "Game Over!"; a click on that end screen ends it with status 0.
source "$(dirname "$0")/lib.sh"
source "$here/player.sh"

start_game "$DATA_DIR" --seed "$UNTOUCHED_SEED"
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"
took=$(play_untouched "$window")
xdotool click 1
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "a click on Game Over! ended the game with status $status"
echo "lost_game_test passed: lost in ${took} s of play"
