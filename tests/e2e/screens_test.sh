# The game opens on the title picture and a click brings the instructions
# picture, each filling the window as its file shows it.
source "$(dirname "$0")/../harness/game.sh"
harness_start

start_game
game_window
to_instructions "$window"

quit_with_escape "$window"
echo "screens_test passed"
