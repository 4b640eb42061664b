#!/usr/bin/env bash
# Sourced by the other scripts: installs what the build needs on a fresh
# machine and leaves a Python 3.13 virtual environment in $QUENDRAKE_VENV with
# the build tools, the test tools and the module installed.
set -euo pipefail

QUENDRAKE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUENDRAKE_VENV=${QUENDRAKE_VENV:-$QUENDRAKE_ROOT/.venv}
export QUENDRAKE_ROOT QUENDRAKE_VENV

log() { printf '==> %s\n' "$*"; }

# C++ toolchain and test libraries, from Debian only where missing.
need_apt=()
command -v g++ >/dev/null 2>&1 || need_apt+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need_apt+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need_apt+=(libbenchmark-dev)
command -v nm >/dev/null 2>&1 || need_apt+=(binutils)
if [ ${#need_apt[@]} -gt 0 ]; then
  log "installing ${need_apt[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need_apt[@]}" >/dev/null
fi

# CPython 3.13: first on PATH, a pyenv build, or the system one.
find_python313() {
  local candidate
  for candidate in "$(command -v python3.13 2>/dev/null || true)" \
    "$(pyenv root 2>/dev/null || echo "$HOME/.pyenv")"/versions/3.13.*/bin/python3.13 \
    /usr/bin/python3.13 /usr/local/bin/python3.13; do
    if [ -n "$candidate" ] && [ -x "$candidate" ] &&
      "$candidate" -c 'import sys; sys.exit(sys.version_info[:2] != (3, 13))' 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

if [ ! -x "$QUENDRAKE_VENV/bin/python" ]; then
  python313=$(find_python313) || {
    echo "error: CPython 3.13 was not found (looked on PATH, in pyenv and in /usr/bin)" >&2
    exit 1
  }
  log "creating $QUENDRAKE_VENV with $python313"
  "$python313" -m venv "$QUENDRAKE_VENV"
fi
PY="$QUENDRAKE_VENV/bin/python"
export PATH="$QUENDRAKE_VENV/bin:$PATH"

log "installing build and test tools into $QUENDRAKE_VENV"
"$PY" -m pip install -q --disable-pip-version-check \
  "pybind11==3.0.0" scikit-build-core cmake ninja pytest hypothesis

log "building and installing the quendrake module"
"$PY" -m pip install -q --disable-pip-version-check --no-build-isolation \
  --force-reinstall --no-deps "$QUENDRAKE_ROOT"
