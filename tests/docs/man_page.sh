#!/usr/bin/env bash
# The man page renders without a single groff warning, names every option that the
# program's --help lists, and every line sign and inline form of the markup that the
# README's tables of them name.
# Usage: man_page.sh PAGE TESVINDO README
set -euo pipefail
page=$1
exe=$2
readme=$3
warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:"
  echo "$warnings"
  exit 1
fi
rendered=$(groff -k -man -Tutf8 -P-c -P-b -P-u "$page" 2>/dev/null)
status=0
for option in $("$exe" --help | grep -oE '(^|[[:space:]])--?[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$rendered" || { echo "FAIL: the man page lacks $option"; status=1; }
done
# The signs and what they become: every backticked piece of the table of line signs;
# the inline forms: those of the sentence after it, each up to its first field.
mapfile -t signs < <(awk '/^\| line starts with/ {t = 1; next} t && !/^\|/ {exit} t' "$readme" |
  grep -oE '`[^`]+`' | tr -d '`')
mapfile -t forms < <(awk '/^Inside lines:/ {t = 1} t {print} t && /line break/ {exit}' "$readme" |
  grep -oE '`[^`]+`' | tr -d '`' | sed -E 's/^(【[^：]*：).*/\1/')
((${#signs[@]} >= 15 && ${#forms[@]} >= 5)) ||
  { echo "FAIL: no table of line signs and inline forms read from $readme"; exit 1; }
for sign in "${signs[@]}" "${forms[@]}"; do
  grep -qF -- "$sign" <<<"$rendered" || { echo "FAIL: the man page lacks $sign"; status=1; }
done
exit $status
