#!/usr/bin/env bash
# The program in its window, on the display in $DISPLAY (see with_xvfb.sh): a small
# definition file runs, all ten lamps turn amber, and the window closes itself after
# its ten-second countdown with exit status 0. Without an argument it refuses, closes
# the same way and exits with status 2.
# Usage: window_run.sh TESVINDO [SCREENSHOT.png DEFINITION]
#   With SCREENSHOT and DEFINITION, runs DEFINITION instead and saves a picture of the
#   window a moment after the batch.
set -euo pipefail
exe=$1
screenshot=${2:-}
definition=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lamp centres in the window at its start-up size (316 x 243): pnlHead 2 from the edge,
# pnlProg 7 into it, each lamp 17 x 17 at its left edge and 10 below the row's top.
lamp_lefts=(8 32 57 82 107 132 157 182 207 232)
pixels=
for left in "${lamp_lefts[@]}"; do pixels+="%[pixel:p{$((2 + 7 + left + 8)),$((2 + 2 + 10 + 8))}] "; done
amber=$(printf 'srgb(255,196,44) %.0s' "${lamp_lefts[@]}")

# Captures the program's window as $1 (PNG); fails when there is none.
capture() {
  local id
  id=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n1) || return 1
  [ -n "$id" ] || return 1
  xwd -silent -id "$id" -out "$work/shot.xwd" 2>/dev/null || return 1
  convert "xwd:$work/shot.xwd" "$1" 2>/dev/null
}

# Waits while process $1 runs until its window shows all ten lamps lit; fails when
# the process ends first.
wait_for_lamps() {
  local lamps=
  while kill -0 "$1" 2>/dev/null; do
    if capture "$work/shot.png"; then
      lamps=$(convert "$work/shot.png" -format "$pixels" info:)
      [ "$lamps" = "$amber" ] && return 0
    fi
    sleep 0.1
  done
  echo "FAIL: the lamps never all turned amber; last seen: ${lamps:-no window}" >&2
  return 1
}

# Runs the program with the arguments given; checks the lamps, then waits for the
# window to close itself and compares the exit status with $1.
run() {
  local expected=$1 pid status=0
  shift
  timeout 120 "$exe" "$@" &
  pid=$!
  wait_for_lamps "$pid" || { kill "$pid" 2>/dev/null; return 1; }
  if [ -n "$screenshot" ]; then
    sleep 1.5  # let the countdown show
    capture "$screenshot"
  fi
  wait "$pid" || status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL: exit status $status, expected $expected (124: the window did not close)" >&2
    return 1
  fi
}

if [ -n "$screenshot" ]; then
  run 0 "$definition"
  echo "saved $screenshot"
  exit 0
fi

printf '{: begin-define-export(out.txt) :}\r\nhello\r\n{: end :}\r\n' >"$work/site.txt"
run 0 "$work/site.txt"
if [ "$(cat "$work/out.txt")" != $'hello\r' ]; then
  echo "FAIL: out.txt holds '$(cat "$work/out.txt")'" >&2
  exit 1
fi
echo "ok: the file ran, the lamps turned amber, the window closed itself (status 0)"

run 2
echo "ok: without an argument the window closed itself (status 2)"
