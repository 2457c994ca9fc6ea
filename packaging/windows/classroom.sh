#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A lesson in class, as a teacher gives it, by keys, the same for the Linux
# program and the installed Windows program under Wine:
#   classroom.sh OUT linux PROGRAM LESSON     (the lesson named when started)
#   classroom.sh OUT windows EXE LESSON       (opened by its association,
#                                              WINEPREFIX set)
# 1. the lesson file is opened (OUT-opened.png: the picture, as "Bild
#    kopieren" puts it on the clipboard);
# 2. Vorführen (F5) from its first step to its last, picture by picture
#    (OUT-step-K.png, K = 0 before the first);
# 3. the presentation (F11), plain and with names and colours (N, F), as the
#    screen shows it (OUT-presentation*.png);
# 4. the worksheet saved as PDF through the file dialog (OUT-worksheet.pdf);
# 5. the worksheet printed to the printer named PDF, a CUPS-PDF queue
#    (OUT-printed.pdf, from PRINTED_DIR, ~/PDF by default);
# 6. the program killed without a chance to save, started again, and
#    "Lektion › Letzte Sitzung wiederherstellen" (OUT-restored.png).
# DISPLAY: an X server with a window manager; RAUM_X_SETTLED: the helper that
# waits for a window's program to have handled its keys. Every wait is for
# what the step makes visible; the limits only end a run that went wrong.
set -euo pipefail
out=$1 kind=$2 program=$3 lesson=$4
name=$(basename "$lesson" .raum)
printed_dir=${PRINTED_DIR:-$HOME/PDF}
fail() { echo "FAIL: $*" >&2; exit 1; }

pid=
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null || true' EXIT

# The program's own path for a file of this machine.
path_for_program() {
  if [ "$kind" = windows ]; then winepath -w "$1"; else echo "$1"; fi
}

# Waits for the program's window titled TITLE (a pattern); sets window and pid.
await_window() {
  window=$(MENU_LIMIT=90 menu_find_window "$1")
  [ -n "$window" ] || fail "no window \"$1\" appeared"
  # The one that stays and answers counts.
  for _ in $(seq 20); do
    "$RAUM_X_SETTLED" "$window" 2>/dev/null && break
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) || true
  done
  pid=$(xdotool getwindowpid "$window")
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  MENU_PID=$pid MENU_WINDOW=$window
}

start_with_lesson() {
  if [ "$kind" = windows ]; then
    # As a double click in Explorer does: the shell looks up what opens .raum.
    wine start /unix "$lesson" >"$out.log" 2>&1
  else
    "$program" "$lesson" >"$out.log" 2>&1 &
  fi
}

start_plain() {
  if [ "$kind" = windows ]; then wine "$program" >>"$out.log" 2>&1 &
  else "$program" >>"$out.log" 2>&1 &
  fi
}

MENU_KEY_DELAY=100
# shellcheck source=../../tests/e2e/menu_keys.sh
source "$(dirname "$0")/../../tests/e2e/menu_keys.sh"

# "Bild kopieren" (Strg+Umschalt+C), read back from the clipboard as PNG.
# The clipboard is emptied first, so that only the program's new picture
# counts; Wine offers it to X a moment after the program filled it.
copy_picture() {
  local file=$1
  printf x | xclip -selection clipboard -i
  menu_key ctrl+shift+c
  menu_settled
  rm -f "$file"
  for _ in $(seq 100); do
    if xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; then
      xclip -selection clipboard -t image/png -o >"$file" 2>/dev/null && [ -s "$file" ] && break
    fi
    sleep 0.2
  done
  [ -s "$file" ] || fail "no picture on the clipboard for $file"
  [ "$(identify -format '%wx%h' "$file")" = 600x600 ] || fail "$file is no 600 × 600 picture"
}

same_picture() { cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-); }

# The window manager need not give the window the focus back after a dialog.
give_back_focus() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  menu_settled
}

