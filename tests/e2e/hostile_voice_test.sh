# Every kind of bad voice file: the music is still heard through SDL's disk
# driver, the game goes into play, where the buggies call out, and plays on
# without a word, never crashing or hanging, and costs no more memory than
# with the good file.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

# voice CLASS: a voice replaced; the music is heard, and the game goes into
# play.
voice() {
  local what="voice $1"
  start_heard "$what" audio/squibble.mp3 "$1"
  [ "$LEVEL" -gt "$QUIET" ] || fail "$what: the music is silent (RMS $LEVEL)"
  start_play "$window" "hostile-voice-$1" "$what"
  quit_within_bound "$what" "$1"
}

# Besides every class, junk early in the file, and a file of 200 MB of good
# silent frames: refused before it is decoded, it costs nothing.
make_bad audio/squibble.mp3 >/dev/null
for class in $(good_runs) $CLASSES junk big; do voice "$class"; done
echo "hostile_voice_test passed"
