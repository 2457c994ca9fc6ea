#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The type of the lesson files, installed as the package installs it: a
# file manager (GIO) takes a ".raum" file for a lesson, shows the program's
# icon, and opens it with the program, giving it the file's path.
set -euo pipefail
PACKAGING=$1
LESSON=$2
PROGRAM=$3
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$DATA/mime/packages" "$DATA/applications" "$DATA/home" "$DATA/bin"
# GIO offers only programs it finds on the path.
ln -s "$PROGRAM" "$DATA/bin/raumabbildungen"
export PATH=$DATA/bin:$PATH
cp "$PACKAGING/de.raumabbildungen.raumabbildungen.xml" "$DATA/mime/packages/"
cp "$PACKAGING/de.raumabbildungen.raumabbildungen.desktop" "$DATA/applications/"
update-mime-database "$DATA/mime"
update-desktop-database "$DATA/applications"
cp "$LESSON" "$DATA/Stunde am Montag.raum"
export XDG_DATA_DIRS=$DATA XDG_DATA_HOME=$DATA/home XDG_CONFIG_HOME=$DATA/home XDG_CONFIG_DIRS=$DATA/home

info=$(gio info -a standard::content-type,standard::icon "$DATA/Stunde am Montag.raum")
echo "$info"
grep -q "standard::content-type: application/x-raumabbildungen-lektion" <<<"$info" || fail "not taken for a lesson"
grep -q "standard::icon: de.raumabbildungen.raumabbildungen" <<<"$info" || fail "not shown with the program's icon"
handlers=$(gio mime application/x-raumabbildungen-lektion)
echo "$handlers"
grep -q "de.raumabbildungen.raumabbildungen.desktop" <<<"$handlers" || fail "not opened with the program"
grep -q '^Exec=raumabbildungen %f$' "$DATA/applications/de.raumabbildungen.raumabbildungen.desktop" ||
  fail "the program is not given the file"
echo "1 passed, 0 failed"
