# Under a tiling window manager (i3) the game's window floats at its own
# 1024 by 768, because it asks for exactly that size; and the pointer meets
# the field where it should: the blower comes to the pixel the pointer is
# on, and a right click drops a desire at the pixel clicked.
source "$(dirname "$0")/../harness/player.sh"
player_start

printf 'focus_follows_mouse no\n' >"$work/i3.conf"
i3 -c "$work/i3.conf" >"$work/i3.log" 2>&1 &
HELPER_PIDS+=($!)
wait_for "$SCREEN_WAIT" "i3 to take over the screen" i3-msg -t get_version >/dev/null

start_game "$DATA_DIR" --seed 4
game_window

size=$(wait_for "$SCREEN_WAIT" "the window at 1024x768 under i3" has_size "$window")
start_play "$window"

xdotool mousemove --window "$window" 300 500
wait_for "$SCREEN_WAIT" "the blower under the pointer at (300, 500)" blower_near "$window" followed 300 500 >/dev/null

# Above the blower's top limit, so that the desire is not hidden under it.
readonly DROP_X=512 DROP_Y=25
xdotool mousemove --window "$window" "$DROP_X" "$DROP_Y"
wait_for "$SCREEN_WAIT" "the blower at its top limit" blower_near "$window" before-drop "$DROP_X" "$BLOWER_TOP_Y" >/dev/null
xdotool click 3
dropped() {
  shot "$window" "$test_name-dropped"
  local n x y
  read -r n x y < <(colours newly desire "$SHOT_DIR/$test_name-before-drop.png" \
    "$SHOT_DIR/$test_name-dropped.png" $((DROP_X - 80)) 0 $((DROP_X + 80)) 90)
  echo "$n new desire pixels, centred on ($x, $y)"
  [ "$n" -ge 500 ] && is_true "abs($x - $DROP_X) <= 8"
}
seen=$(wait_for "$SCREEN_WAIT" "a desire where the right click was" dropped)

quit_with_escape "$window"
echo "tiling_test passed: the window is $size under i3; $seen"
