# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Shared by the scripts that drive the real program's menu bar through the
# keyboard (xdotool; DISPLAY set, the program's window active). Sourced.
# MENU_KEY_DELAY (ms between keys) and MENU_SETTLE (s for a menu to open or
# a command to draw) may be set before; the program under Wine needs more.
MENU_KEY_DELAY=${MENU_KEY_DELAY:-60}
MENU_SETTLE=${MENU_SETTLE:-0.3}

# Alt opens the menu bar on "Neu"; Right moves along it.
bar() {
  xdotool key --delay "$MENU_KEY_DELAY" alt
  sleep "$MENU_SETTLE"
  for ((i = 0; i < $1; i++)); do xdotool key --delay "$MENU_KEY_DELAY" Right; done
}
# The command at place $1 of the bar.
choose() {
  bar "$1"
  xdotool key --delay "$MENU_KEY_DELAY" Return
  sleep "$MENU_SETTLE"
}
# Entry $2 (from 0) of the menu at place $1 of the bar.
submenu() {
  bar "$1"
  xdotool key --delay "$MENU_KEY_DELAY" Down
  for ((i = 0; i < $2; i++)); do xdotool key --delay "$MENU_KEY_DELAY" Down; done
  xdotool key --delay "$MENU_KEY_DELAY" Return
  sleep "$MENU_SETTLE"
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
