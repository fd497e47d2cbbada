# For the tests that start the game from elsewhere: wait_title WINDOW NAME
# waits until WINDOW shows the title picture, keeping the last screenshot as
# NAME beside the log; it fails after a generous limit.
title_limit=4

wait_title() {
  local window=$1 name=$2 i
  for ((i = 0; i < 150; i++)); do
    if shot "$window" "$name" "$DATA_DIR/images/titlescreen.png" "$title_limit" >"$work/shot" 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  cat "$work/shot" >&2
  return 1
}
