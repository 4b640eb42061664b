"""Shared fixtures for the tests of the `quendrake` module."""

import subprocess
import sys
import textwrap

import pytest


@pytest.fixture
def run_python():
    """Runs a snippet in a fresh interpreter and returns the finished process.

    The snippet sees the same installed `quendrake` as the tests. Its stdout
    and stderr are captured as text, or as bytes with ``text=False``; the
    solver's report, which goes to the process's own stdout, lands there too.
    """

    def run(code, *, executable=sys.executable, args=(), text=True, timeout=120):
        return subprocess.run(
            [executable, *args, "-c", textwrap.dedent(code)],
            capture_output=True,
            text=text,
            timeout=timeout,
            stdin=subprocess.DEVNULL,
        )

    return run
