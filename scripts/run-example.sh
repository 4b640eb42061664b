#!/usr/bin/env bash
# Sets everything up, then solves the example knapsack with the search report.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$PY" "$QUENDRAKE_ROOT/examples/knapsack.py"
