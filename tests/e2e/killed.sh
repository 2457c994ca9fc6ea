#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing lost when the program dies: three times, the real program is
# killed (SIGKILL, no chance to save) right after a random number of map
# commands have returned, and the next run's "Lektion › Letzte Sitzung
# wiederherstellen" must show every one of them, pixel for pixel as a run
# of the same commands that was not killed shows them. RAUM_KILL_SEED
# repeats a run; the seed is printed.
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/menu_keys.sh"
start_xvfb

SEED=${RAUM_KILL_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$SEED
echo "seed $SEED"

# The map commands of the menu that need no box filled in: the seven
# reflections, the three turns (Drehwinkel as the window starts) and the
# translation.
COMMANDS=("choose 4")
for k in 0 1 2 3 4 5 6; do COMMANDS+=("submenu 5 $k"); done
for k in 0 1 2; do COMMANDS+=("submenu 7 $k"); done

play() {
  pyramid_lesson
  local c
  for c in "$@"; do $c; done
}

same_as_reference() {
  import -window "$WINDOW" "$WORK/restored.png"
  cmp -s <(convert "$WORK/restored.png" rgb:-) <(convert "$WORK/reference.png" rgb:-)
}

for round in 1 2 3; do
  chosen=()
  for ((i = 0; i < 1 + RANDOM % 6; i++)); do chosen+=("${COMMANDS[RANDOM % ${#COMMANDS[@]}]}"); done
  echo "round $round: the pyramid, then ${chosen[*]}"

  # The same commands in a run that ends normally: what the window shows
  # once every command has returned.
  rm -rf "$WORK/data"
  start_program
  play "${chosen[@]}"
  menu_settled
  import -window "$WINDOW" "$WORK/reference.png"
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true

  # Killed the moment the last command has returned (the program has
  # handled every key sent).
  rm -rf "$WORK/data"
  start_program
  play "${chosen[@]}"
  kill -KILL "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true

  # The next run brings it back (Lektion is the menu's place 10; with no
  # lesson opened before, "Zuletzt geöffnet" is greyed and the keys pass
  # it, so the restoring entry is the fourth the keys reach).
  start_program
  menu_settled
  submenu 10 3
  menu_await same_as_reference ||
    fail "round $round: the restored lesson does not show the window as it was before the kill ($WORK/restored.png)"
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=
done
echo "1 passed, 0 failed"
