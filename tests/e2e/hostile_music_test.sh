# Every kind of bad music file, heard through SDL's disk driver: music that
# cannot be read leaves the game silent, a cut or damaged one still plays
# what it holds, and the game runs on without a word, never crashing or
# hanging, and costs no more memory than with the good file.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

# music CLASS EXPECTED: the music replaced; EXPECTED is loud or silent. The
# intact ones come first and set the memory bound.
music() {
  local what="music $1"
  start_heard "$what" audio/backgroundmusic.mp3 "$1"
  if [ "$2" = loud ]; then
    [ "$LEVEL" -gt "$QUIET" ] || fail "$what: silent (RMS $LEVEL)"
  else
    [ "$LEVEL" -le "$QUIET" ] || fail "$what: not silent (RMS $LEVEL)"
  fi
  quit_within_bound "$what (RMS $LEVEL)" "$1"
}

make_bad audio/backgroundmusic.mp3 >/dev/null
for class in $(good_runs); do music "$class" loud; done
# The first second of a cut or damaged file is still whole. Junk that play
# reaches in its first second is skipped without a word, and 200 MB of music
# streams as the real file does.
for class in truncated damaged junk big; do music "$class" loud; done
for class in missing directory empty garbage huge; do music "$class" silent; done
echo "hostile_music_test passed"
