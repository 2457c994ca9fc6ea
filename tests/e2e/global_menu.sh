#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# On a desktop with a global menu bar (a registrar of exported menus on the
# session bus), the menu bar stays in the window: the registrar is offered
# no menu, and the window shows the menu captions above the picture.
# Arguments: the program, the registrar stand-in. RAUM_X_SETTLED: x_settled,
# which waits for the program to have handled what came before.
if [ -z "${RAUM_IN_SESSION_BUS:-}" ]; then
  RAUM_IN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/xvfb.sh"
REGISTRAR=$2
SETTLED=$RAUM_X_SETTLED

"$REGISTRAR" >"$WORK/registrar.log" 2>"$WORK/registrar.err" &
REGISTRAR_PID=$!
trap 'kill $REGISTRAR_PID 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  grep -q "registrar ready" "$WORK/registrar.err" && break
  kill -0 $REGISTRAR_PID 2>/dev/null || fail "registrar: $(cat "$WORK/registrar.err")"
  sleep 0.1
done
grep -q "registrar ready" "$WORK/registrar.err" || fail "the registrar did not start"

start_xvfb
start_program
# A menu bar is offered to the registrar as its window is made: once the
# program has handled its first events and the registrar has answered a
# call that came after, an offer would be in the registrar's log.
"$SETTLED" "$WINDOW" || fail "the program did not answer"
dbus-send --session --print-reply --dest=com.canonical.AppMenu.Registrar / org.freedesktop.DBus.Peer.Ping >/dev/null ||
  fail "the registrar did not answer"

if grep -q RegisterWindow "$WORK/registrar.log"; then
  fail "the menu bar was handed to the global menu: $(cat "$WORK/registrar.log")"
fi
# The captions of the menu bar are dark text on the window's background in
# the top rows; exported, the picture (white and silver) would be there.
import -window "$WINDOW" "$WORK/top.png"
dark=$(convert "$WORK/top.png" -crop 300x18+0+0 -colorspace Gray -threshold 40% -negate -format "%[fx:round(mean*w*h)]" info:)
echo "dark pixels in the menu bar's row: $dark"
[ "$dark" -gt 50 ] || fail "no menu captions at the top of the window"
echo "1 passed, 0 failed"
