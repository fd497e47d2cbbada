# Every file of the game's data in turn replaced by a named pipe that nothing
# writes to, and the title picture by a link to the game's own standard input,
# an open pipe that stays silent: the game reads none of them and never
# waits on one. A pipe is as bad as a broken file: a picture draws as a white
# quad, a sound stays silent, and the game plays on without a word; the font
# ends the game with its one line and status 1.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start
export SDL_AUDIODRIVER=disk

readonly NO_FACE="FT_New_Face failed (there is probably a problem with your font file)"
white="$work/white.png"
/usr/bin/python3 "$harness/white_picture.py" "$white"

# The game's standard input: a pipe that this shell holds open for the whole
# test, as its writer, and never writes to.
mkfifo "$work/input"
exec {silent_writer}<>"$work/input"

# with_pipe WHAT ASSET HOW: the game started in a data folder with ASSET
# replaced by a named pipe (HOW is fifo) or by a link to its standard input
# (HOW is stdin); the game's standard input is the silent pipe either way.
with_pipe() {
  data_with "$2" intact
  rm "$RUN_DIR/$2"
  if [ "$3" = fifo ]; then
    mkfifo "$RUN_DIR/$2"
  else
    ln -s /proc/self/fd/0 "$RUN_DIR/$2"
  fi
  export SDL_DISKAUDIOFILE="$work/heard-${2//\//-}-$3.raw"
  start_game "$RUN_DIR" <"$work/input"
}

# plays WHAT ASSET HOW: the title shows (white in place of a title that is a
# pipe), the music is heard unless it is the pipe, and Escape ends the game
# with status 0 and no word.
plays() {
  local what=$1 asset=$2 picture=$DATA_DIR/images/titlescreen.png
  with_pipe "$@"
  game_window "$what"
  [ "$asset" != images/titlescreen.png ] || picture=$white
  wait_picture "$window" "pipe-${asset//\//-}-$3" "$picture" "$what"
  local level
  level=$(sound_level "$SDL_DISKAUDIOFILE" "$SECONDS_HEARD" 0 "$what")
  if [ "$asset" = audio/backgroundmusic.mp3 ]; then
    [ "$level" -le "$QUIET" ] || fail "$what: the music is not silent (RMS $level)"
  else
    [ "$level" -gt "$QUIET" ] || fail "$what: the music is silent (RMS $level)"
  fi
  quit_with_escape "$window" "$what"
  nothing_on stderr "$what"
  echo "$what: played, without a word"
}

# refused WHAT ASSET HOW: the font's one line, and status 1.
refused() {
  with_pipe "$@"
  expect_exit 1 "$1"
  [ "$(cat "$work/stderr")" = "$NO_FACE" ] || fail "$1: standard error is not \"$NO_FACE\""
  echo "$1: refused in one line"
}

for path in "$DATA_DIR"/images/*.png "$DATA_DIR"/audio/*.mp3 "$DATA_DIR"/fonts/*.TTF; do
  asset=${path#"$DATA_DIR"/}
  case $asset in
    fonts/*) refused "$asset a named pipe" "$asset" fifo ;;
    *) plays "$asset a named pipe" "$asset" fifo ;;
  esac
done
plays "the title a link to an open pipe" images/titlescreen.png stdin
refused "the font a link to an open pipe" fonts/PERPB.TTF stdin
echo "pipe_assets_test passed"
