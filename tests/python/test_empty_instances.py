"""Instances that own no library object: made by ``__new__`` alone, or whose
``__init__`` raised. pybind11 would hand their unconstructed storage to the
library; they must be refused with a TypeError instead.

Each case runs in a fresh interpreter, since the fault crashes it."""

import pytest

SETUP = """
import quendrake as q

def empty(cls):
    return cls.__new__(cls)

problem = q.Problem("p", q.MINIMIZE)
solver = q.Solver()
solver.set_verbose(True)
failed = q.Problem.__new__(q.Problem)
try:
    failed.__init__("p", 5)
except TypeError:
    pass
"""


def incompatible(name):
    kind = "constructor" if name == "__init__" else "function"
    return f"{name}(): incompatible {kind} arguments. The following argument types are supported:"


def owns_nothing(cls):
    return (
        f"quendrake.{cls} object owns no library object "
        "(made by __new__ alone, or its __init__ failed)"
    )


# (call, the first line of its TypeError). A Solution or an enumeration
# instance gets a message of its own: pybind11's would show its repr, which is
# refused too.
CALLS = [
    ("empty(q.Solver).set_verbose(True)", incompatible("set_verbose")),
    ("empty(q.Solver).solve(problem)", incompatible("solve")),
    ("solver.solve(empty(q.Problem))", incompatible("solve")),
    ("solver.solve(failed)", incompatible("solve")),
    ("empty(q.Problem).add_variable('x')", incompatible("add_variable")),
    ("failed.add_variable('x')", incompatible("add_variable")),
    ("empty(q.Problem).set_objective_coefficient(0, 1.0)",
     incompatible("set_objective_coefficient")),
    ("empty(q.Problem).add_constraint('c', q.LESS_EQUAL, 1.0)", incompatible("add_constraint")),
    ("empty(q.Problem).add_constraint_coefficient(0, 0, 1.0)",
     incompatible("add_constraint_coefficient")),
    ("empty(q.Problem).set_variable_bounds(0, 1.0, 2.0)", incompatible("set_variable_bounds")),
    ("empty(q.Solution).get_status()", owns_nothing("Solution")),
    ("empty(q.Solution).get_objective_value()", owns_nothing("Solution")),
    ("empty(q.Solution).get_values()", owns_nothing("Solution")),
    ("repr(empty(q.Solution))", owns_nothing("Solution")),
    ("str(empty(q.Solution))", owns_nothing("Solution")),
    ("solver.solve(empty(q.Solution))", incompatible("solve")),
    ("q.Problem('p', empty(q.ObjectiveType))", owns_nothing("ObjectiveType")),
    ("problem.add_variable('x', empty(q.VariableType))", owns_nothing("VariableType")),
    ("problem.add_variable('x', type=empty(q.VariableType))", owns_nothing("VariableType")),
    ("problem.add_constraint('c', empty(q.ConstraintType), 1.0)",
     owns_nothing("ConstraintType")),
    ("problem.add_variable(None, empty(q.VariableType))", incompatible("add_variable")),
    ("int(empty(q.VariableType))", owns_nothing("VariableType")),
    ("int(empty(q.ObjectiveType))", owns_nothing("ObjectiveType")),
    ("int(empty(q.ConstraintType))", owns_nothing("ConstraintType")),
    ("int(empty(q.SolutionStatus))", owns_nothing("SolutionStatus")),
    ("empty(q.ConstraintType).__index__()", owns_nothing("ConstraintType")),
    ("empty(q.SolutionStatus).__getstate__()", owns_nothing("SolutionStatus")),
]


@pytest.mark.parametrize("call, message", CALLS, ids=[c[0] for c in CALLS])
def test_instance_without_library_object_is_refused(run_python, call, message):
    result = run_python(
        SETUP
        + f"""
for attempt in range(2):
    try:
        {call}
    except TypeError as error:
        print(str(error).splitlines()[0])
print(problem.add_variable("check"), problem.add_constraint("check", q.EQUAL, 0.0))
"""
    )
    assert result.returncode == 0, result.stderr
    # Refused both times, before the library ran: the problem gained nothing
    # and the verbose solver printed nothing.
    assert result.stdout == f"{message}\n{message}\n0 0\n"


def test_refusal_message_shows_an_empty_argument_without_recursing(run_python):
    # pybind11's message shows each argument's repr; for these instances that
    # repr is refused in turn. A thread with a small stack shows whether the
    # refusal recursed instead of ending at once.
    result = run_python(
        SETUP
        + """
import threading

def refuse():
    for call in (lambda: int(empty(q.VariableType)),
                 lambda: repr(empty(q.Solution)),
                 lambda: problem.add_variable(5, empty(q.VariableType)),
                 lambda: solver.solve(empty(q.Solution))):
        try:
            call()
        except TypeError as error:
            print(str(error).splitlines()[-1])

threading.stack_size(128 * 1024)
thread = threading.Thread(target=refuse)
thread.start()
thread.join()
"""
    )
    assert result.returncode == 0, result.stderr
    first, second, third, fourth = result.stdout.splitlines()
    assert (first, second) == (owns_nothing("VariableType"), owns_nothing("Solution"))
    assert third.startswith("Invoked with: <quendrake.Problem object at ")
    assert third.endswith(">, 5, <repr raised Error>")
    assert fourth.startswith("Invoked with: <quendrake.Solver object at ")
    assert fourth.endswith(">, <repr raised Error>")


def test_failed_init_leaves_an_instance_that_a_later_init_constructs(run_python):
    result = run_python(
        SETUP
        + """
failed.__init__("again", q.MAXIMIZE)
j = failed.add_variable("x", q.INTEGER)
failed.set_variable_bounds(j, 0.0, 3.0)
failed.set_objective_coefficient(j, 2.0)
print(q.Solver().solve(failed))
"""
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == "<quendrake.Solution objective=6.000000>\n"


def test_empty_enumeration_instance_has_no_value_or_name(run_python):
    result = run_python(
        SETUP
        + """
e = empty(q.VariableType)
for read in (lambda: e.value, lambda: e.name, lambda: hash(e), lambda: e == q.CONTINUOUS):
    try:
        read()
    except TypeError:
        print("refused")
# Restoring its state constructs it, as unpickling does.
e.__setstate__(2)
print(e == q.BINARY, e.name)
"""
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == "refused\n" * 4 + "True BINARY\n"
