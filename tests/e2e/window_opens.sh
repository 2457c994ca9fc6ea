#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb: its window maps at (50, 50), 950 × 670 with
# its frame, on a bare X server and, with "openbox" as the second argument,
# under a window manager. A third argument keeps the screenshot there.
source "$(dirname "$0")/xvfb.sh"
start_xvfb
[ "${2:-}" = openbox ] && start_window_manager
start_program

# The frame may arrive after the window shows: waited for, however busy
# the machine (a minute is only a limit).
for _ in $(seq 600); do
  read -r x y w h <<<"$(outer_geometry "$WINDOW")"
  [ "$w" = 950 ] && [ "$h" = 670 ] && [ "$x" = 50 ] && [ "$y" = 50 ] && break
  sleep 0.1
done
echo "window at ($x, $y), $w x $h with its frame"
[ "$x" = 50 ] && [ "$y" = 50 ] || fail "window at ($x, $y), not (50, 50)"
[ "$w" = 950 ] && [ "$h" = 670 ] || fail "window is $w x $h, not 950 x 670"

import -window "$WINDOW" "$WORK/start.png"
grid=$(count_colour "$WORK/start.png" "#C0C0C0")
axes=$(count_colour "$WORK/start.png" "#A0A0A4")
echo "grid pixels $grid, axis pixels $axes"
[ "$grid" -gt 5000 ] || fail "no dotted grid on the picture"
[ "$axes" -gt 1000 ] || fail "no axes on the picture"
[ -n "${3:-}" ] && cp "$WORK/start.png" "$3"
echo "1 passed, 0 failed"
