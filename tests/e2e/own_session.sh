#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs an end-to-end test in a session of its own (setsid): when the test
# ends, every process it started — Xvfb, the window manager, the program, a
# session bus, the accessibility bus, Orca — must have ended with it. What
# is left is named, ended, and fails the test, so that nothing outlives a
# run and stands in the way of the next (Orca refuses to start beside
# another Orca of the same user).
set -uo pipefail

setsid "$@" &
leader=$! # not a group leader when started from a script, so setsid needs no fork: the session is $leader
wait "$leader"
status=$?

left() { ps -o pid=,stat=,args= -s "$leader" | awk '$2 !~ /^Z/'; }
# What the test's own clean-up ended may still be on its way out; that is
# watched for, with ten seconds as the limit.
for _ in $(seq 100); do
  [ -z "$(left)" ] && break
  sleep 0.1
done
rest=$(left)
if [ -n "$rest" ]; then
  echo "FAIL: processes of the test outlived it:" >&2
  echo "$rest" >&2
  # shellcheck disable=SC2046 # one pid per word
  kill -KILL $(ps -o pid= -s "$leader") 2>/dev/null
  exit 1
fi
exit "$status"
