# What SDL's disk driver wrote: shared by the tests that listen to the game.
# The driver writes 16-bit stereo at the game's output rate.
readonly RATE=44100
readonly FRAME_BYTES=4

# level FILE SECONDS: the RMS of the first SECONDS of 16-bit stereo, in
# steps of 1/32768 of full scale.
level() {
  head -c $((RATE * FRAME_BYTES * $2)) "$1" | od -An -v -t d2 -w2 |
    awk '{ s += $1 * $1; n++ } END { printf "%d\n", n ? sqrt(s / n) : 0 }'
}

# wait_heard FILE SECONDS: waits until the driver has written that much.
wait_heard() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -f "$1" ] && [ "$(stat -c %s "$1")" -ge $((RATE * FRAME_BYTES * $2)) ] && return 0
    sleep 0.1
  done
  return 1
}
