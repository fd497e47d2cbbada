# M mutes the music and the voices and M brings them back, while play goes
# on; iconified under a window manager (openbox), the game pauses as P
# pauses it, and stays paused, silent and still, once shown again, until P;
# covered whole by another window, it pauses nothing and the music plays on.
# The sound is heard through SDL's disk driver.
source "$(dirname "$0")/../harness/window_manager.sh"
harness_start

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/heard.raw"

# A quarter of a second of sound, by which the mixer's buffers made before
# a key or a change of the window have played out.
quarter=$(sound_bytes 0.25)

# level_after SECONDS: the level of SECONDS of sound from a quarter of a
# second after what the disk driver has written so far.
level_after() {
  sound_level "$SDL_DISKAUDIOFILE" "$1" $(($(stat -c %s "$SDL_DISKAUDIOFILE") + quarter))
}

press() {
  xdotool windowfocus --sync "$window" key "$1"
}

start_window_manager

start_game "$DATA_DIR" --seed 12
game_window
start_play "$window"
loud=$(level_after 1)
[ "$loud" -gt "$QUIET" ] || fail "play is silent before any M (RMS $loud)"

press m
muted=$(level_after 1.5)
[ "$muted" -lt "$QUIET" ] || fail "M left the sound on (RMS $muted, $loud before)"
wait_for "$SCREEN_WAIT" "the field to move on while muted" moving "$window" muted >/dev/null
press M
unmuted=$(level_after 1)
[ "$unmuted" -gt "$QUIET" ] || fail "the second M did not bring the sound back (RMS $unmuted)"

xdotool windowminimize --sync "$window"
wait_for "$SCREEN_WAIT" "the window iconified" in_state "$window" Iconic >/dev/null
iconified=$(level_after 1.5)
[ "$iconified" -lt "$QUIET" ] || fail "iconified, the game played on (RMS $iconified)"
xdotool windowactivate "$window"
wait_for "$SCREEN_WAIT" "the window shown again" in_state "$window" Normal >/dev/null
wait_for "$SCREEN_WAIT" "the paused field drawn again" in_play "$window" "$test_name-back" >/dev/null
still="$SHOT_DIR/$test_name-back-playing.png"
back=$(level_after 1)
[ "$back" -lt "$QUIET" ] || fail "shown again, the game played on by itself (RMS $back)"
shot "$window" "$test_name-back-later" "$still" 0 >/dev/null ||
  fail "shown again, the field moved before P"
press p
wait_for "$SCREEN_WAIT" "the field to move after P" moving "$window" resumed >/dev/null
resumed=$(level_after 1)
[ "$resumed" -gt "$QUIET" ] || fail "P after the window came back brought no sound (RMS $resumed)"

# Covered whole, the game only stops drawing: the music plays on.
cover_window
covered=$(level_after 1)
[ "$covered" -gt "$QUIET" ] || fail "covered, the game fell silent (RMS $covered)"
kill "$COVER_PID"
wait_for "$SCREEN_WAIT" "frames again after the cover went" moving "$window" uncovered >/dev/null

quit_with_escape "$window" "after the window was covered"
nothing_on stderr
echo "mute_iconify_test passed: RMS $loud, $muted muted, $unmuted unmuted, $iconified iconified, $back shown again, $resumed after P, $covered covered"
