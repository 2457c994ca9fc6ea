# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the end-to-end tests: a private Xvfb and the program in it.
# Sourced; sets DISPLAY, PROGRAM_PID and WINDOW, and cleans up on exit.
set -euo pipefail

PROGRAM=$1
WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
PROGRAM_PID=

cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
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

# Openbox, a light window manager that frames, places and activates windows
# as the desktops of schools do; ready once it announces itself on the root.
start_window_manager() {
  openbox --sm-disable --config-file /dev/null >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

start_program() {
  # The lessons kept for the next run go to the test's folder, not the user's.
  QT_QPA_PLATFORM=xcb LC_ALL=${LC_ALL:-de_DE.UTF-8} XDG_RUNTIME_DIR=$WORK XDG_DATA_HOME=$WORK/data \
    "$PROGRAM" "$@" 2>"$WORK/program.log" &
  PROGRAM_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -1) ||
    fail "no window appeared: $(cat "$WORK/program.log")"
  # Without a window manager a new window is not active; keys need it.
  [ -n "$WM_PID" ] || xdotool windowfocus --sync "$WINDOW"
}

# The number of pixels of one colour (#rrggbb) in a picture.
count_colour() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format "%[fx:round(mean*w*h)]" info:
}

# The outer geometry of a window, frame included: "x y width height". The
# frame's extents are in _NET_FRAME_EXTENTS (left, right, top, bottom), or
# none without a window manager.
outer_geometry() {
  local info x y w h extents l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/Width:/ {print $NF}' <<<"$info")
  h=$(awk '/Height:/ {print $NF}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Presses KEY, waits for the file dialog titled TITLE, types PATH into it and
# presses Enter; returns once the file is written (twenty seconds are only a
# limit).
save_through_dialog() {
  local key=$1 title=$2 path=$3 dialog
  xdotool key --delay 60 "$key"
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
    fail "no dialog \"$title\" after $key"
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 40 ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key --delay 60 Return
  for _ in $(seq 200); do [ -s "$path" ] && return 0; sleep 0.1; done
  fail "nothing was written to $path"
}
