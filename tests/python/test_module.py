"""What an importing interpreter sees of the module as a whole."""

import glob
import importlib.machinery
import os
import pathlib
import shutil
import subprocess
import sys
import sysconfig

import pytest

import quendrake

PUBLIC_NAMES = {
    "BINARY",
    "CONTINUOUS",
    "ConstraintType",
    "EQUAL",
    "GREATER_EQUAL",
    "INFEASIBLE",
    "INTEGER",
    "LESS_EQUAL",
    "MAXIMIZE",
    "MINIMIZE",
    "OPTIMAL",
    "ObjectiveType",
    "Problem",
    "Solution",
    "SolutionStatus",
    "Solver",
    "VariableType",
}


def test_module_docstring():
    assert quendrake.__doc__ == "Python bindings for the Quendrake C++ library"


def test_module_has_exactly_the_public_names():
    # The interpreter adds its own dunder attributes (__name__, __spec__, ...).
    assert {n for n in dir(quendrake) if not n.startswith("__")} == PUBLIC_NAMES


def test_module_is_a_top_level_extension_file():
    path = pathlib.Path(quendrake.__file__)
    assert path.name == "quendrake" + sysconfig.get_config_var("EXT_SUFFIX")
    assert isinstance(quendrake.__loader__, importlib.machinery.ExtensionFileLoader)
    assert quendrake.__spec__.parent == ""


