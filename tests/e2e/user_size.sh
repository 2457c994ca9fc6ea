#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager the window opens at 950 × 670 with its frame; a size
# the user then chooses stays, and moving the window keeps it.
# RAUM_X_SETTLED: x_settled, which waits for the program and the window
# manager to have handled what came before.
source "$(dirname "$0")/xvfb.sh"
start_xvfb
start_window_manager
start_program
SETTLED=$RAUM_X_SETTLED

# Waits until the outer geometry is "W H" (a minute is only a limit);
# prints what it is then.
wait_for_size() {
  local x y w h
  for _ in $(seq 600); do
    read -r x y w h <<<"$(outer_geometry "$WINDOW")"
    [ "$w $h" = "$1" ] && break
    sleep 0.1
  done
  echo "$x $y $w $h"
}

read -r x y w h <<<"$(wait_for_size "950 670")"
[ "$w $h" = "950 670" ] || fail "window opened at $w x $h, not 950 x 670"
read -r frame_w frame_h <<<"$((w - $(xwininfo -id "$WINDOW" | awk '/Width:/ {print $NF}'))) \
$((h - $(xwininfo -id "$WINDOW" | awk '/Height:/ {print $NF}')))"

# The user makes it smaller, as by dragging the frame's corner.
xdotool windowsize --sync "$WINDOW" 700 500
read -r x y w h <<<"$(wait_for_size "$((700 + frame_w)) $((500 + frame_h))")"
# A wrong refit would follow the resize: once the program and the window
# manager have handled everything up to now, it would have happened.
"$SETTLED" "$WINDOW" || fail "no answer from the program or the window manager"
read -r x y w h <<<"$(outer_geometry "$WINDOW")"
echo "after resizing: ($x, $y), $w x $h"
[ "$w $h" = "$((700 + frame_w)) $((500 + frame_h))" ] || fail "the chosen size did not stay: $w x $h"

# Then moves it.
xdotool windowmove --sync "$WINDOW" 200 150
"$SETTLED" "$WINDOW" || fail "no answer from the program or the window manager"
read -r x2 y2 w2 h2 <<<"$(outer_geometry "$WINDOW")"
echo "after moving: ($x2, $y2), $w2 x $h2"
[ "$x2 $y2" != "$x $y" ] || fail "the window did not move"
[ "$w2 $h2" = "$w $h" ] || fail "moving changed the size to $w2 x $h2"
echo "1 passed, 0 failed"
