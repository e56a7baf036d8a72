#!/usr/bin/env bash
# Sets everything up, then expands the example site. The pages appear in
# examples/site/out/; the log is build/tesvindo.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TESVINDO_UI=${TESVINDO_UI:-terminal} ./build/tesvindo "$PWD/examples/site/site.txt"
echo "pages written to $PWD/examples/site/out/"
