#!/usr/bin/env bash
# Installs what the side-by-side benchmark (bench/run.sh) needs beyond the build itself:
# the peer programs (cmark, md4c, Jinja2, Hugo) and the harness's tools. Only missing
# packages are installed; run it as often as you like. The build's own packages come
# from scripts/setup.sh, which does not install these.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libpcre2-dev
          cmark libmd4c-html0-dev libmd4c-dev python3 python3-jinja2 hugo time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "bench-setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "bench-setup: peers ready"
