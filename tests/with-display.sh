# Runs a test on the X server that xvfb-fixture.sh started in DIR, with Mesa's
# software renderer; without one (while CTest only lists the tests) it runs the
# command as it is.
#   with-display.sh DIR COMMAND [ARGUMENTS]
dir=$1
shift
if [ -s "$dir/display" ]; then
  DISPLAY=$(cat "$dir/display")
  export DISPLAY LIBGL_ALWAYS_SOFTWARE=1
fi
exec "$@"
