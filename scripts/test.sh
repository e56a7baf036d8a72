#!/usr/bin/env bash
# Sets everything up, then runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build} CMAKE_ARGS="${CMAKE_ARGS:--DTESVINDO_WERROR=ON}" bash scripts/setup.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
