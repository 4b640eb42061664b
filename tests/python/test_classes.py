"""The three classes, their methods and their docstrings."""

import pytest

import quendrake as q
from problems import box_problem, solve

METHOD_DOCS = [
    (q.Solution.get_status, "get_status(self: quendrake.Solution) -> quendrake.SolutionStatus\n"),
    (q.Solution.get_objective_value, "get_objective_value(self: quendrake.Solution) -> float\n"),
    (
        q.Solution.get_values,
        "get_values(self: quendrake.Solution) -> list[float]\n\n"
        "Returns the solution values as a list of floats.\n",
    ),
    (q.Solution.__repr__, "__repr__(self: quendrake.Solution) -> str\n"),
    (
        q.Problem.__init__,
        "__init__(self: quendrake.Problem, name: str, "
        "objective_type: quendrake.ObjectiveType) -> None\n",
    ),
    (
        q.Problem.add_variable,
        "add_variable(self: quendrake.Problem, name: str, type: quendrake.VariableType"
        " = <VariableType.CONTINUOUS: 0>) -> int\n",
    ),
    (
        q.Problem.set_objective_coefficient,
        "set_objective_coefficient(self: quendrake.Problem, var_index: typing.SupportsInt,"
        " coeff: typing.SupportsFloat) -> None\n",
    ),
    (
        q.Problem.add_constraint,
        "add_constraint(self: quendrake.Problem, name: str, type: quendrake.ConstraintType,"
        " rhs: typing.SupportsFloat) -> int\n",
    ),
    (
        q.Problem.add_constraint_coefficient,
        "add_constraint_coefficient(self: quendrake.Problem, constraint_index:"
        " typing.SupportsInt, var_index: typing.SupportsInt, coeff: typing.SupportsFloat)"
        " -> None\n",
    ),
    (
        q.Problem.set_variable_bounds,
        "set_variable_bounds(self: quendrake.Problem, var_index: typing.SupportsInt,"
        " lower: typing.SupportsFloat, upper: typing.SupportsFloat) -> None\n",
    ),
    (q.Solver.__init__, "__init__(self: quendrake.Solver) -> None\n"),
    (q.Solver.set_verbose, "set_verbose(self: quendrake.Solver, verbose: bool) -> None\n"),
    (
        q.Solver.solve,
        "solve(self: quendrake.Solver, problem: quendrake.Problem) -> quendrake.Solution\n\n"
        "Solves the given optimization problem.\n",
    ),
]


@pytest.mark.parametrize(
    "method, doc", METHOD_DOCS, ids=[f"{m.__qualname__}" for m, _ in METHOD_DOCS]
)
def test_method_docstring(method, doc):
    assert method.__doc__ == doc


CLASS_ATTRIBUTES = [
    (q.Solution, {"__init__", "__repr__", "get_status", "get_objective_value", "get_values"}),
    (
        q.Problem,
        {
            "__init__",
            "add_variable",
            "set_objective_coefficient",
            "add_constraint",
            "add_constraint_coefficient",
            "set_variable_bounds",
        },
    ),
    (q.Solver, {"__init__", "set_verbose", "solve"}),
]


@pytest.mark.parametrize("cls, methods", CLASS_ATTRIBUTES, ids=lambda c: getattr(c, "__name__", ""))
def test_class_registers_only_its_methods(cls, methods):
    # pybind11 adds its inter-module conduit to every class it makes, and the
    # interpreter shows each class's own allocation slot as `__new__`.
    extra = {"__doc__", "__module__", "__new__", "_pybind11_conduit_v1_"}
    assert set(vars(cls)) == methods | extra
    assert cls.__doc__ is None
    assert cls.__module__ == "quendrake"
    assert cls.__qualname__ == cls.__name__


def test_solver_has_no_base_class_for_the_interface():
    assert [c.__name__ for c in q.Solver.__mro__] == ["Solver", "pybind11_object", "object"]
    assert q.Solver.__mro__[1] is q.Problem.__mro__[1] is q.Solution.__mro__[1]
    assert not hasattr(q.Solver(), "set_time_limit")
    assert not hasattr(q.Solver(), "set_max_iterations")


FACTORIES = [
    lambda: q.Problem("p", q.MINIMIZE),
    q.Solver,
    lambda: solve(q.Problem("p", q.MINIMIZE)),
]
FACTORY_IDS = ["Problem", "Solver", "Solution"]


@pytest.mark.parametrize("make", FACTORIES, ids=FACTORY_IDS)
def test_instances_take_no_new_attributes(make):
    instance = make()
    assert not hasattr(instance, "__dict__")
    with pytest.raises(AttributeError):
        instance.label = "mine"
    with pytest.raises(AttributeError):
        instance.label  # noqa: B018


@pytest.mark.parametrize("make", FACTORIES, ids=FACTORY_IDS)
def test_instances_compare_and_hash_by_identity(make):
    instance, twin = make(), make()
    assert instance == instance
    assert instance != twin
    assert hash(instance) != hash(twin)


@pytest.mark.parametrize(
    "args, kwargs", [((), {}), ((1,), {}), ((), {"values": [1.0]})], ids=["none", "one", "kw"]
)
def test_solution_has_no_constructor(args, kwargs):
    with pytest.raises(TypeError) as error:
        q.Solution(*args, **kwargs)
    assert str(error.value) == "quendrake.Solution: No constructor defined!"


class BoxProblem(q.Problem):
    def __init__(self):
        super().__init__("derived", q.MINIMIZE)
        self.add_variable("x")
        self.set_variable_bounds(0, 2.0, 4.0)
        self.set_objective_coefficient(0, 1.0)


class RecordingSolver(q.Solver):
    def __init__(self):
        super().__init__()


class ProblemWithoutBase(q.Problem):
    def __init__(self):
        pass


class SolverWithoutBase(q.Solver):
    def __init__(self):
        pass


def test_subclasses_that_call_the_base_init_solve_like_their_base():
    solution = RecordingSolver().solve(BoxProblem())
    assert solution.get_values() == [2.0]
    assert solution.get_status() == q.OPTIMAL


@pytest.mark.parametrize(
    "cls, base",
    [(ProblemWithoutBase, "quendrake.Problem"), (SolverWithoutBase, "quendrake.Solver")],
    ids=["Problem", "Solver"],
)
def test_subclass_without_base_init_cannot_be_made(cls, base):
    with pytest.raises(TypeError) as error:
        cls()
    assert str(error.value) == f"{base}.__init__() must be called when overriding __init__"


def test_python_override_affects_only_python_calls():
    class Loud(q.Solver):
        def solve(self, problem):
            return "overridden"

    solver = Loud()
    assert solver.solve(box_problem()) == "overridden"
    assert q.Solver.solve(solver, box_problem()).get_values() == [10.0, 10.0, 10.0]
