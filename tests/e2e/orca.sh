#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind student hears: the real program and the Orca screen reader
# under Xvfb, on a session bus of their own (run through dbus-run-session),
# Orca's speech read from its debug log. A map chosen by keys is said
# without the focus moving; so are the steps that Ctrl+Z and Ctrl+Y take
# back and do again; the history window that F9 opens is read row by row,
# and the dialog of any map entry by entry.
source "$(dirname "$0")/xvfb.sh"
start_xvfb
start_window_manager # which activates the window as it maps, before any key
export HOME=$WORK XDG_RUNTIME_DIR=$WORK QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$WORK/orca" "$WORK/python"
# Orca writes its debug log through a buffer; line by line, the test can
# read what was said as soon as it is said.
cat >"$WORK/python/sitecustomize.py" <<'PYTHON'
import builtins
_open = builtins.open
def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(file, str) and file.endswith("orca.log") and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _line_buffered
PYTHON
PYTHONPATH=$WORK/python orca --debug-file="$WORK/orca.log" -u "$WORK/orca" >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
trap 'kill "$ORCA_PID" 2>/dev/null; cleanup' EXIT

# Waits until Orca has said something matching the pattern.
heard() {
  for _ in $(seq 150); do
    grep -a "SPEECH OUTPUT: '.*$1" "$WORK/orca.log" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "Orca said:" >&2
  tail -5 "$WORK/orca.out" >&2 || true
  grep -a "SPEECH OUTPUT" "$WORK/orca.log" >&2 || true
  fail "Orca did not say \"$1\""
}

heard "Screen reader on"
start_program
heard "Raumabbildungen"
heard "Kanten löschen und Bild erneuern" # the focus where it starts

# Drehen › y-Achse by keys: Alt, seven steps right, down into the menu.
xdotool key --delay 100 alt
sleep 0.3
for _ in $(seq 7); do xdotool key --delay 60 Right; done
xdotool key --delay 100 Down Down Return
heard "Drehung um die y-Achse um 15°, Kanten blaugrün"

xdotool key --delay 100 ctrl+z
heard "Rückgängig: Drehung um die y-Achse"
xdotool key --delay 100 ctrl+y
heard "Wiederholen: Drehung um die y-Achse"

# F9: the history window, its title and its list of maps.
xdotool key --delay 100 F9
heard "Verlauf"
heard "Abbildungen"
# Tab to the composed map; the arrow keys read its rows as they stand.
xdotool key --delay 150 Tab
heard "Zusammengesetzte Abbildung"
xdotool key --delay 150 Down
heard "A, Zeile 1: 0,9659; 0,0000; −0,2588"

# Back in the main window, Ctrl+M: the dialog of any map, its entries read
# by name; Enter maps the figure, and what was drawn is said.
xdotool windowactivate --sync "$WINDOW"
xdotool key --delay 150 ctrl+m
heard "Eigene Abbildung"
xdotool key --delay 150 Tab
heard "A Zeile 1 Spalte 1"
xdotool key --delay 150 Return
heard "Eigene Abbildung, Kanten violett"
echo "1 passed, 0 failed"
