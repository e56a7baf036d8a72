#!/usr/bin/env bash
# Sets up and builds the program alone, then expands the example site from its own
# folder. The pages appear in examples/site/out/; the log is build/tesvindo.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tesvindo
program="$PWD/${BUILD_DIR:-build}/tesvindo"
cd examples/site
TESVINDO_UI=${TESVINDO_UI:-terminal} "$program" site.txt
