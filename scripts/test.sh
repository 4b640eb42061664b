#!/usr/bin/env bash
# Sets everything up, then runs every test: the C++ suite (plain and under
# AddressSanitizer and UBSan), a short run of the benchmarks, and the Python
# suite against the installed module.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$QUENDRAKE_ROOT"
jobs=$(nproc 2>/dev/null || echo 2)

log "C++ build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDRAKE_BUILD_PYTHON=OFF
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

log "C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDRAKE_SANITIZE=ON \
  -DQUENDRAKE_BUILD_PYTHON=OFF -DQUENDRAKE_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

log "benchmarks (short run)"
QUENDRAKE_BENCH_QUICK=1 ./build/bench/quendrake_bench
"$PY" bench/python_bench.py build/bench/api_solve

log "Python tests"
"$PY" -m pytest
