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
apt_updated=""
apt_install() {
  log "installing $*"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  if [ -z "$apt_updated" ]; then
    $sudo apt-get update -qq
    apt_updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$@" >/dev/null
}
if [ ${#need_apt[@]} -gt 0 ]; then
  apt_install "${need_apt[@]}"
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
  if ! python313=$(find_python313); then
    # Debian 13 packages it; elsewhere this finds nothing and we stop below.
    apt_install python3.13 python3.13-dev python3.13-venv || true
    python313=$(find_python313) || {
      echo "error: CPython 3.13 was not found (looked on PATH, in pyenv and in /usr/bin)" >&2
      exit 1
    }
  fi
  log "creating $QUENDRAKE_VENV with $python313"
  if ! "$python313" -m venv "$QUENDRAKE_VENV"; then
    # Debian ships venv's pip bootstrap and the headers as packages of their own.
    rm -rf "$QUENDRAKE_VENV"
    apt_install python3.13-venv python3.13-dev
    "$python313" -m venv "$QUENDRAKE_VENV"
  fi
fi
PY="$QUENDRAKE_VENV/bin/python"
export PATH="$QUENDRAKE_VENV/bin:$PATH"

log "installing build and test tools into $QUENDRAKE_VENV"
"$PY" -m pip install -q --disable-pip-version-check \
  "pybind11==3.0.0" scikit-build-core cmake ninja pytest hypothesis

log "building and installing the quendrake module"
"$PY" -m pip install -q --disable-pip-version-check --no-build-isolation \
  --force-reinstall --no-deps "$QUENDRAKE_ROOT"
