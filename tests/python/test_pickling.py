"""Pickling and copying under every protocol. Protocols 0 and 1 go through
copyreg, which stops at each class's own `__new__`; were it to reach
pybind11's instance base type, the process would end, so every case runs in
a fresh interpreter."""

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


def refusal(name, protocol):
    """copyreg names the class alone; the later protocols name its module too."""
    return f"TypeError: cannot pickle '{name if protocol < 2 else 'quendrake.' + name}' object\n"


@pytest.mark.parametrize("cls", MAKE)
@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_classes_cannot_be_pickled(run_python, cls, protocol):
    out = run_snippet(run_python, MAKE[cls], f"pickle.dumps(x, {protocol})")
    assert out == refusal(cls, protocol)


@pytest.mark.parametrize("cls", MAKE)
@pytest.mark.parametrize("action", COPIES)
def test_classes_cannot_be_copied(run_python, cls, action):
    out = run_snippet(run_python, MAKE[cls], f"{action}(x)")
    assert out == f"TypeError: cannot pickle 'quendrake.{cls}' object\n"


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_enumeration_members_pickle_from_protocol_2(run_python, protocol):
    out = run_snippet(
        run_python, "q.INTEGER", f"y = pickle.loads(pickle.dumps(x, {protocol})); print(y == x)"
    )
    assert out == (refusal("VariableType", protocol) if protocol < 2 else "True\n")


# Under protocols 0 and 1 copyreg passes a subclass's object to the module's
# class, whose constructor refuses it, or to an enumeration, whose member
# copyreg refuses in turn. Each subclass is bound in `__main__`, where the
# pickler looks its class up.
SUBCLASSES = {
    "Problem": "(Sub := type('Sub', (q.Problem,), {}))('p', q.MINIMIZE)",
    "Solver": "(Sub := type('Sub', (q.Solver,), {}))()",
    "VariableType": "(Sub := type('Sub', (q.VariableType,), {}))(1)",
}


@pytest.mark.parametrize("cls", SUBCLASSES)
@pytest.mark.parametrize("protocol", [0, 1])
def test_python_subclasses_are_refused_by_copyreg(run_python, cls, protocol):
    out = run_snippet(run_python, SUBCLASSES[cls], f"pickle.dumps(x, {protocol})")
    assert out.startswith("TypeError: ")
