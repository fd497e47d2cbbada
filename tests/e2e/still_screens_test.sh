# The title and the instructions stand still: the game draws each once and
# then leaves the processor alone while it waits for the click, next to play
# in the same run, which keeps drawing. The still picture is drawn again when
# the window needs it: uncovered (an expose) or resized.
source "$(dirname "$0")/../harness/game.sh"
harness_start

# What a still screen may use, as a share of what play uses in the same run:
# the music's decoding and little else.
readonly STILL_OF_PLAY=0.1
start_game "$DATA_DIR" --seed 3
game_window
wait_picture "$window" "$test_name-title" "$DATA_DIR/images/titlescreen.png"
title=$(rest_share "$GAME_PID")

# Covered and uncovered: the X server keeps nothing of a covered window, so
# only a new frame shows the title where the cover was.
xmessage -geometry 1024x768+0+0 -name cover "the game is behind this" &
cover=$!
HELPER_PIDS+=($cover)
wait_for "$WINDOW_WAIT" "a window over the game" xdotool search --onlyvisible --classname '^cover$' >/dev/null
kill "$cover"
wait_picture "$window" "$test_name-uncovered" "$DATA_DIR/images/titlescreen.png" "uncovered"

# Resized: the game asks its own size back and draws the title at it.
xdotool windowsize "$window" 800 600
wait_for "$SCREEN_WAIT" "the window its own size again" has_size "$window" >/dev/null
wait_picture "$window" "$test_name-resized" "$DATA_DIR/images/titlescreen.png" "resized"

xdotool mousemove --window "$window" 512 384 click 1
wait_picture "$window" "$test_name-instructions" "$DATA_DIR/images/instructions.png"
instructions=$(rest_share "$GAME_PID")

xdotool click 1
wait_for "$SCREEN_WAIT" "the status text of play" in_play "$window" "$test_name" >/dev/null
play=$(work_share "$GAME_PID" "play") || exit 1

limit=$(calc "$play * $STILL_OF_PLAY")
is_true "$title < $limit" || fail "the title used $title of a core (play: $play)"
is_true "$instructions < $limit" || fail "the instructions used $instructions of a core (play: $play)"

quit_with_escape "$window"
echo "still_screens_test passed: $title of a core on the title, $instructions on the instructions, $play in play"
