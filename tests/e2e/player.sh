# What the tests that play the game share, sourced after lib.sh: where the
# field's places are in window pixels, how to find the blower on screen, how
# to turn it as a player does, and how fast the game drew.

# Where the blower stands at each of its limits, in window pixels, and how
# far the game lifts the pointer when a turn begins, as the game's own code
# works them out: BLOWER_LEFT_X, BLOWER_RIGHT_X, BLOWER_TOP_Y, BLOWER_BOTTOM_Y
# and GRAB_LIFT.
field_limits=$("$FIELD_PIXELS" limits) || fail "field_pixels gave no limits"
readonly $field_limits
# How near the blower's picture must be to where it should be, and how far
# round that spot it is looked for: a busy machine looks at a whole
# screenshot slowly, while the game goes on in real time.
readonly BLOWER_SLACK=6 BLOWER_SEARCH=150
# How far from the blower the pointer goes round it while turning.
readonly TURN_RADIUS=80

calc() { python3 -c "import math; print($1)"; }

# blower_near WINDOW NAME X Y: takes a shot and prints "X Y FACING" of the
# blower in it; succeeds when it stands within BLOWER_SLACK pixels of (X, Y).
blower_near() {
  shot "$1" "$test_name-$2"
  local found
  found=$(colours blower "$SHOT_DIR/$test_name-$2.png" $(($3 - BLOWER_SEARCH)) $(($4 - BLOWER_SEARCH)) \
    $(($3 + BLOWER_SEARCH)) $(($4 + BLOWER_SEARCH)))
  echo "$found"
  [ "$found" != none ] || return 1
  local bx by
  read -r bx by _ <<<"$found"
  [ "$(calc "int(math.hypot($bx - $3, $by - $4) <= $BLOWER_SLACK)")" = 1 ]
}

# blower_facing WINDOW NAME X Y FACING DEGREES: like blower_near, and the
# blower must also face FACING, give or take DEGREES.
blower_facing() {
  local found
  found=$(blower_near "$1" "$2" "$3" "$4") || { echo "$found"; return 1; }
  echo "$found"
  local facing
  read -r _ _ facing <<<"$found"
  facing_near "$facing" "$5" "$6"
}

# facing_near A B DEGREES: succeeds when the two facings differ by no more.
facing_near() {
  [ "$(calc "int(abs(($1 - $2 + 180) % 360 - 180) <= $3)")" = 1 ]
}

# turn_by FROM TO: the shortest turn from one facing to another, in degrees.
turn_by() { calc "round(($2 - $1 + 180) % 360 - 180, 3)"; }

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

# ended_with WINDOW NAME ENDING: takes a shot and succeeds when the play scene
# shows that end text ("won" or "lost"); prints what it shows.
ended_with() {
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

# A game left alone is mostly lost, now and then won, and may even never end,
# with buggies resting at the corners of the cone, where its push is nothing.
# With this seed the blower starts at the bottom of the field facing down,
# its cone off the field, and the buggies always win.
readonly UNTOUCHED_SEED=6

# play_untouched WINDOW: from the title into play, then leaves the game alone
# until the buggies have carried off every desire and it shows "Game Over!";
# prints how many seconds of play that took.
play_untouched() {
  start_play "$1"
  local began=$SECONDS
  wait_for 600 "the untouched game to show Game Over!" ended_with "$1" lost lost >/dev/null
  echo $((SECONDS - began))
}