def test_second_import_is_refused_at_the_first_enumeration(run_python):
    result = run_python(
        """
        import sys
        import quendrake as first
        del sys.modules["quendrake"]
        try:
            import quendrake
        except ImportError as error:
            print(repr(str(error)), error.__cause__)
        # The first module object is untouched and keeps working.
        problem = first.Problem("p", first.MINIMIZE)
        print(first.Solver().solve(problem).get_status() == first.OPTIMAL)
        """
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == (
        "'generic_type: type \"VariableType\" is already registered!' None\nTrue\n"
    )


def test_module_definition_has_exactly_the_exec_and_interpreter_slots(run_python):
    # Reads the PyModuleDef that PyInit_quendrake returns.
    result = run_python(
        """
        import ctypes
        import quendrake

        class Slot(ctypes.Structure):
            _fields_ = [("slot", ctypes.c_int), ("value", ctypes.c_void_p)]

        class ModuleDef(ctypes.Structure):
            _fields_ = [
                ("ob_refcnt", ctypes.c_ssize_t), ("ob_type", ctypes.c_void_p),
                ("m_init", ctypes.c_void_p), ("m_index", ctypes.c_ssize_t),
                ("m_copy", ctypes.c_void_p),
                ("m_name", ctypes.c_char_p), ("m_doc", ctypes.c_char_p),
                ("m_size", ctypes.c_ssize_t), ("m_methods", ctypes.c_void_p),
                ("m_slots", ctypes.POINTER(Slot)),
                ("m_traverse", ctypes.c_void_p), ("m_clear", ctypes.c_void_p),
                ("m_free", ctypes.c_void_p),
            ]

        init = ctypes.PyDLL(quendrake.__file__).PyInit_quendrake
        init.restype = ctypes.POINTER(ModuleDef)
        first, second = init().contents, init().contents
        assert ctypes.addressof(first) == ctypes.addressof(second)
        print(first.m_name, first.m_doc, first.m_size, first.m_methods,
              first.m_traverse, first.m_clear, first.m_free)
        slots = []
        while first.m_slots[len(slots)].slot != 0:
            slot = first.m_slots[len(slots)]
            slots.append((slot.slot, slot.value))
        print(slots[0][0], slots[0][1] is not None, slots[1:])
        """
    )
    assert result.returncode == 0, result.stderr
    name_line, slots_line = result.stdout.splitlines()
    assert name_line == "b'quendrake' None 0 None None None None"
    # Py_mod_exec (2) with a function, then Py_mod_multiple_interpreters (3)
    # with NOT_SUPPORTED (a null value); no Py_mod_create (1), no Py_mod_gil (4).
    assert slots_line == "2 True [(3, None)]"


def test_only_the_init_function_is_exported():
    nm = shutil.which("nm")
    if nm is None:
        pytest.skip("nm is not installed")
    listing = subprocess.run(
        [nm, "-D", "--defined-only", quendrake.__file__],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    assert [line.split()[-1] for line in listing.splitlines()] == ["PyInit_quendrake"]


def other_interpreters():
    """Interpreters of other minor versions on this machine, with sys.version."""
    candidates = []
    pyenv_root = os.environ.get("PYENV_ROOT", os.path.expanduser("~/.pyenv"))
    for minor in ("3.12", "3.11"):
        candidates += sorted(glob.glob(f"{pyenv_root}/versions/{minor}.*/bin/python{minor}"))
        found = shutil.which(f"python{minor}")
        if found:
            candidates.append(found)
    interpreters = {}
    for candidate in candidates:
        # A pyenv shim of an inactive version fails here and is left out.
        probe = subprocess.run(
            [candidate, "-I", "-c", "import sys; print(sys.version_info[:2], sys.version)"],
            capture_output=True,
            text=True,
        )
        if probe.returncode != 0:
            continue
        minor_version, _, version = probe.stdout.rstrip("\n").partition(") ")
        if minor_version != "(3, 13":
            interpreters.setdefault(version, candidate)
    return [(path, version) for version, path in interpreters.items()]


def test_other_interpreter_versions_are_refused(run_python, tmp_path):
    interpreters = other_interpreters()
    if not interpreters:
        pytest.skip("no Python 3.12 or 3.11 interpreter found")
    shutil.copy(quendrake.__file__, tmp_path / "quendrake.so")
    for executable, version in interpreters:
        result = run_python(
            f"""
            import sys
            sys.path.insert(0, {str(tmp_path)!r})
            try:
                import quendrake
            except ImportError as error:
                print(error)
            """,
            executable=executable,
            args=("-I",),
        )
        assert result.returncode == 0, result.stderr
        assert result.stdout == (
            "Python version mismatch: module was compiled for Python 3.13, but the "
            f"interpreter version is incompatible: {version}.\n"
        ), executable


def test_isolated_subinterpreter_refuses_the_module(run_python):
    result = run_python(
        """
        try:
            import _interpreters
        except ImportError:
            raise SystemExit("unavailable")
        interp = _interpreters.create("isolated")
        try:
            error = _interpreters.exec(interp, "import quendrake")
        finally:
            _interpreters.destroy(interp)
        print(error.type.__name__)
        print(error.msg)
        import quendrake
        print(quendrake.__doc__)
        """
    )
    if result.stderr.strip() == "unavailable":
        pytest.skip("this interpreter has no _interpreters module")
    assert result.returncode == 0, result.stderr
    assert result.stdout == (
        "ImportError\n"
        "module quendrake does not support loading in subinterpreters\n"
        "Python bindings for the Quendrake C++ library\n"
    )


def test_legacy_subinterpreter_registers_the_module_anew(run_python):
    # An interpreter that does not enforce the declaration runs the module
    # body again, into its own pybind11 state: no "already registered".
    result = run_python(
        """
        try:
            import _interpreters
        except ImportError:
            raise SystemExit("unavailable")
        import quendrake
        code = '''
        import quendrake as q
        problem = q.Problem("p", q.MAXIMIZE)
        problem.add_variable("x")
        problem.set_variable_bounds(0, 0.0, 3.0)
        problem.set_objective_coefficient(0, 1.0)
        assert q.Solver().solve(problem).get_values() == [3.0]
        '''
        interp = _interpreters.create("legacy")
        print(_interpreters.exec(interp, code))
        """
    )
    if result.stderr.strip() == "unavailable":
        pytest.skip("this interpreter has no _interpreters module")
    assert result.returncode == 0, result.stderr
    assert result.stdout == "None\n"
