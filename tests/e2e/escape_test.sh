# Escape ends the game with status 0 in every state: on the title, on the
# instructions, in play and on "Game Over!" ("Victory!" is the won game's).
source "$(dirname "$0")/../harness/player.sh"
player_start

for state in title instructions play lost; do
  start_game "$DATA_DIR" --seed "$UNTOUCHED_SEED"
  game_window "$state"
  case $state in
    title) wait_picture "$window" "$test_name-title" "$DATA_DIR/images/titlescreen.png" "$state" ;;
    instructions) to_instructions "$window" "$test_name" "$state" ;;
    play) start_play "$window" "$test_name" "$state" ;;
    lost) play_untouched "$window" >/dev/null ;;
  esac
  quit_with_escape "$window" "$state"
done
echo "escape_test passed"
