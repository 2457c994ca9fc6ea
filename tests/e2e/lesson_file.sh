#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A lesson prepared and saved with the real program, then opened by a second
# run from the command line: the second window shows the same picture. The
# second run is killed; a third brings its lesson back through "Lektion ›
# Letzte Sitzung wiederherstellen" and presents it step by step by keys.
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/menu_keys.sh"
start_xvfb
start_program
pyramid_lesson
# What the rotation drew: taken once the picture holds the teal image.
for _ in $(seq 300); do
  import -window "$WINDOW" "$WORK/prepared.png"
  [ "$(count_colour "$WORK/prepared.png" "#008080")" -gt 300 ] && break
  sleep 0.2
done

# Strg+Umschalt+S, a name, Enter: the lesson as a file.
save_through_dialog ctrl+shift+s "Lektion speichern" "$WORK/stunde.raum"
grep -q '"format": "raumabbildungen-lektion"' "$WORK/stunde.raum" || fail "the file is no lesson"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# The picture of the window shown, once it is the prepared one.
shows_prepared() {
  local same=1
  for _ in $(seq 300); do
    import -window "$WINDOW" "$WORK/opened.png"
    cmp -s <(convert "$WORK/opened.png" rgb:-) <(convert "$WORK/prepared.png" rgb:-) && return 0
    sleep 0.2
  done
  return $same
}

# The second run, with the file on its command line.
start_program "$WORK/stunde.raum"
xdotool windowfocus --sync "$WINDOW"
shows_prepared || fail "the opened lesson does not show the prepared window, pixel for pixel"

# Killed without a chance to save: what it kept after its last step stays.
kept="$WORK/data/raumabbildungen/sitzung.raum"
for _ in $(seq 600); do
  grep -q RotateZAxis "$kept" 2>/dev/null && break
  sleep 0.1
done
grep -q RotateZAxis "$kept" || fail "the lesson was not kept in $kept: $(ls -R "$WORK/data" 2>&1)"
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# The third run: its picture is empty until the last session is brought
# back (Lektion is the menu's place 10; the fifth entry).
start_program
menu_settled
import -window "$WINDOW" "$WORK/start.png"
submenu 10 4
shows_prepared || fail "the restored lesson does not show the prepared window, pixel for pixel"

# Vorführen: F5 takes the lesson back to its start (no more teal than the
# letter G of the empty window's boxes), Bild ab seven times steps through
# to its end, Esc ends it.
start_teal=$(count_colour "$WORK/start.png" "#008080")
teal_shown() {
  import -window "$WINDOW" "$WORK/shown.png"
  count_colour "$WORK/shown.png" "#008080"
}
menu_key F5
menu_settled
for _ in $(seq 300); do [ "$(teal_shown)" -le "$start_teal" ] && break; sleep 0.2; done
[ "$(teal_shown)" -le "$start_teal" ] || fail "F5 did not take the lesson back to its start"
for _ in $(seq 7); do menu_key Next; done
menu_settled
menu_key Escape
menu_settled
shows_prepared || fail "Bild ab seven times did not step through to the end of the lesson"
echo "1 passed, 0 failed"
