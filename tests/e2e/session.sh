#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A student's session with the real program, through the keyboard and the
# menu bar: "xy Pyramide", take the start values, draw points and edges,
# rotate about z. The picture must then hold the blue pyramid and its teal
# image.
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/menu_keys.sh"
start_xvfb
start_program

# Takes pictures of the window into $WORK/NAME.png until the check holds;
# twenty seconds are only a limit.
await_picture() {
  local name=$1
  shift
  for _ in $(seq 300); do
    import -window "$WINDOW" "$WORK/$name.png"
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
edges_drawn() {
  blue=$(count_colour "$WORK/session.png" "#0000FF")
  teal=$(count_colour "$WORK/session.png" "#008080")
  [ "$blue" -gt 300 ] && [ "$teal" -gt 300 ]
}

import -window "$WINDOW" "$WORK/before.png"
letters=$(count_colour "$WORK/before.png" "#008080") # the letter G in the grids
pyramid_lesson
await_picture session edges_drawn ||
  fail "the pyramid's blue edges ($blue pixels) or the rotated image's teal edges ($teal) are missing"
echo "blue pixels $blue, teal pixels $teal"
kill -0 "$PROGRAM_PID" || fail "the program ended"

# Ctrl+E, a name with the SVG ending, Enter: the picture as a drawing.
save_through_dialog ctrl+e "Bild speichern" "$WORK/session.svg"
grep -q 'stroke="#008080"' "$WORK/session.svg" || fail "the saved drawing lacks the teal edges"
echo "saved $(grep -c '<line ' "$WORK/session.svg") lines as SVG"

# Ctrl+Z takes the rotation back (the box with the focus has no typing to
# take back), Ctrl+Y brings it again.
xdotool windowfocus --sync "$WINDOW"
undone() {
  teal=$(count_colour "$WORK/undone.png" "#008080")
  blue=$(count_colour "$WORK/undone.png" "#0000FF")
  [ "$teal" -lt $((letters + 50)) ]
}
redone() { cmp -s <(convert "$WORK/redone.png" rgb:-) <(convert "$WORK/session.png" rgb:-); }
xdotool key --delay 60 ctrl+z
await_picture undone undone || fail "Ctrl+Z left the rotated image ($teal teal pixels, $letters in letters)"
echo "after Ctrl+Z: blue pixels $blue, teal pixels $teal ($letters in letters)"
[ "$blue" -gt 300 ] || fail "Ctrl+Z took more than the rotation"
xdotool key --delay 60 ctrl+y
await_picture redone redone || fail "Ctrl+Y did not bring the picture back as it was"
[ -n "${2:-}" ] && cp "$WORK/session.png" "$2"
[ -n "${3:-}" ] && cp "$WORK/session.svg" "$3"
echo "1 passed, 0 failed"
