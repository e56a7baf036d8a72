#!/usr/bin/env bash
# Runs a command with Wine's server and services started afresh on the display in
# $DISPLAY (see window/with_xvfb.sh), and afresh without one after it, as the rest of
# the suite has them. Wine shows windows, and makes consoles that tell their mode and
# code page (conhost with a window), only on the display its desktop was started with,
# by whichever Wine program first needed one: under the suite, one with no display. No
# other Wine program may run meanwhile (CTest: RUN_SERIAL). The server's and services'
# output never goes to the command's (CTest would wait for it to close).
# Usage: wine_on_display.sh COMMAND [ARG...]
set -euo pipefail

restart_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p >/dev/null 2>&1 </dev/null || true
  "$@" wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}
if [ -z "${DISPLAY:-}" ]; then
  echo "wine_on_display: no DISPLAY" >&2
  exit 1
fi
restart_wine env
trap 'restart_wine env -u DISPLAY' EXIT
status=0
"$@" || status=$?
exit "$status"
