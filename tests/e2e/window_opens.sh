#!/usr/bin/env bash
# The real program under Xvfb: its window maps at (50, 50), 950 × 670.
source "$(dirname "$0")/xvfb.sh"
start_xvfb
start_program

info=$(xwininfo -id "$WINDOW")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
w=$(awk '/Width:/ {print $NF}' <<<"$info")
h=$(awk '/Height:/ {print $NF}' <<<"$info")
echo "window at ($x, $y), $w x $h"
[ "$x" = 50 ] && [ "$y" = 50 ] || fail "window at ($x, $y), not (50, 50)"
[ "$w" = 950 ] && [ "$h" = 670 ] || fail "window is $w x $h, not 950 x 670"

import -window "$WINDOW" "$WORK/start.png"
grid=$(count_colour "$WORK/start.png" "#C0C0C0")
axes=$(count_colour "$WORK/start.png" "#A0A0A4")
echo "grid pixels $grid, axis pixels $axes"
[ "$grid" -gt 5000 ] || fail "no dotted grid on the picture"
[ "$axes" -gt 1000 ] || fail "no axes on the picture"
[ -n "${2:-}" ] && cp "$WORK/start.png" "$2"
echo "1 passed, 0 failed"