# Presses KEY and waits for a dialog, types PATH into its file name, Return.
save_through_dialog() {
  local key=$1 path=$2 before
  before=$(menu_windows)
  menu_key "$key"
  menu_await more_windows_than "$before" || fail "$key opened no dialog"
  # Home and Umschalt+Ende choose the whole name: a Windows edit box knows
  # no Strg+A.
  menu_key Home shift+End
  xdotool type --delay 40 "$(path_for_program "$path")"
  menu_key Return
  menu_await windows_are "$before" || fail "the dialog of $key stayed open"
  give_back_focus
  for _ in $(seq 300); do [ -s "$path" ] && return 0; sleep 0.1; done
  fail "nothing was written to $path"
}

# 1. Opened as a file.
start_with_lesson
await_window "^$name – Raumabbildungen\$"
echo "opened: the title reads \"$(xdotool getwindowname "$window")\""
copy_picture "$out-opened.png"

# 2. Vorführen: F5 starts before the first step, → shows the next.
steps=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["done"])' "$lesson")
menu_key F5
menu_settled
copy_picture "$out-step-0.png"
for ((k = 1; k <= steps; k++)); do
  menu_key Right
  menu_settled
  copy_picture "$out-step-$k.png"
done
menu_key Escape
menu_settled
same_picture "$out-step-$steps.png" "$out-opened.png" ||
  fail "Vorführen's last step is not the picture of the whole lesson"
echo "Vorführen: $steps steps, the last one the whole lesson's picture"

# 3. The presentation on the whole screen.
before=$(menu_windows)
menu_key F11
menu_await more_windows_than "$before" || fail "F11 opened no presentation"
menu_settled
import -window root "$out-presentation.png"
menu_key n f
menu_settled
import -window root "$out-presentation-names.png"
menu_key Escape
menu_await windows_are "$before" || fail "Esc did not end the presentation"
give_back_focus
echo "presentation: shown and ended"

# 4. The worksheet as PDF.
save_through_dialog ctrl+shift+p "$out-worksheet.pdf"
echo "worksheet: $(stat -c %s "$out-worksheet.pdf") bytes"

# 5. The worksheet printed: the print dialog, Return on the printer chosen.
mkdir -p "$printed_dir"
printed_before=$(find "$printed_dir" -name '*.pdf' | wc -l)
before=$(menu_windows)
menu_key ctrl+p
menu_await more_windows_than "$before" || fail "Strg+P opened no print dialog"
sleep 1 # the dialog asks the printers for their settings before it takes keys
menu_key Return
menu_await windows_are "$before" || fail "the print dialog stayed open"
give_back_focus
for _ in $(seq 600); do
  [ "$(find "$printed_dir" -name '*.pdf' | wc -l)" -gt "$printed_before" ] && break
  sleep 0.1
done
newest=$(find "$printed_dir" -name '*.pdf' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
[ "$(find "$printed_dir" -name '*.pdf' | wc -l)" -gt "$printed_before" ] || fail "nothing was printed to $printed_dir"
# CUPS-PDF writes the file while it converts: done once it stops growing.
size=-1
until [ "$(stat -c %s "$newest")" = "$size" ]; do size=$(stat -c %s "$newest"); sleep 0.5; done
cp "$newest" "$out-printed.pdf"
echo "printed: $(stat -c %s "$out-printed.pdf") bytes"

# 6. Killed, started again, the last session restored.
kill -KILL "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
pid=
[ "$kind" = windows ] && wineserver -w
start_plain
await_window '^Raumabbildungen$'
# Lektion is the menu's place 10; its fifth entry (after Öffnen, Speichern,
# Speichern unter and Zuletzt geöffnet, which now lists the lesson).
submenu 10 4
copy_picture "$out-restored.png"
same_picture "$out-restored.png" "$out-opened.png" ||
  fail "the restored session does not show the lesson as it was"
echo "restored: the lesson as it was before the program was killed"
kill "$pid"
