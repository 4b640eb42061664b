#!/usr/bin/env bash
# Sets everything up, then runs every test: the C++ suite (plain and under
# AddressSanitizer and UBSan), a short run of the benchmarks, and the Python
# suite against the module built with both sanitizers and against the
# installed module.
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

log "Python tests against the module built with AddressSanitizer and UBSan"
cmake -S . -B build-py-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDRAKE_SANITIZE=ON \
  -DPython_EXECUTABLE="$PY" -Dpybind11_DIR="$("$PY" -m pybind11 --cmakedir)" \
  -DQUENDRAKE_BUILD_TESTS=OFF -DQUENDRAKE_BUILD_BENCH=OFF -DQUENDRAKE_BUILD_EXAMPLES=OFF
cmake --build build-py-asan -j "$jobs"
# The interpreter is not instrumented: the sanitizer runtime must load first,
# and libstdc++ with it so that it can intercept C++ throws. Leak checking
# would report the interpreter's own allocations that live until exit.
LD_PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libstdc++.so)" \
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  PYTHONPATH="$QUENDRAKE_ROOT/build-py-asan/python" "$PY" -m pytest -q -p no:cacheprovider

log "Python tests"
"$PY" -m pytest
