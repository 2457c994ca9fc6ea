# Shared by the end-to-end tests: a private Xvfb and the program in it.
# Sourced; sets DISPLAY, PROGRAM_PID and WINDOW, and cleans up on exit.
set -euo pipefail

PROGRAM=$1
WORK=$(mktemp -d)
XVFB_PID=
PROGRAM_PID=

cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb() {
  # Xvfb writes its display number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=:$(cat "$WORK/display")
}

start_program() {
  QT_QPA_PLATFORM=xcb LC_ALL=${LC_ALL:-de_DE.UTF-8} XDG_RUNTIME_DIR=$WORK "$PROGRAM" 2>"$WORK/program.log" &
  PROGRAM_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -1) ||
    fail "no window appeared: $(cat "$WORK/program.log")"
  # Without a window manager a new window is not active; keys need it.
  xdotool windowfocus --sync "$WINDOW"
}

# The number of pixels of one colour (#rrggbb) in a picture.
count_colour() {
  convert "$1" -depth 8 txt:- | grep -ci "$2" || true
}
