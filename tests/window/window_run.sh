#!/usr/bin/env bash
# The program in its window, on the display in $DISPLAY (see with_xvfb.sh; under Wine
# with Wine's server started on it, see support/wine_on_display.sh): a small
# definition file runs, all ten lamps turn amber, and the window closes itself after
# its ten-second countdown with exit status 0. Without an argument it refuses, closes
# the same way and exits with status 2.
# Usage: window_run.sh [--emulator PROGRAM] TESVINDO [SCREENSHOT.png DEFINITION]
#   --emulator runs TESVINDO through PROGRAM (wine, for tesvindo.exe).
#   With SCREENSHOT and DEFINITION, runs DEFINITION instead and saves a picture of the
#   window a moment after the batch.
set -euo pipefail
emulator=()
if [ "${1:-}" = --emulator ]; then
  emulator=("$2")
  shift 2
fi
exe=$1
[[ $exe == /* ]] || exe=$PWD/$exe  # the test runs in a folder of its own
screenshot=${2:-}
definition=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pen='srgb(255,102,0)'  # the lamps' orange pen
lamp_lefts=(8 32 57 82 107 132 157 182 207 232)
amber=$(printf 'srgb(255,196,44) %.0s' "${lamp_lefts[@]}")

# Captures the program's window as $1 (PNG); fails when there is none.
capture() {
  local id
  id=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n1) || return 1
  [ -n "$id" ] || return 1
  xwd -silent -id "$id" -out "$work/shot.xwd" 2>/dev/null || return 1
  convert "xwd:$work/shot.xwd" "$1" 2>/dev/null
}

# The colours at the ten lamps' centres in the picture $1. The lamps are found by their
# pen, wherever the window system put the client area: the leftmost and the topmost
# pixel of that orange are the first lamp's left and the row's top (the icon's orange
# ring lies right of and below them). Fails when there is no lamp in the picture.
lamp_colours() {
  local box x y pixels= left
  box=$(convert "$1" -fill black +opaque "$pen" -format '%@' info: 2>/dev/null) || return 1
  [[ $box =~ ^[1-9][0-9]*x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || return 1
  x=${BASH_REMATCH[1]}
  y=${BASH_REMATCH[2]}
  for left in "${lamp_lefts[@]}"; do
    pixels+="%[pixel:p{$((x + left - lamp_lefts[0] + 8)),$((y + 8))}] "
  done
  convert "$1" -format "$pixels" info:
}

# Waits while process $1 runs until its window shows all ten lamps lit; fails when
# the process ends first.
wait_for_lamps() {
  local lamps=
  while kill -0 "$1" 2>/dev/null; do
    if capture "$work/shot.png"; then
      lamps=$(lamp_colours "$work/shot.png") || lamps="no lamps found"
      [ "$lamps" = "$amber" ] && return 0
    fi
    sleep 0.1
  done
  echo "FAIL: the lamps never all turned amber; last seen: ${lamps:-no window}" >&2
  return 1
}

# The check box's row (the foot panel, the window's last 45 rows) in the picture $1, as
# a checksum of its pixels.
foot() { convert "$1" -gravity south -crop 0x45+0+0 +repage -format '%#' info:; }

# Alt+C clears the close box: the countdown holds, so the caption stays as it is for
# longer than a tick; Alt+C again ticks the box and the countdown goes on.
hold_countdown() {
  local id before after
  id=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n1)
  xdotool windowfocus --sync "$id" key alt+c
  sleep 1  # time for the key to be handled, on a busy machine too
  capture "$work/held.png" && before=$(foot "$work/held.png")
  sleep 1.5
  capture "$work/held.png" && after=$(foot "$work/held.png")
  xdotool windowfocus --sync "$id" key alt+c
  if [ -z "$before" ] || [ "$before" != "$after" ]; then
    echo "FAIL: with the box cleared by Alt+C the countdown went on" >&2
    return 1
  fi
}

# Runs the program with the arguments given; checks the lamps (and with HOLD=1 that
# Alt+C holds the countdown), then waits for the window to close itself and compares
# the exit status with $1.
run() {
  local expected=$1 pid status=0
  shift
  # Started with no terminal, as from a desktop launcher.
  timeout 120 "${emulator[@]}" "$exe" "$@" </dev/null >"$work/run.out" 2>&1 &
  pid=$!
  wait_for_lamps "$pid" || { kill "$pid" 2>/dev/null; return 1; }
  if [ "${HOLD:-}" = 1 ]; then
    hold_countdown || { kill "$pid" 2>/dev/null; return 1; }
  fi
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

# Wine only: started in a console of its own (as from Explorer), the program lets the
# console go once its window is used, so no console window stays beside it; closed by
# the user (Alt+F4) after the batch, it ends at once.
own_console() {
  local pid id= consoles tries=0
  wineconsole "$exe" &
  pid=$!
  while [ -z "$id" ] && ((tries++ < 100)); do
    sleep 0.1
    id=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n1) || true
  done
  [ -n "$id" ] || { echo "FAIL: no window in a console of its own" >&2; kill "$pid"; return 1; }
  sleep 2  # a console window kept would show by now
  consoles=$(xwininfo -root -tree | grep '("conhost.exe"' | grep -v '"Default IME"' || true)
  xdotool windowfocus --sync "$id" key alt+F4
  tries=0
  while xdotool search --name '^Morvane$' >/dev/null 2>&1; do
    ((tries++ < 30)) || { echo "FAIL: Alt+F4 did not close the window" >&2; return 1; }
    sleep 0.1
  done
  wait "$pid" || true
  if [ -n "$consoles" ]; then
    echo "FAIL: a console window stayed beside the window: $consoles" >&2
    return 1
  fi
}

if [ -n "$screenshot" ]; then
  run 0 "$definition"
  echo "saved $screenshot"
  exit 0
fi

# The definition file is named relative to the working directory, which reads the same
# under every system's path rules.
cd "$work"
printf '{: begin-define-export(out.txt) :}\r\nhello\r\n{: end :}\r\n' >site.txt
run 0 site.txt
if [ "$(cat out.txt)" != $'hello\r' ]; then
  echo "FAIL: out.txt holds '$(cat out.txt)'" >&2
  exit 1
fi
echo "ok: the file ran, the lamps turned amber, the window closed itself (status 0)"

HOLD=1 run 2
echo "ok: without an argument the window closed itself (status 2); Alt+C held the countdown"

if [ "${emulator[*]:-}" = wine ]; then
  own_console
  echo "ok: in a console of its own the program let it go; Alt+F4 closed the window"
else
  # Typed in a terminal (a pseudo-terminal here) with a display at hand, the program
  # talks on the terminal and ends with its batch; no window opens.
  rm -f out.txt
  status=0
  script -qec "timeout 20 '$exe' site.txt" /dev/null >"$work/typed.txt" 2>&1 || status=$?
  if [ "$status" != 0 ] || ! grep -q '完了しました。' "$work/typed.txt" ||
     [ "$(cat out.txt)" != $'hello\r' ]; then
    echo "FAIL: typed in a terminal (status $status):" >&2
    cat "$work/typed.txt" >&2
    exit 1
  fi
  echo "ok: typed in a terminal, the memo went to the terminal and no window opened"
  # --window asks for the window all the same.
  script -qec "timeout 120 '$exe' --window site.txt" /dev/null >/dev/null 2>&1 &
  pid=$!
  wait_for_lamps "$pid" || { kill "$pid" 2>/dev/null; echo "FAIL: --window" >&2; exit 1; }
  wait "$pid" || { echo "FAIL: --window ended with status $?" >&2; exit 1; }
  echo "ok: --window from a terminal showed the window"
fi
