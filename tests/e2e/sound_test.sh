# The real game is heard from its first seconds, through SDL's disk driver;
# the sound neither keeps Escape nor SIGTERM from ending it, and without a
# device the game runs on in silence and says nothing.
source "$(dirname "$0")/lib.sh"

readonly RATE=44100
readonly FRAME_BYTES=4
readonly SECONDS_HEARD=3

# level FILE SECONDS: the RMS of the first SECONDS of 16-bit stereo, in
# steps of 1/32768 of full scale.
level() {
  head -c $((RATE * FRAME_BYTES * $2)) "$1" | od -An -v -t d2 -w2 |
    awk '{ s += $1 * $1; n++ } END { printf "%d\n", n ? sqrt(s / n) : 0 }'
}

# wait_heard FILE SECONDS: waits, for up to a minute, until the driver has
# written that much.
wait_heard() {
  poll 60 holds_bytes "$1" $((RATE * FRAME_BYTES * $2))
}

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"
start_game
window=$(wait_window) || fail "no window titled Zavrelle"
[ -n "$window" ] || fail "no window titled Zavrelle"
wait_heard "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD" || fail "the disk driver wrote no ${SECONDS_HEARD} s of sound"
heard=$(level "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD")
# About -50 dB below full scale: anything quieter is silence.
[ "$heard" -gt 100 ] || fail "the first ${SECONDS_HEARD} s are silent (RMS $heard)"
quit_with_escape "$window" "while sounding"
[ -s "$work/stderr" ] && fail "the game wrote on standard error"

rm -f "$SDL_DISKAUDIOFILE"
start_game
window=$(wait_window) || fail "no window on the second start"
wait_heard "$SDL_DISKAUDIOFILE" 1 || fail "no sound on the second start"
kill -TERM "$GAME_PID"
status=$(wait_exit 30)
[ "$status" = 143 ] || fail "SIGTERM left the game with status $status"

# A device that is not there.
export SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
start_game
window=$(wait_window) || fail "no window without a sound device"
# The sound is set up before the first frame: by the title, it has failed.
wait_picture "$window" sound-title "$DATA_DIR/images/titlescreen.png"
quit_with_escape "$window" "without a sound device"
[ -s "$work/stderr" ] && fail "without a sound device the game wrote on standard error"
echo "sound_test passed"
