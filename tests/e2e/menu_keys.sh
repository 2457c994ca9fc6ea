# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Shared by the scripts that drive the real program's menu bar through the
# keyboard (xdotool; DISPLAY set, the program's window active). Sourced.
# MENU_WINDOW and MENU_PID name the program's window and process (by default
# WINDOW and PROGRAM_PID), MENU_SETTLED the x_settled helper (by default
# RAUM_X_SETTLED); MENU_KEY_DELAY (ms between keys) may be set before.
# Each command waits for what it makes visible, a menu's popup shown and
# gone, and at its end for the program to have handled every key sent
# (x_settled); what a command draws, its caller waits for. MENU_LIMIT
# seconds are only a limit; a key that was lost is named when it passes.
MENU_KEY_DELAY=${MENU_KEY_DELAY:-60}
MENU_LIMIT=${MENU_LIMIT:-30}

menu_key() { xdotool key --delay "$MENU_KEY_DELAY" "$@"; }
menu_fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The program's visible windows: its main window and any popup menu.
menu_windows() { xdotool search --onlyvisible --pid "${MENU_PID:-$PROGRAM_PID}" 2>/dev/null | wc -l; }
# Returns once the program has handled everything sent to it so far.
menu_settled() {
  "${MENU_SETTLED:-$RAUM_X_SETTLED}" "${MENU_WINDOW:-$WINDOW}" ||
    menu_fail "the program did not answer"
}
# Polls until "$@" holds, for MENU_LIMIT seconds at most.
menu_await() {
  local end=$((SECONDS + MENU_LIMIT))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}
# The first visible window whose title matches the pattern, once one shows
# (MENU_LIMIT seconds at most); empty if none did. Searched again and again
# rather than with --sync: a window Wine shows and replaces at once can
# vanish under xdotool's look at it (BadWindow).
menu_find_window() {
  local found= end=$((SECONDS + MENU_LIMIT))
  until found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$found" ]; do
    ((SECONDS < end)) || break
    sleep 0.1
  done
  echo "$found"
}
more_windows_than() { [ "$(menu_windows)" -gt "$1" ]; }
windows_are() { [ "$(menu_windows)" -eq "$1" ]; }
windows_back_to() { [ "$(menu_windows)" -le "$1" ]; }

# Alt opens the menu bar on "Neu"; Right moves along it. The bar shows no
# mark of its own until a popup opens: what the keys did is seen after.
bar() {
  menu_key alt
  for ((i = 0; i < $1; i++)); do menu_key Right; done
}
# The command at place $1 of the bar.
choose() {
  bar "$1"
  menu_key Return
  menu_settled
}
# Entry $2 (from 0) of the menu at place $1 of the bar; waits until its popup
# opened, then until it closed.
submenu() {
  local windows
  windows=$(menu_windows)
  bar "$1"
  menu_key Down
  menu_await more_windows_than "$windows" ||
    menu_fail "the menu at place $1 of the menu bar did not open in $MENU_LIMIT s: Alt, Right × $1 or Down was lost"
  for ((i = 0; i < $2; i++)); do menu_key Down; done
  menu_key Return
  menu_await windows_back_to "$windows" ||
    menu_fail "the menu at place $1 stayed open for $MENU_LIMIT s: Down × $2 or Return was lost"
  menu_settled
}

# "xy Pyramide", its start values, points and edges drawn, then turned
# about the z axis: the blue pyramid and its teal image.
pyramid_lesson() {
  submenu 8 0 # Musterfiguren › xy Pyramide
  choose 1    # Anfangswerte übernehmen
  choose 2    # aktuelle Punkte einzeichnen
  choose 3    # Randvektoren zeichnen
  submenu 7 2 # Drehen › z-Achse
}
