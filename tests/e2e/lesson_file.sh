#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A lesson prepared and saved with the real program, then opened by a second
# run from the command line: the second window shows the same picture.
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/menu_keys.sh"
start_xvfb
start_program
pyramid_lesson
# What the rotation drew: taken once the picture holds the teal image.
for _ in $(seq 100); do
  import -window "$WINDOW" "$WORK/prepared.png"
  [ "$(count_colour "$WORK/prepared.png" "#008080")" -gt 300 ] && break
  sleep 0.2
done

# Strg+Umschalt+S, a name, Enter: the lesson as a file.
save_through_dialog ctrl+shift+s "Lektion speichern" "$WORK/stunde.raum"
grep -q '"format": "raumabbildungen-lektion"' "$WORK/stunde.raum" || fail "the file is no lesson"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# The second run, with the file on its command line.
QT_QPA_PLATFORM=xcb LC_ALL=${LC_ALL:-de_DE.UTF-8} XDG_RUNTIME_DIR=$WORK "$PROGRAM" "$WORK/stunde.raum" \
  2>"$WORK/second.log" &
PROGRAM_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -1) ||
  fail "the second run showed no window: $(cat "$WORK/second.log")"
xdotool windowfocus --sync "$WINDOW"
same() { cmp -s <(convert "$WORK/opened.png" rgb:-) <(convert "$WORK/prepared.png" rgb:-); }
for _ in $(seq 100); do
  import -window "$WINDOW" "$WORK/opened.png"
  same && break
  sleep 0.2
done
same || fail "the opened lesson does not show the prepared window, pixel for pixel"
echo "1 passed, 0 failed"
