"""Pickling and copying under every protocol. Protocols 0 and 1 go through
copyreg, which calls pybind11's instance base type on the object; that once
ended the process, so every case runs in a fresh interpreter."""

import pickle

import pytest

MAKE = {
    "Problem": "q.Problem('p', q.MINIMIZE)",
    "Solver": "q.Solver()",
    "Solution": "q.Solver().solve(q.Problem('p', q.MINIMIZE))",
}
PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)
COPIES = ["copy.copy", "copy.deepcopy"]


def run_snippet(run_python, make, action):
    result = run_python(
        f"""
        import copy, pickle
        import quendrake as q
        x = {make}
        try:
            {action}
        except TypeError as error:
            print("TypeError:", error)
        """
    )
    assert result.returncode == 0, result.stderr
    return result.stdout


@pytest.mark.parametrize("cls", MAKE)
@pytest.mark.parametrize(
    "action", [f"pickle.dumps(x, {p})" for p in PROTOCOLS] + [f"{c}(x)" for c in COPIES]
)
def test_classes_cannot_be_pickled_or_copied(run_python, cls, action):
    out = run_snippet(run_python, MAKE[cls], action)
    assert out == f"TypeError: cannot pickle 'quendrake.{cls}' object\n"


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_enumeration_members_pickle_from_protocol_2(run_python, protocol):
    out = run_snippet(
        run_python, "q.INTEGER", f"y = pickle.loads(pickle.dumps(x, {protocol})); print(y == x)"
    )
    if protocol < 2:
        assert out == "TypeError: cannot pickle 'quendrake.VariableType' object\n"
    else:
        assert out == "True\n"


@pytest.mark.parametrize(
    "action, message",
    [
        ("base()", "cannot create 'pybind11_object' instances"),
        ("base.__new__(base)", "cannot create 'pybind11_object' instances"),
        ("type('Sub', (base,), {})()", "cannot create 'Sub' instances"),
    ],
)
def test_instance_base_type_cannot_be_instantiated(run_python, action, message):
    out = run_snippet(run_python, "None", f"base = q.Solver.__mro__[1]; {action}")
    assert out == f"TypeError: {message}\n"

