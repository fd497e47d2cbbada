# P pauses the play scene and P resumes it. Paused, the field stands still
# under the word "Paused" in its middle and the sound stops (heard through
# SDL's disk driver), even when the window is taken away and shown again;
# resumed, the word goes, the field moves and the sound is back. The title
# and the instructions ignore P, and Escape still quits a paused game.
source "$(dirname "$0")/../harness/game.sh"
source "$harness/games.sh"
harness_start

# Where the word goes: the middle of the window, wider and taller than it.
readonly WORD_BOX="312 300 712 470"

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"

heard_bytes() {
  stat -c %s "$SDL_DISKAUDIOFILE"
}

# A quarter of a second of sound, by which the pause or the resume has
# surely reached the disk driver.
quarter=$(sound_bytes 0.25)

# word NAME: "COUNT LEFT TOP RIGHT BOTTOM" of the white text in the middle.
word() {
  shot "$window" "$test_name-$1"
  # shellcheck disable=SC2086 # the box is four numbers
  colours lit "$SHOT_DIR/$test_name-$1.png" $WORD_BOX
}

# shows_paused NAME: succeeds once the word stands, centred, in the middle.
shows_paused() {
  local count left top right bottom
  read -r count left top right bottom < <(word "$1")
  echo "$count white pixels in the middle, from x $left to $right, y $top to $bottom"
  [ "$count" -gt 1000 ] && [ $(((left + right) / 2 - 512)) -ge -8 ] &&
    [ $(((left + right) / 2 - 512)) -le 8 ] && [ $(((top + bottom) / 2 - 384)) -ge -20 ] &&
    [ $(((top + bottom) / 2 - 384)) -le 20 ]
}

# no_word NAME: succeeds while the middle shows no text.
no_word() {
  local count
  read -r count _ < <(word "$1")
  echo "$count white pixels in the middle"
  [ "$count" -lt 100 ]
}

start_game "$DATA_DIR" --seed "$PAUSE_SEED"
game_window

# Ignored on the title and the instructions: play that follows them moves.
wait_picture "$window" "$test_name-title" "$DATA_DIR/images/titlescreen.png"
press p
wait_picture "$window" "$test_name-title-p" "$DATA_DIR/images/titlescreen.png"
xdotool mousemove --window "$window" 512 600 click 1
wait_picture "$window" "$test_name-instructions" "$DATA_DIR/images/instructions.png"
press P
wait_picture "$window" "$test_name-instructions-p" "$DATA_DIR/images/instructions.png"
xdotool click 1
wait_for "$SCREEN_WAIT" "the status text of play" in_play "$window" "$test_name" >/dev/null
wait_for "$SCREEN_WAIT" "the field to move in play" differs "$window" "$test_name-moving" "$SHOT_DIR/$test_name-playing.png"
no_word playing-unpaused >/dev/null || fail "text in the middle before any pause: $(word playing-unpaused)"

press p
seen=$(wait_for "$SCREEN_WAIT" '"Paused" in the middle' shows_paused paused)
paused_at=$(heard_bytes)
still="$SHOT_DIR/$test_name-paused.png"
# The pointer moves the blower in play, never while paused.
xdotool mousemove --window "$window" 200 200
quiet=$(sound_level "$SDL_DISKAUDIOFILE" 1.5 $((paused_at + quarter)))
shot "$window" "$test_name-paused-later" "$still" 0 >/dev/null ||
  fail "the field moved while paused ($(shot "$window" "$test_name-paused-later" "$still" 0 2>&1))"
[ "$quiet" -lt "$QUIET" ] || fail "the sound went on while paused (RMS $quiet)"

# Taken away and shown again, the window is drawn again as it was, still paused.
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_for "$SCREEN_WAIT" "the paused field drawn again after the window came back" \
  shot "$window" "$test_name-paused-again" "$still" 0 >/dev/null
back_at=$(heard_bytes)
again=$(sound_level "$SDL_DISKAUDIOFILE" 1 "$back_at")
[ "$again" -lt "$QUIET" ] || fail "the sound came back with the window while paused (RMS $again)"

press P
resumed_at=$(heard_bytes)
wait_for "$SCREEN_WAIT" '"Paused" to go' no_word resumed >/dev/null
wait_for "$SCREEN_WAIT" "the field to move again" differs "$window" "$test_name-resumed-moving" "$still"
loud=$(sound_level "$SDL_DISKAUDIOFILE" 1.5 $((resumed_at + quarter)))
[ "$loud" -gt "$QUIET" ] || fail "no sound after resuming (RMS $loud)"

press p
wait_for "$SCREEN_WAIT" '"Paused" a second time' shows_paused paused-twice >/dev/null
quit_with_escape "$window" "while paused"
nothing_on stderr
echo "pause_test passed: $seen; RMS $quiet paused, $again paused after the window came back, $loud resumed"
