#!/usr/bin/env bash
# The man page renders without a single groff warning, and names every option that
# the program's --help lists.
# Usage: man_page.sh PAGE TESVINDO
set -euo pipefail
page=$1
exe=$2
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
exit $status
