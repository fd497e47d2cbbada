# The real game is heard from its first seconds, through SDL's disk driver;
# the sound neither keeps Escape nor SIGTERM from ending it, and without a
# device the game runs on in silence and says nothing.
source "$(dirname "$0")/../harness/game.sh"
harness_start

readonly SECONDS_HEARD=3

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"
start_game
game_window
heard=$(sound_level "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD")
[ "$heard" -gt "$QUIET" ] || fail "the first ${SECONDS_HEARD} s are silent (RMS $heard)"
quit_with_escape "$window" "while sounding"
nothing_on stderr "while sounding"

rm -f "$SDL_DISKAUDIOFILE"
start_game
game_window "the second start"
wait_sound "$SDL_DISKAUDIOFILE" 1 0 "the second start"
kill -TERM "$GAME_PID"
expect_exit 143 "SIGTERM"

# A device that is not there.
export SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
start_game
game_window "without a sound device"
# The sound is set up before the first frame: by the title, it has failed.
wait_picture "$window" sound-title "$DATA_DIR/images/titlescreen.png" "without a sound device"
quit_with_escape "$window" "without a sound device"
nothing_on stderr "without a sound device"
echo "sound_test passed"
