# Every kind of bad picture, as the title screen and as a sprite: a screen
# that cannot be read is drawn as a plain white quad, a sprite likewise, and
# the game plays on without a word, never crashing or hanging, and costs no
# more memory than with the good picture.
source "$(dirname "$0")/../harness/hostile.sh"
harness_start

white="$work/white.png"
/usr/bin/python3 "$harness/white_picture.py" "$white"

# title CLASS: the title screen replaced; it shows as a white quad. The
# intact ones come first and set the memory bound.
title() {
  local what="title $1"
  data_with images/titlescreen.png "$1"
  start_watched
  game_window "$what"
  local picture=$white
  [ "$1" = intact ] && picture="$DATA_DIR/images/titlescreen.png"
  wait_picture "$window" "hostile-title-$1" "$picture" "$what"
  quit_within_bound "$what" "$1"
}

# sprite CLASS: the blower replaced; the title shows as ever and a click
# through the instructions starts the game, which plays. The intact ones
# come first and set the memory bound.
sprite() {
  local what="blower $1"
  data_with images/blower.png "$1"
  start_watched
  game_window "$what"
  start_play "$window" "hostile-blower-$1" "$what"
  quit_within_bound "$what" "$1"
}

extra=$(make_bad images/titlescreen.png)
for class in $(good_runs) $CLASSES $extra; do title "$class"; done
extra=$(make_bad images/blower.png)
for class in $(good_runs) $CLASSES $extra; do sprite "$class"; done
echo "hostile_pictures_test passed"
