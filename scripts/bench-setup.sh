#!/usr/bin/env bash
# Installs what the side-by-side benchmark (bench/run.sh) needs beyond the build itself:
# the peer programs (cmark, md4c, Jinja2, Hugo), Google Benchmark and the harness's tools. Only missing
# packages are installed; run it as often as you like. The build's own packages come
# from scripts/setup.sh, which does not install these.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --install build-essential cmake pkg-config libpcre2-dev \
  cmark libmd4c-html0-dev libmd4c-dev libbenchmark-dev python3 python3-jinja2 hugo time
echo "bench-setup: peers ready"
