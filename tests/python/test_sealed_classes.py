"""The module's classes are immutable and live as long as the interpreter.
Every case that once crashed runs in a fresh interpreter."""

import pytest

MAKE = {
    "Problem": "q.Problem('p', q.MINIMIZE)",
    "Solver": "q.Solver()",
    "Solution": "q.Solver().solve(q.Problem('p', q.MINIMIZE))",
    "VariableType": "q.VariableType(1)",
}
CLASS_ASSIGNMENT = "__class__ assignment only supported for mutable types or ModuleType subclasses"


def run_ok(run_python, code):
    result = run_python("import quendrake as q\n" + code)
    assert result.returncode == 0, result.stderr
    return result.stdout


@pytest.mark.parametrize(
    "source, target",
    [("Problem", "Solver"), ("Solver", "Problem"), ("Solution", "Problem"),
     ("Problem", "Solution"), ("VariableType", "Problem"), ("Problem", "ObjectiveType")],
)
@pytest.mark.parametrize(
    "assign",
    ["x.__class__ = {target}", "object.__dict__['__class__'].__set__(x, {target})"],
    ids=["attribute", "descriptor"],
)
def test_class_of_an_instance_cannot_be_changed(run_python, source, target, assign):
    # The classes share one layout: a Problem relabelled as a Solver would
    # have its bytes used as a Solver's.
    out = run_ok(
        run_python,
        f"""
x = {MAKE[source]}
try:
    {assign.format(target='q.' + target)}
except TypeError as error:
    print(error)
print(type(x).__name__)
""",
    )
    assert out == f"{CLASS_ASSIGNMENT}\n{source}\n"


@pytest.mark.parametrize(
    "change",
    [
        "del q.VariableType.value",
        "q.ObjectiveType.value = 5",
        "del q.Solver.solve",
        "q.Problem.add_variable = None",
        "q.Solution.extra = 1",
    ],
)
def test_class_attributes_cannot_be_changed(run_python, change):
    out = run_ok(
        run_python,
        f"""
try:
    {change}
except TypeError as error:
    print(error)
print(q.VariableType(2).value, q.Solver().solve(q.Problem('p', q.MINIMIZE)))
""",
    )
    message, rest = out.split("\n", 1)
    assert message.startswith("cannot ")
    assert "attribute of immutable type 'quendrake." in message
    assert rest == "2 <quendrake.Solution objective=0.000000>\n"


def test_python_subclasses_stay_mutable_and_keep_their_layout_checks(run_python):
    out = run_ok(
        run_python,
        """
class A(q.Problem):
    __slots__ = ()
class B(q.Problem):
    __slots__ = ()
class C(q.Solver):
    __slots__ = ()
A.note = "mutable"
a = A("p", q.MINIMIZE)
a.__class__ = B  # the same library type underneath
print(A.note, type(a).__name__)
try:
    a.__class__ = C
except TypeError as error:
    print(error)
""",
    )
    assert out == "mutable B\n__class__ assignment: 'C' object layout differs from 'B'\n"


def test_classes_outlive_their_module(run_python):
    # A constructor kept after its class was freed would check `self` against
    # a type whose memory may hold another object by then.
    out = run_ok(
        run_python,
        """
import gc, sys, weakref
classes = [weakref.ref(getattr(q, name)) for name in
           ("Problem", "Solver", "Solution", "VariableType", "ObjectiveType",
            "ConstraintType", "SolutionStatus")]
init, solver = q.Problem.__init__, q.Solver()
del q, sys.modules["quendrake"]
gc.collect()
print(all(ref() is not None for ref in classes))
problem = classes[0]()("p", classes[4]().MAXIMIZE)
init(problem, "ignored", classes[4]().MINIMIZE)  # already constructed: a no-op
print(solver.solve(problem))
""",
    )
    assert out == "True\n<quendrake.Solution objective=0.000000>\n"
