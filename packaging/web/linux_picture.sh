#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Linux program's picture of a lesson, as "Bild kopieren" puts it on the
# clipboard: the reference the browser's picture is held against.
#   linux_picture.sh OUT.png PROGRAM LESSON [KEY...]   (in an X server of its own)
# Each KEY (xdotool's names) is pressed before the picture is copied, and
# waited for: "ctrl+shift+f" shows the fixed elements.
set -euo pipefail
out=$1 program=$2 lesson=$3
shift 3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
openbox_pid=
program_pid=
trap 'kill $program_pid $openbox_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
# The lesson is played before the window shows; its data stays in here.
XDG_DATA_HOME="$work/data" LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$lesson" >"$work/log" 2>&1 &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Raumabbildungen$' | head -1) ||
  fail "no window appeared: $(tail -5 "$work/log")"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
if [ $# -gt 0 ]; then
  # What the keys show over the picture (the fixed elements) is not part of
  # the copied picture: it is taken from the screen, where the copied
  # picture lies in the window.
  settled=$(dirname "$program")/../tests/x_settled
  "$settled" "$window"
  import -window "$window" "$work/before.png"
  for key in "$@"; do
    xdotool key --window "$window" "$key"
  done
  # The program has handled those keys once it answers the window
  # manager's ping twice (x_settled, beside the program in its build).
  "$settled" "$window"
  import -window "$window" "$work/after.png"
fi
xdotool key --window "$window" ctrl+shift+c
for _ in $(seq 100); do
  xclip -selection clipboard -t image/png -o >"$out" 2>/dev/null && [ -s "$out" ] && break
  sleep 0.1
done
[ -s "$out" ] || fail "no picture on the clipboard"
[ "$(identify -format '%wx%h' "$out")" = 600x600 ] || fail "the clipboard holds no 600 × 600 picture"
if [ $# -gt 0 ]; then
  /usr/bin/python3 - "$(dirname "$0")" "$out" "$work/before.png" "$work/after.png" <<'PY' ||
import sys
import numpy
from PIL import Image
here, out, before, after = sys.argv[1:]
sys.dont_write_bytecode = True
sys.path.insert(0, here)
from check_page import find_picture
picture = numpy.asarray(Image.open(out).convert("RGB"))
place = find_picture(numpy.asarray(Image.open(before).convert("RGB")), picture)
if place is None:
    sys.exit(1)
x, y = place
Image.open(after).convert("RGB").crop((x, y, x + 600, y + 600)).save(out)
PY
    fail "the picture is not on the screen"
fi
