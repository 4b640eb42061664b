"""Importing quendrake leaves other pybind11 modules as they were. Modules
built with the same pybind11, compiler and standard library share one
instance base type in a process, so quendrake must not change it."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pybind11
import pytest

COMPANION_SOURCE = Path(__file__).parent / "companion"


@pytest.fixture(scope="session")
def companion_dir(tmp_path_factory):
    """Builds the companion module once; returns the directory that holds it."""
    build = tmp_path_factory.mktemp("companion")
    cmake = shutil.which("cmake", path=Path(sys.executable).parent) or shutil.which("cmake")
    assert cmake, "cmake is needed to build the companion module"
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    # A sanitizer runtime preloaded for a sanitized quendrake is not the
    # compiler's business.
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    commands = [
        [cmake, "-S", str(COMPANION_SOURCE), "-B", str(build), *generator,
         f"-DPython_EXECUTABLE={sys.executable}", f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"],
        [cmake, "--build", str(build)],
    ]
    for command in commands:
        result = subprocess.run(
            command, capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL
        )
        assert result.returncode == 0, result.stdout + result.stderr
    return build


# Protocols 0 and 1 are left out: for a class of any pybind11 module they call
# pybind11's base type, which ends the process with or without quendrake.
EXERCISE = """
def attempt(label, action):
    try:
        print(label, action())
    except Exception as error:
        print(label, type(error).__name__, error)

x = companion.Point(7)
attempt("copy", lambda: copy.copy(x).x)
attempt("deepcopy", lambda: copy.deepcopy(x).x)
for protocol in range(2, pickle.HIGHEST_PROTOCOL + 1):
    attempt(f"pickle {protocol}", lambda: pickle.loads(pickle.dumps(x, protocol)).x)
attempt("__new__", lambda: type(companion.Point.__new__(companion.Point)).__name__)
"""

EXPECTED = (
    "copy 7\ndeepcopy 7\n"
    + "".join(f"pickle {p} 7\n" for p in range(2, 6))
    + "__new__ Point\n"
)

IMPORTS = {
    "companion_alone": "import companion",
    "companion_first": "import companion\nimport quendrake",
    "quendrake_first": "import quendrake\nimport companion",
}


@pytest.mark.parametrize("imports", IMPORTS.values(), ids=IMPORTS.keys())
def test_other_module_pickles_and_copies_as_without_quendrake(run_python, companion_dir, imports):
    result = run_python(
        f"import copy, pickle, sys\nsys.path.insert(0, {str(companion_dir)!r})\n"
        + imports
        + EXERCISE
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == EXPECTED


def test_other_module_shares_the_instance_base_type(run_python, companion_dir):
    # Without the shared base the test above would prove nothing.
    result = run_python(
        f"import sys\nsys.path.insert(0, {str(companion_dir)!r})\n"
        "import companion, quendrake\n"
        "print(companion.Point.__mro__[1] is quendrake.Solver.__mro__[1])"
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == "True\n"
