#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), configures the
# build and builds the named targets (all when none is named). Idempotent: run it as
# often as you like. BUILD_DIR (default build) and CMAKE_ARGS may be set.
#   bash scripts/setup.sh            everything, tests included
#   bash scripts/setup.sh tesvindo   the program alone
#   bash scripts/setup.sh --install PKG...   further packages only
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libpcre2-dev libfltk1.3-dev libgtest-dev
          libbenchmark-dev fonts-ipafont-gothic xvfb x11-apps imagemagick xdotool groff-base)

# Installs those of the packages named that are missing (apt-get, as root or by sudo).
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# `setup.sh --install PKG...` installs further packages only (the benchmark's peers, CI's
# tools) and builds nothing.
if [ "${1:-}" = "--install" ]; then
  shift
  install_missing "$@"
  exit 0
fi
install_missing "${packages[@]}"

# One build directory and one configuration for the example and the tests alike
# (warnings are errors from the start), so the test command reuses what the example
# command built.
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DTESVINDO_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
