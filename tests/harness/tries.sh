# Many tries of one thing that goes wrong only now and then, a few side by
# side, for the tests that take the X server away from the game. Sourced
# after game.sh, whose work folder and fail it uses.

# run_tries TRIES AT_ONCE TRY: runs TRY N, a shell function, for N from 1 to
# TRIES, AT_ONCE at a time, each in a subshell of its own. A try prints
# nothing when the game did as it should, and otherwise says what it did,
# with the words "still running" when the game hung; with any such try, the
# test fails, with what each said.
run_tries() {
  local tries=$1 at_once=$2 try=$3 first n hangs=0
  local -a running faults=()
  for ((first = 1; first <= tries; first += at_once)); do
    running=()
    for ((n = first; n < first + at_once && n <= tries; n++)); do
      # The shell's own word on the X server a try ended stays out of the log.
      ("$try" "$n" >"$work/result-$n" 2>"$work/shell-$n") &
      running+=($!)
    done
    wait "${running[@]}" || true
    for ((n = first; n < first + at_once && n <= tries; n++)); do
      [ -s "$work/result-$n" ] || continue
      faults+=("$(cat "$work/result-$n")")
      if grep -q 'still running' "$work/result-$n"; then
        hangs=$((hangs + 1))
      fi
    done
  done
  if [ ${#faults[@]} -gt 0 ]; then
    printf '%s\n' "${faults[@]}" >&2
    fail "${#faults[@]} of $tries tries went wrong, $hangs of them hung"
  fi
}
