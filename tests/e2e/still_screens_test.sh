# The title and the instructions stand still: the game draws each once and
# then leaves the processor alone while it waits for the click, next to play
# in the same run, which keeps drawing. The still picture is drawn again when
# the window needs it: uncovered (an expose) or resized.
source "$(dirname "$0")/../harness/game.sh"
harness_start

# What a still screen may use, as a share of what play uses in the same run:
# the music's decoding and little else.
readonly STILL_OF_PLAY=0.1
# Play draws all the while, even on a busy machine; less means that the
# measurement missed the game.
readonly PLAY_FLOOR=0.2
# How long each measurement looks at the game's processor time.
readonly MEASURE_SECONDS=3

# used PID SECONDS: the share of one core that PID used over SECONDS, from
# its threads' user and system time; a measurement over a span of time, not
# a wait for something to happen.
used() {
  python3 - "$1" "$2" <<'EOF'
import os, sys, time
def seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
before, began = seconds(sys.argv[1]), time.monotonic()
time.sleep(float(sys.argv[2]))
print(f"{(seconds(sys.argv[1]) - before) / (time.monotonic() - began):.3f}")
EOF
}

# below SHARE LIMIT: succeeds when SHARE is under LIMIT.
below() { [ "$(python3 -c "print(int($1 < $2))")" = 1 ]; }

start_game "$DATA_DIR" --seed 3
game_window
wait_picture "$window" "$test_name-title" "$DATA_DIR/images/titlescreen.png"
title=$(used "$GAME_PID" "$MEASURE_SECONDS")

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
instructions=$(used "$GAME_PID" "$MEASURE_SECONDS")

xdotool click 1
wait_for "$SCREEN_WAIT" "the status text of play" in_play "$window" "$test_name" >/dev/null
play=$(used "$GAME_PID" "$MEASURE_SECONDS")

below "$PLAY_FLOOR" "$play" || fail "the game used only $play of a core in play"
limit=$(python3 -c "print($play * $STILL_OF_PLAY)")
below "$title" "$limit" || fail "the title used $title of a core (play: $play)"
below "$instructions" "$limit" || fail "the instructions used $instructions of a core (play: $play)"

quit_with_escape "$window"
echo "still_screens_test passed: $title of a core on the title, $instructions on the instructions, $play in play"
