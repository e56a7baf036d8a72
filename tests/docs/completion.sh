#!/usr/bin/env bash
# The bash completion offers every option --help names, the values of --encoding in
# both forms, and file names elsewhere and after "--".
# Usage: completion.sh COMPLETION TESVINDO
set -uo pipefail
completion=$(realpath "$1")
exe=$(realpath "$2")
# shellcheck source=/dev/null
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir parts
touch site.txt sitemap.txt 'with space.txt' -- -dash.txt

# Completes the words given (the last one being completed, as bash splits them: "="
# a word of its own) and prints the offers sorted, one line each.
offers() {
  COMP_WORDS=(tesvindo "$@")
  COMP_CWORD=$#
  _tesvindo
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

status=0
expect() {
  local want=$1
  shift
  local got
  got=$(offers "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: tesvindo $*<TAB> offers:"
    echo "$got"
    echo "instead of:"
    echo "$want"
    status=1
  fi
}

expect $'site.txt\nsitemap.txt' 'si'
expect 'parts' 'pa'
expect 'with space.txt' 'wi'
expect $'--no-window' '--no'
expect $'--encoding=' '--enc'
expect $'auto\nsjis\nutf-8' '--encoding' ''
expect 'utf-8' '--encoding' 'u'
expect $'auto\nsjis\nutf-8' '--encoding' '='
expect 'sjis' '--encoding' '=' 's'
expect '--encoding=sjis' '--encoding=s'
expect $'site.txt\nsitemap.txt' --strict -v 'si'
# After "--" a name that begins with "-" is a file.
expect '-dash.txt' -- '-d'
expect '--help' '--he'

# Every option of --help is offered to a "-".
offered=$(offers '-')
for option in $("$exe" --help | grep -oE '(^|[[:space:]])--?[a-z][a-z-]*' | sort -u); do
  grep -qxF -- "$option" <<<"$offered" || grep -qxF -- "$option=" <<<"$offered" ||
    { echo "FAIL: the completion lacks $option"; status=1; }
done
exit $status
