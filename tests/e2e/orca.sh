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
# Orca's settings of its own: its speech goes only into its debug log,
# through a speech server that says nothing (no speech-dispatcher, no
# synthesiser, no audio device to wait for), and no braille is probed.
cat >"$WORK/python/silentspeech.py" <<'PYTHON'
from orca import speechserver
class SpeechServer(speechserver.SpeechServer):
    @staticmethod
    def getFactoryName():
        return "Silent"
    @staticmethod
    def getSpeechServers():
        return [SpeechServer()]
    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer()
    @staticmethod
    def shutdownActiveServers():
        pass
    def getInfo(self):
        return ["Silent", "silent"]
    def getVoiceFamilies(self):
        return []
PYTHON
cat >"$WORK/orca/user-settings.conf" <<'JSON'
{
  "general": {"startingProfile": ["Default", "default"], "firstStart": false},
  "profiles": {"default": {"profile": ["Default", "default"], "enableSpeech": true,
                           "speechServerFactory": "silentspeech", "speechServerInfo": null,
                           "speechFactoryModules": ["silentspeech"],
                           "enableBraille": false, "enableBrailleMonitor": false,
                           "pronunciations": {}, "keybindings": {}}},
  "pronunciations": {},
  "keybindings": {}
}
JSON
# Orca will not start beside another Orca of the same user (it looks with
# pgrep), whichever session that one belongs to.
if others=$(pgrep -u "$(id -u)" -x orca); then
  fail "another Orca of this user is running (pid ${others//$'\n'/ }); Orca would not start beside it"
fi
PYTHONPATH=$WORK/python orca --debug-file="$WORK/orca.log" -u "$WORK/orca" >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
# Orca is ended first, and waited for, so that the next run finds none.
# On a busy machine its shutdown once hung for minutes (after the test had
# passed), so it has ten seconds, and is then killed.
# Under set -e a failing command ends a trap early: Orca's exit status after
# the signal (or a kill of an Orca already gone) would skip the clean-up and
# leave Xvfb, openbox and the program running.
orca_running() {
  local state
  state=$(ps -o stat= -p "$ORCA_PID" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}
end_orca() {
  kill "$ORCA_PID" 2>/dev/null || true
  for _ in $(seq 100); do
    orca_running || break
    sleep 0.1
  done
  if orca_running; then
    echo "Orca had not ended 10 s after SIGTERM: killed" >&2
    kill -KILL "$ORCA_PID" 2>/dev/null || true
  fi
  wait "$ORCA_PID" 2>/dev/null || true
}
trap 'end_orca || true; cleanup' EXIT

# Waits until Orca says something matching the pattern, after what it said
# before (the log's lines up to SEEN are spent). Polls the log; the limit of
# two minutes is only a limit.
SEEN=0
heard() {
  local found
  for _ in $(seq 600); do
    found=$(tail -n +"$((SEEN + 1))" "$WORK/orca.log" 2>/dev/null | grep -a -n -m1 "SPEECH OUTPUT: '.*$1" | cut -d: -f1 || true)
    if [ -n "$found" ]; then
      SEEN=$((SEEN + found))
      return 0
    fi
    sleep 0.2
  done
  echo "Orca said, after the last thing heard:" >&2
  tail -n +"$((SEEN + 1))" "$WORK/orca.log" | grep -a "SPEECH OUTPUT" >&2 || true
  tail -5 "$WORK/orca.out" >&2 || true
  fail "${AFTER_KEY:+after the key $AFTER_KEY, }Orca did not say \"$1\"${AFTER_KEY:+: the key was lost, or Orca did not hear it}"
}

# Presses a key and waits until Orca says what it leads to. Press and
# release stand 50 ms apart, as a person types: with Orca listening, Qt
# hands each key to Orca first, and an Alt released at once does not open
# the menu bar.
press() {
  AFTER_KEY=$1
  xdotool key --delay 100 "$1"
  heard "$2"
  AFTER_KEY=
}

# Orca hears a key once its keystroke listener is registered and the
# program hands keys to it; a key sent before that is lost. Both are seen
# in Orca's log, which shows every key Orca was given: a Shift, which does
# nothing in the program or in Orca, is pressed until Orca logs it.
keys_reach_orca() {
  local before
  for _ in $(seq 60); do
    before=$(grep -a -c "keyval_name=(Shift_L)" "$WORK/orca.log" || true)
    xdotool key --delay 50 shift
    for _ in $(seq 10); do
      [ "$(grep -a -c "keyval_name=(Shift_L)" "$WORK/orca.log" || true)" -gt "$before" ] && return 0
      sleep 0.2
    done
  done
  fail "no key reached Orca: $(grep -a -m3 "keystroke listener" "$WORK/orca.log" || echo "it registered no keystroke listener")"
}

heard "Screen reader on"
start_program
heard "Raumabbildungen"
heard "Kanten löschen und Bild erneuern" # the focus where it starts
keys_reach_orca

# Drehen › y-Achse by keys: Alt opens the menu bar at "Neu", each Right
# moves one item on, Down opens "Drehen" and moves to its second item.
press alt "Neu"
for item in "Anfangswerte übernehmen" "aktuelle Punkte einzeichnen" "Randvektoren zeichnen" Veschieben Spiegeln \
  Strecken Drehen; do
  press Right "$item"
done
press Down "x-Achse"
press Down "y-Achse"
press Return "Drehung um die y-Achse um 15°, von der x- zur z-Achse; nach der rechten Hand .15°, Kanten blaugrün"

press ctrl+z "Rückgängig: Drehung um die y-Achse um 15°"
press ctrl+y "Wiederholen: Drehung um die y-Achse um 15°"

# F9: the history window, its title and its list of maps.
press F9 "Verlauf"
heard "Abbildungen"
# Tab to the composed map; the arrow keys read its rows as they stand
# (cos 15° and −sin 15° with their roots, however Orca speaks "√").
press Tab "Zusammengesetzte Abbildung"
press Down "A, Zeile 1: .*6.*2.*4; 0; "

# Back in the main window, Ctrl+M: the dialog of any map, its entries read
# by name; Enter maps the figure, and what was drawn is said.
xdotool windowactivate --sync "$WINDOW"
press ctrl+m "Eigene Abbildung"
press Tab "A Zeile 1 Spalte 1"
press Return "Eigene Abbildung, Kanten violett"

# Strg+Umschalt+F, from the main window: the lesson's fixed elements drawn
# over the picture, and what they are said, the turn's axis first.
xdotool windowactivate --sync "$WINDOW"
press ctrl+shift+f "Fixelemente gezeigt: Drehachse, die y-Achse"
echo "1 passed, 0 failed"
