# Left alone, the game is lost: the buggies carry off both desires and the
# game shows "Game Over!"; a click on that end screen ends it with status 0.
source "$(dirname "$0")/../harness/player.sh"
player_start

start_game "$DATA_DIR" --seed "$UNTOUCHED_SEED"
game_window
took=$(play_untouched "$window")
xdotool click 1
expect_exit 0 "a click on Game Over!"
echo "lost_game_test passed: lost in ${took} s of play"
