#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A short lesson through the keyboard, the same for the Linux program and the
# Windows program under Wine: "xy Pyramide", take the start values, draw
# points and edges, rotate about z, then "Eigene Abbildung" with a stretch
# typed with the decimal separator SEP. Writes the picture, as "Bild
# kopieren" puts it on the clipboard, to OUT.png.
#   lesson.sh OUT SEP COMMAND...   (DISPLAY: an X server with a window manager)
# With SEP the other separator, the typed number must be refused: a message
# box opens and the picture stays. Prints the start-up time in milliseconds.
set -euo pipefail
out=$1 sep=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

start=$(date +%s%N)
"$@" >"$out.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
MENU_LIMIT=60
# shellcheck source=../../tests/e2e/menu_keys.sh
source "$(dirname "$0")/../../tests/e2e/menu_keys.sh"
window=$(menu_find_window '^Raumabbildungen$')
[ -n "$window" ] || fail "no window appeared: $(tail -5 "$out.log")"
echo "start-up: $(( ($(date +%s%N) - start) / 1000000 )) ms"
# Wine may show a window and replace it at once: the one that stays counts.
sleep 1.5
window=$(xdotool search --onlyvisible --name '^Raumabbildungen$' 2>/dev/null | tail -1) || true
[ -n "$window" ] || fail "the window went away"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# Wine takes its time; the menu commands wait for what they make visible.
MENU_KEY_DELAY=100 MENU_PID=$pid MENU_WINDOW=$window MENU_LIMIT=30
windows_are_not() { [ "$(menu_windows)" -ne "$1" ]; }

pyramid_lesson

# Eigene Abbildung: the focus starts on "Vorlage"; Tab moves it to the first
# entry of A, which takes the typed number.
before=$(menu_windows)
xdotool key --delay 100 ctrl+m
menu_await windows_are $((before + 1)) || fail "Strg+M opened no dialog"
xdotool key --delay 100 Tab ctrl+a
xdotool type --delay 80 "1${sep}5"
xdotool key --delay 100 Return
# Taken, the dialog closes; refused, a message opens over it.
menu_await windows_are_not $((before + 1)) || fail "Return neither closed the dialog nor gave a message"
if [ "$(menu_windows)" -gt $((before + 1)) ]; then
  echo "the number 1${sep}5 was refused"
  xdotool key --delay 100 Return   # closes the message
  menu_await windows_are $((before + 1)) || fail "the message stayed"
  xdotool key --delay 100 Escape   # closes the dialog
else
  echo "the number 1${sep}5 was taken"
fi
menu_await windows_are "$before" || fail "a dialog stayed open"
# The window manager need not give the window the focus back.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# RAUM_SCREENSHOT names a file for a picture of the whole screen.
if [ -n "${RAUM_SCREENSHOT:-}" ]; then
  import -window root "$RAUM_SCREENSHOT"
fi
xdotool key --delay 100 ctrl+shift+c
# Wine offers the clipboard to X a moment after the program filled it, and
# converts to PNG only for a reader that asked for the list of kinds first.
for _ in $(seq 20); do
  sleep 0.5
  xclip -selection clipboard -t TARGETS -o >/dev/null 2>&1 || continue
  xclip -selection clipboard -t image/png -o >"$out.png" 2>"$out.xclip" && break
done
[ -s "$out.png" ] || fail "no picture on the clipboard: $(cat "$out.xclip")"
[ "$(identify -format '%wx%h' "$out.png")" = 600x600 ] || fail "the clipboard holds no 600 × 600 picture"
kill -0 $pid || fail "the program ended"
