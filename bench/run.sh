#!/usr/bin/env bash
# The benchmark command: tesvindo side by side with cmark, md4c, Jinja2 and Hugo, and
# its growth on corpora a-h. Peers come from scripts/bench-setup.sh.
#   bash bench/run.sh [--quick] [--only a,b] [--n 500] [--timeout 600] [--help]
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's Python, whose python3-jinja2 the setup script installs.
exec /usr/bin/python3 bench/run.py "$@"
