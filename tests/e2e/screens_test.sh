# The game opens on the title picture and a click brings the instructions
# picture, each filling the window as its file shows it.
source "$(dirname "$0")/lib.sh"

start_game
game_window
wait_picture "$window" screens-title "$DATA_DIR/images/titlescreen.png"
xdotool mousemove --window "$window" 512 384 click 1
wait_picture "$window" screens-instructions "$DATA_DIR/images/instructions.png"

quit_with_escape "$window"
echo "screens_test passed"
