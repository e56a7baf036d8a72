#!/usr/bin/env bash
# Runs a Windows test program under Wine, for test discovery and for the tests alike.
# Wine now and then fails to start a process at all: it exits non-zero having printed
# nothing, where a test program always prints. Such a start is tried again, up to three
# times; any run that printed something, or succeeded, is the answer.
set -u
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
for _ in 1 2 3; do
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
    break
  fi
  sleep 1
done
cat "$out"
cat "$err" >&2
exit "$status"
