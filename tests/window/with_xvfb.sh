#!/usr/bin/env bash
# Runs a command under a private Xvfb server: starts one on a free display number,
# sets DISPLAY for the command, stops the server afterwards. Exits with the command's
# status. Usage: with_xvfb.sh COMMAND [ARG...]
set -euo pipefail

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server picks a free display number and writes it to fd 3.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
if ! read -r -t 60 number <"$work/display"; then
  echo "with_xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset TESVINDO_UI
status=0
"$@" || status=$?
exit "$status"
