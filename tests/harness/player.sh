# The scripted player: where the field's places are in window pixels, how to
# find the blower on screen, how to turn it as a player does, the two ways a
# game ends, and how fast the game drew. Sourcing it sources game.sh and,
# like it, only defines things; FIELD_PIXELS and START_FACING come from the
# environment.
source "$(dirname "${BASH_SOURCE[0]}")/game.sh"
source "$harness/games.sh"

# player_start: harness_start, and where the blower stands at each of its
# limits, in window pixels, and how far the game lifts the pointer when a
# turn begins, as the game's own code works them out: BLOWER_LEFT_X,
# BLOWER_RIGHT_X, BLOWER_TOP_Y, BLOWER_BOTTOM_Y and GRAB_LIFT.
player_start() {
  harness_start
  local limits
  limits=$("$FIELD_PIXELS" limits) || fail "field_pixels gave no limits"
  # shellcheck disable=SC2163 # each word is one NAME=VALUE
  readonly $limits
}
# How far from the blower the pointer goes round it while turning.
readonly TURN_RADIUS=80

# blower_near WINDOW NAME X Y [FACING DEGREES]: takes a shot and prints
# "X Y FACING" of the blower in it; succeeds when it stands at (X, Y), and
# faces FACING give or take DEGREES when they are given.
blower_near() {
  shot "$1" "$test_name-$2"
  colours blower-near "$SHOT_DIR/$test_name-$2.png" "${@:3}"
}

# turn_by FROM TO: the shortest turn from one facing to another, in degrees.
turn_by() { colours turn-by "$1" "$2"; }

# pointer_in WINDOW: prints the pointer's position in the window's pixels.
pointer_in() {
  local X Y WINDOW SCREEN
  eval "$(xdotool getmouselocation --shell)"
  local px=$X py=$Y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((px - X)) $((py - Y))"
}

# pointer_at WINDOW X Y: succeeds when the pointer is at that window pixel.
pointer_at() {
  local at
  at=$(pointer_in "$1")
  echo "$at"
  [ "$at" = "$2 $3" ]
}

# turn_blower WINDOW DEGREES: with the pointer resting on the blower, turns
# it counter-clockwise by DEGREES with a left drag, the way a player does:
# press, go round the blower, release. The game lifts the pointer when the
# turn begins and puts it back when it ends; each step waits for that, so
# that no motion of the drag is undone by the game's own.
turn_blower() {
  local window=$1 degrees=$2 x y
  read -r x y < <(pointer_in "$window")
  # Where the pointer goes, worked out before the press, so that the drag
  # takes no longer than the game's own answers.
  local to_x to_y
  read -r to_x to_y < <("$FIELD_PIXELS" turn "$x" "$y" "$degrees" "$TURN_RADIUS")
  xdotool mousedown 1
  wait_for "$SCREEN_WAIT" "the pointer lifted as the turn begins" pointer_at "$window" "$x" "$((y - GRAB_LIFT))" >/dev/null
  xdotool mousemove --window "$window" "$to_x" "$to_y"
  wait_for "$SCREEN_WAIT" "the pointer to go round the blower" pointer_at "$window" "$to_x" "$to_y" >/dev/null
  xdotool mouseup 1
  wait_for "$SCREEN_WAIT" "the pointer put back where the turn began" pointer_at "$window" "$x" "$y" >/dev/null
}

# played_for SECONDS: succeeds once play has lasted that long, counted from
# the click into it.
played_for() {
  [ $((SECONDS - PLAY_BEGAN)) -ge "$1" ]
}

# shows_ending WINDOW NAME ENDING: takes a shot and succeeds when the play
# scene shows that end text ("won" or "lost"); prints what it shows.
shows_ending() {
  shot "$1" "$test_name-$2"
  local seen
  seen=$(colours ending "$SHOT_DIR/$test_name-$2.png")
  echo "$seen"
  [ "$seen" = "$3" ]
}

# count_frames: before start_game, has the software renderer note the frame
# rate every half second, without drawing it; frame_rate prints the median.
count_frames() {
  mkdir -p "$work/hud"
  export GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.5 GALLIUM_HUD_DUMP_DIR="$work/hud"
}
frame_rate() {
  local file="$work/hud/fps"
  if [ ! -s "$file" ]; then
    echo "no frame rate noted"
    return 0
  fi
  sort -n "$file" | awk '{ v[NR] = $1 } END { printf "%.0f frames per second (median of %d)\n", v[int((NR + 1) / 2)], NR }'
}

# play_untouched WINDOW: in a game started with UNTOUCHED_SEED, from the title
# into play, then leaves the game alone
# until the buggies have carried off every desire and it shows "Game Over!";
# prints how many seconds of play that took.
play_untouched() {
  start_play "$1"
  local began=$SECONDS
  wait_for "$LOSE_WAIT" "the untouched game to show Game Over!" shows_ending "$1" lost lost >/dev/null
  echo $((SECONDS - began))
}

# How near the trick's facing the blower must be, in degrees.
readonly TRICK_SLACK=2

# win_with_trick WINDOW: in a game started with TRICK_SEED, from the title
# into play and on to "Victory!" with the trick (games.sh); prints "DROPPED
# TOOK": how many seconds into play the desire went down, and when the game
# was won.
win_with_trick() {
  local window=$1
  start_play "$window"
  # Parked at the top-right limit, where the pointer is, and turned from the
  # facing the seed gives it. The blower is looked at only once the desire
  # is down: on a busy machine a look takes seconds, and the drop must not
  # wait for it.
  xdotool mousemove --window "$window" "$BLOWER_RIGHT_X" "$BLOWER_TOP_Y"
  turn_blower "$window" "$(turn_by "$("$START_FACING" "$TRICK_SEED")" "$TRICK_FACING")"
  # The drop is timed like a player would: by the time spent in play, counted
  # from the click into it, since seeing the first frame of play may take
  # seconds on a busy machine. The corner lies beyond the blower's limit, so
  # it stays parked.
  poll "$DROP_UNTIL" played_for "$DROP_FROM"
  local dropped=$((SECONDS - PLAY_BEGAN))
  [ "$dropped" -le "$DROP_UNTIL" ] || fail "the drop came too late, $dropped s into play"
  xdotool mousemove --window "$window" 1023 0 click 3
  wait_for "$SCREEN_WAIT" "the blower parked at its top-right limit, facing $TRICK_FACING" \
    blower_near "$window" turned "$BLOWER_RIGHT_X" "$BLOWER_TOP_Y" "$TRICK_FACING" "$TRICK_SLACK" >/dev/null
  wait_for "$WIN_WAIT" "the game to show Victory!" shows_ending "$window" won won >/dev/null
  echo "$dropped $((SECONDS - PLAY_BEGAN))"
}
