"""Arguments, results, ownership and errors of the calls into the library."""

import gc
import math
from decimal import Decimal
from fractions import Fraction

import pytest

import quendrake as q
from problems import (
    box_problem,
    capped_problem,
    deep_tree_problem,
    infeasible_problem,
    solve,
    unit_problem,
)

BASE = 10.0  # where every variable of box_problem ends when nothing was written


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value

    def __repr__(self):
        return f"Index({self.value})"


class IntOnly:
    def __init__(self, value):
        self.value = value

    def __int__(self):
        return self.value

    def __repr__(self):
        return f"IntOnly({self.value})"


class FloatOnly:
    def __init__(self, value):
        self.value = value

    def __float__(self):
        return self.value

    def __repr__(self):
        return f"FloatOnly({self.value})"


class RaisingNumber:
    def __index__(self):
        raise ArithmeticError("no index")

    def __int__(self):
        raise ArithmeticError("no int")

    def __float__(self):
        raise ArithmeticError("no float")

    def __bool__(self):
        raise ArithmeticError("no truth")


class IntSub(int):
    pass


class FloatSub(float):
    pass


class StrSub(str):
    pass


class BytesSub(bytes):
    pass


# --- the integer rule -------------------------------------------------------

# Each integer parameter with a call that leaves a mark on box_problem(3)
# (which also has three empty LESS_EQUAL rows, row k with rhs k + 1), and a
# reader that finds the index that was written from the solution's values.
def _changed(values, mark):
    return [j for j, v in enumerate(values) if v == mark]


INTEGER_PARAMETERS = {
    "set_objective_coefficient.var_index": (
        lambda p, v: p.set_objective_coefficient(v, 1.0),
        lambda values: _changed(values, 0.0),
    ),
    "set_variable_bounds.var_index": (
        lambda p, v: p.set_variable_bounds(v, 3.0, 3.0),
        lambda values: _changed(values, 3.0),
    ),
    # x0 put into row v is capped at v + 1.
    "add_constraint_coefficient.constraint_index": (
        lambda p, v: p.add_constraint_coefficient(v, 0, 1.0),
        lambda values: [] if values[0] == BASE else [int(values[0]) - 1],
    ),
    # x_v put into row 0 is capped at 1.
    "add_constraint_coefficient.var_index": (
        lambda p, v: p.add_constraint_coefficient(0, v, 1.0),
        lambda values: _changed(values, 1.0),
    ),
}


def rows_problem():
    problem = box_problem(3)
    for k in range(3):
        problem.add_constraint(f"row{k}", q.LESS_EQUAL, k + 1.0)
    return problem


INTEGERS_ACCEPTED = [
    (0, 0),
    (2, 2),
    (True, 1),
    (False, 0),
    (IntSub(1), 1),
    (Index(2), 2),
    (IntOnly(2), 2),
    (Decimal("2.7"), 2),  # int() cuts toward zero
    (Decimal("-0.9"), 0),
    (Fraction(5, 2), 2),
    (q.VariableType.INTEGER, 1),  # an enumeration member counts as its value
    (q.SolutionStatus.OPTIMAL, 2),
    # In range for the conversion, but naming nothing: ignored.
    (-1, None),
    (3, None),
    (2**31 - 1, None),
    (-(2**31), None),
    (Index(-7), None),
]

INTEGERS_REFUSED = [
    0.0,
    1.5,
    FloatSub(1.0),
    math.nan,
    2**31,
    -(2**31) - 1,
    Index(2**31),
    IntOnly(2**40),
    FloatOnly(1.0),
    RaisingNumber(),
    complex(1, 0),
    "1",
    b"1",
    None,
    [1],
    object(),
]


@pytest.mark.parametrize("parameter", INTEGER_PARAMETERS)
@pytest.mark.parametrize("value, index", INTEGERS_ACCEPTED, ids=repr)
def test_integer_rule_accepts(parameter, value, index):
    call, read = INTEGER_PARAMETERS[parameter]
    problem = rows_problem()
    assert call(problem, value) is None
    assert read(solve(problem).get_values()) == ([] if index is None else [index])


@pytest.mark.parametrize("parameter", INTEGER_PARAMETERS)
@pytest.mark.parametrize("value", INTEGERS_REFUSED, ids=repr)
def test_integer_rule_refuses(parameter, value):
    call, read = INTEGER_PARAMETERS[parameter]
    problem = rows_problem()
    with pytest.raises(TypeError, match=r"incompatible function arguments"):
        call(problem, value)
    assert read(solve(problem).get_values()) == []


# --- the real rule ----------------------------------------------------------

REAL_PARAMETERS = {
    "set_objective_coefficient.coeff": lambda p, v: p.set_objective_coefficient(0, v),
    "add_constraint.rhs": lambda p, v: p.add_constraint("c", q.LESS_EQUAL, v),
    "add_constraint_coefficient.coeff": lambda p, v: p.add_constraint_coefficient(0, 0, v),
    "set_variable_bounds.lower": lambda p, v: p.set_variable_bounds(0, v, 1.0),
    "set_variable_bounds.upper": lambda p, v: p.set_variable_bounds(0, 0.0, v),
}


def one_row_problem():
    problem = unit_problem()
    problem.add_constraint("row", q.LESS_EQUAL, 5.0)
    return problem


@pytest.mark.parametrize(
    "value, expected",
    [
        (2, 2.0),
        (-3, -3.0),
        (True, 1.0),
        (2.5, 2.5),
        (FloatSub(1.25), 1.25),
        (FloatOnly(2.5), 2.5),
        (Index(3), 3.0),
        (IntSub(4), 4.0),
        (Decimal("0.1"), 0.1),
        (Fraction(1, 4), 0.25),
        (2**60 + 1, float(2**60 + 1)),  # the nearest double
        (2**1000, float(2**1000)),
    ],
    ids=repr,
)
def test_real_rule_converts(value, expected):
    # The variable is fixed at 1, so the objective is the coefficient.
    problem = unit_problem()
    problem.set_objective_coefficient(0, value)
    assert solve(problem).get_objective_value() == expected


@pytest.mark.parametrize("parameter", REAL_PARAMETERS)
@pytest.mark.parametrize("value", [math.inf, -math.inf, math.nan, -0.0], ids=repr)
def test_real_rule_passes_infinities_and_nan(parameter, value):
    assert REAL_PARAMETERS[parameter](one_row_problem(), value) in (None, 1)


@pytest.mark.parametrize("parameter", REAL_PARAMETERS)
@pytest.mark.parametrize(
    "value",
    [10**400, -(10**400), IntOnly(2), RaisingNumber(), complex(1, 0), "1.0", b"1", None,
     [1.0], object()],
    ids=repr,
)
def test_real_rule_refuses(parameter, value):
    problem = one_row_problem()
    with pytest.raises(TypeError, match=r"incompatible function arguments"):
        REAL_PARAMETERS[parameter](problem, value)
    # Nothing was added or written.
    assert problem.add_constraint("next", q.EQUAL, 0.0) == 1
    assert solve(problem).get_values() == [1.0]


def test_infinite_rhs_is_stored_as_infinity():
    # x in [0, 100] starts at 100 under MAXIMIZE; x <= +inf never binds.
    problem = capped_problem(rhs=math.inf, coeff=1.0)
    assert solve(problem).get_values() == [100.0]


def test_integer_rhs_is_stored_as_its_float():
    problem = capped_problem(rhs=4, coeff=1.0)
    assert solve(problem).get_values() == [4.0]


# --- the text rule ----------------------------------------------------------

TEXT_PARAMETERS = {
    "Problem.name": lambda v: q.Problem(v, q.MINIMIZE),
    "add_variable.name": lambda v: q.Problem("p", q.MINIMIZE).add_variable(v),
    "add_constraint.name": lambda v: q.Problem("p", q.MINIMIZE).add_constraint(
        v, q.EQUAL, 0.0
    ),
}

TEXTS_ACCEPTED = ["x", "", "naïve ✓", "a\x00b", StrSub("sub"), b"raw\xff", bytearray(b"ba"),
                  BytesSub(b"bs")]
TEXTS_REFUSED = ["lone \ud800 surrogate", None, 1, 1.0, memoryview(b"x"), ["x"], q.MINIMIZE]


@pytest.mark.parametrize("parameter", TEXT_PARAMETERS)
@pytest.mark.parametrize("value", TEXTS_ACCEPTED, ids=repr)
def test_text_rule_accepts(parameter, value):
    result = TEXT_PARAMETERS[parameter](value)
    assert isinstance(result, q.Problem) or result == 0


@pytest.mark.parametrize("parameter", TEXT_PARAMETERS)
@pytest.mark.parametrize("value", TEXTS_REFUSED, ids=repr)
def test_text_rule_refuses(parameter, value):
    with pytest.raises(TypeError, match=r"incompatible (function|constructor) arguments"):
        TEXT_PARAMETERS[parameter](value)


@pytest.mark.parametrize(
    "expression, printed",
    [
        ("'naïve ✓'", "naïve ✓".encode()),
        ("'a\\x00b'", b"a\x00b"),
        ("b'raw\\xff'", b"raw\xff"),
        ("bytearray(b'ba')", b"ba"),
        ("''", b""),
    ],
)
def test_names_are_stored_as_utf8_or_raw_bytes(run_python, expression, printed):
    result = run_python(
        f"""
        import quendrake as q
        solver = q.Solver()
        solver.set_verbose(True)
        solver.solve(q.Problem({expression}, q.MINIMIZE))
        """,
        text=False,
    )
    assert result.returncode == 0, result.stderr
    assert b"\nProblem Name: " + printed + b"\nObjective Type: Minimize\n" in result.stdout


# --- the enumeration rule ---------------------------------------------------

ENUM_PARAMETERS = {
    "Problem.objective_type": (lambda v: q.Problem("p", v), q.MINIMIZE),
    "add_variable.type": (lambda v: q.Problem("p", q.MINIMIZE).add_variable("x", v), q.BINARY),
    "add_constraint.type": (
        lambda v: q.Problem("p", q.MINIMIZE).add_constraint("c", v, 0.0),
        q.EQUAL,
    ),
}


@pytest.mark.parametrize("parameter", ENUM_PARAMETERS)
def test_enumeration_rule_accepts_its_own_class(parameter):
    call, member = ENUM_PARAMETERS[parameter]
    for value in (member, type(member)(0)):
        result = call(value)
        assert isinstance(result, q.Problem) or result == 0


ENUM_REFUSED = [
    (parameter, value)
    for parameter, (_, member) in ENUM_PARAMETERS.items()
    for value in [0, 1, True, None, 1.0, "MINIMIZE", q.MAXIMIZE, q.INTEGER, q.LESS_EQUAL,
                  q.OPTIMAL]
    if type(value) is not type(member)
]


@pytest.mark.parametrize("parameter, value", ENUM_REFUSED, ids=repr)
def test_enumeration_rule_refuses_everything_else(parameter, value):
    call, _ = ENUM_PARAMETERS[parameter]
    with pytest.raises(TypeError, match=r"incompatible (function|constructor) arguments"):
        call(value)


def test_add_variable_returns_indices_and_defaults_to_continuous():
    problem = q.Problem("p", q.MAXIMIZE)
    assert problem.add_variable("a") == 0
    assert problem.add_variable("b", q.VariableType.INTEGER) == 1
    assert problem.add_variable(type=q.VariableType.BINARY, name="c") == 2
    for j in range(3):
        problem.set_variable_bounds(j, 0.0, 2.5)
        problem.set_objective_coefficient(j, 1.0)
    # Only the CONTINUOUS variable may keep its fractional upper bound.
    values = solve(problem).get_values()
    assert values[0] == 2.5
    assert values[1:] == [2.0, 2.0]


@pytest.mark.parametrize("bad_type", [1, None, q.ObjectiveType.MINIMIZE], ids=repr)
def test_refused_add_variable_adds_nothing(bad_type):
    problem = q.Problem("p", q.MINIMIZE)
    with pytest.raises(TypeError):
        problem.add_variable("x", bad_type)
    assert problem.add_variable("y") == 0


def test_add_constraint_returns_indices_whether_or_not_variables_exist():
    problem = q.Problem("p", q.MINIMIZE)
    assert problem.add_constraint("c0", q.LESS_EQUAL, 1.0) == 0
    problem.add_variable("x")
    assert problem.add_constraint(name="c1", type=q.GREATER_EQUAL, rhs=0.0) == 1


def test_problem_by_keyword_is_the_same_as_by_position():
    by_position = capped_problem()
    by_keyword = q.Problem(objective_type=q.MAXIMIZE, name="capped")
    by_keyword.add_variable("x")
    by_keyword.set_variable_bounds(0, 0.0, 100.0)
    by_keyword.set_objective_coefficient(0, 1.0)
    c = by_keyword.add_constraint("cap", q.LESS_EQUAL, 10.0)
    by_keyword.add_constraint_coefficient(c, 0, 2.0)
    assert solve(by_keyword).get_values() == solve(by_position).get_values() == [5.0]


# --- the flag rule ----------------------------------------------------------

FLAG_PREAMBLE = """
import quendrake as q

class Truth:
    def __init__(self, value):
        self.value = value
    def __bool__(self):
        return self.value

class RaisingTruth:
    def __bool__(self):
        raise ValueError("no truth")

class Sized:
    def __len__(self):
        return 1
"""


@pytest.mark.parametrize(
    "expression, prints",
    [
        ("True", True),
        ("1", True),
        ("-1", True),
        ("0.5", True),
        ("Truth(True)", True),
        ("False", False),
        ("None", False),
        ("0", False),
        ("0.0", False),
        ("Truth(False)", False),
    ],
)
def test_flag_rule_uses_the_truth_value(run_python, expression, prints):
    result = run_python(
        FLAG_PREAMBLE
        + f"""
solver = q.Solver()
solver.set_verbose(True)
solver.set_verbose({expression})
solver.solve(q.Problem("p", q.MINIMIZE))
"""
    )
    assert result.returncode == 0, result.stderr
    assert bool(result.stdout) is prints
    assert result.stdout.startswith("\n------- Branch & Bound Solver -------\n") is prints


@pytest.mark.parametrize(
    "expression", ["'yes'", "''", "[]", "[1]", "()", "{}", "object()", "Sized()", "RaisingTruth()"]
)
def test_flag_rule_refuses_objects_without_a_numeric_truth_test(run_python, expression):
    result = run_python(
        FLAG_PREAMBLE
        + f"""
solver = q.Solver()
solver.set_verbose(True)
try:
    solver.set_verbose({expression})
except TypeError as error:
    print(str(error).splitlines()[0])
solver.set_verbose(False)
solver.solve(q.Problem("p", q.MINIMIZE))
"""
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == (
        "set_verbose(): incompatible function arguments. "
        "The following argument types are supported:\n"
    )


# --- the problem rule -------------------------------------------------------


def test_solve_refuses_everything_but_a_problem_and_prints_nothing(run_python):
    result = run_python(
        """
        import quendrake as q
        solver = q.Solver()
        solver.set_verbose(True)
        solution = q.Solver().solve(q.Problem("p", q.MINIMIZE))
        for bad in (None, solver, solution, "problem", 1, q.MINIMIZE):
            try:
                solver.solve(bad)
            except TypeError as error:
                assert str(error).startswith("solve(): incompatible function arguments"), error
            else:
                raise AssertionError(bad)
        try:
            solver.solve()
        except TypeError:
            pass
        """
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == ""


# --- the TypeError text -----------------------------------------------------

SIGNATURES = {
    "add_variable": "(self: quendrake.Problem, name: str, type: quendrake.VariableType"
    " = <VariableType.CONTINUOUS: 0>) -> int",
    "set_variable_bounds": "(self: quendrake.Problem, var_index: typing.SupportsInt,"
    " lower: typing.SupportsFloat, upper: typing.SupportsFloat) -> None",
    "solve": "(self: quendrake.Solver, problem: quendrake.Problem) -> quendrake.Solution",
    "get_values": "(self: quendrake.Solution) -> list[float]",
    "Problem.__init__": "quendrake.Problem(name: str, objective_type: quendrake.ObjectiveType)",
    "Solver.__init__": "quendrake.Solver()",
}


class BadRepr:
    def __repr__(self):
        raise RuntimeError("no repr")


def expected_message(name, kind, signature, invoked):
    return (
        f"{name}(): incompatible {kind} arguments. The following argument types are supported:\n"
        f"    1. {signature}\n\nInvoked with: {invoked}"
    )


MESSAGE_CASES = [
    # (call on a problem p and a solver s, method, kind, signature key, invoked-with text)
    (lambda p, s: p.add_variable(1), "add_variable", "function", "add_variable",
     lambda p, s: f"{p!r}, 1"),
    (lambda p, s: p.add_variable(BadRepr()), "add_variable", "function", "add_variable",
     lambda p, s: f"{p!r}, <repr raised Error>"),
    (lambda p, s: p.add_variable(), "add_variable", "function", "add_variable",
     lambda p, s: f"{p!r}"),
    (lambda p, s: p.add_variable("x", q.INTEGER, 3), "add_variable", "function",
     "add_variable", lambda p, s: f"{p!r}, 'x', <VariableType.INTEGER: 1>, 3"),
    (lambda p, s: p.add_variable("x", kind=q.INTEGER), "add_variable", "function",
     "add_variable", lambda p, s: f"{p!r}, 'x'; kwargs: kind=<VariableType.INTEGER: 1>"),
    (lambda p, s: p.add_variable("x", name="y"), "add_variable", "function", "add_variable",
     lambda p, s: f"{p!r}, 'x'; kwargs: name='y'"),
    (lambda p, s: p.set_variable_bounds(0, upper="1", lower=0.0), "set_variable_bounds",
     "function", "set_variable_bounds", lambda p, s: f"{p!r}, 0; kwargs: upper='1', lower=0.0"),
    (lambda p, s: s.solve(None), "solve", "function", "solve", lambda p, s: f"{s!r}, None"),
    (lambda p, s: q.Solver.solve(None, p), "solve", "function", "solve",
     lambda p, s: f"None, {p!r}"),
    (lambda p, s: q.Solution.get_values(p), "get_values", "function", "get_values",
     lambda p, s: f"{p!r}"),
    (lambda p, s: q.Problem("x", 1), "__init__", "constructor", "Problem.__init__",
     lambda p, s: "'x', 1"),
    (lambda p, s: q.Problem("x"), "__init__", "constructor", "Problem.__init__",
     lambda p, s: "'x'"),
    (lambda p, s: q.Problem(), "__init__", "constructor", "Problem.__init__", lambda p, s: ""),
    (lambda p, s: q.Problem(None, q.MINIMIZE), "__init__", "constructor", "Problem.__init__",
     lambda p, s: "None, <ObjectiveType.MINIMIZE: 1>"),
    (lambda p, s: q.Problem(name=1, objective_type=q.MINIMIZE), "__init__", "constructor",
     "Problem.__init__", lambda p, s: "kwargs: name=1, objective_type=<ObjectiveType.MINIMIZE: 1>"),
    (lambda p, s: q.Solver(True), "__init__", "constructor", "Solver.__init__",
     lambda p, s: "True"),
]


@pytest.mark.parametrize(
    "call, name, kind, signature, invoked",
    MESSAGE_CASES,
    ids=[f"{i}-{case[1]}" for i, case in enumerate(MESSAGE_CASES)],
)
def test_type_error_message(call, name, kind, signature, invoked):
    problem, solver = q.Problem("p", q.MINIMIZE), q.Solver()
    with pytest.raises(TypeError) as error:
        call(problem, solver)
    assert str(error.value) == expected_message(
        name, kind, SIGNATURES[signature], invoked(problem, solver)
    )
    assert error.value.__cause__ is None


def test_init_on_a_foreign_object_is_refused():
    with pytest.raises(TypeError) as error:
        q.Problem.__init__(q.Solver(), "p", q.MINIMIZE)
    assert str(error.value) == "__init__(self, ...) called with invalid or missing `self` argument"


# --- a self of None ---------------------------------------------------------

SELF_NONE_CALLS = [
    ("Solution.get_status", "q.Solution.get_status(None)", ""),
    ("Solution.get_objective_value", "q.Solution.get_objective_value(None)", ""),
    ("Solution.get_values", "q.Solution.get_values(None)", ""),
    ("Solution.__repr__", "q.Solution.__repr__(None)", ""),
    ("Problem.add_variable", "q.Problem.add_variable(None, 'x')", ", 'x'"),
    ("Problem.set_objective_coefficient", "q.Problem.set_objective_coefficient(None, 0, 1.0)",
     ", 0, 1.0"),
    ("Problem.add_constraint", "q.Problem.add_constraint(None, 'c', q.EQUAL, 0.0)",
     ", 'c', <ConstraintType.EQUAL: 2>, 0.0"),
    ("Problem.add_constraint_coefficient",
     "q.Problem.add_constraint_coefficient(None, 0, 0, 1.0)", ", 0, 0, 1.0"),
    ("Problem.set_variable_bounds", "q.Problem.set_variable_bounds(None, 0, 0.0, 1.0)",
     ", 0, 0.0, 1.0"),
    ("Solver.set_verbose", "q.Solver.set_verbose(None, True)", ", True"),
    ("Solver.solve", "q.Solver.solve(None, q.Problem('p', q.MINIMIZE))",
     ", <quendrake.Problem object at"),
]


@pytest.mark.parametrize(
    "method, call, rest", SELF_NONE_CALLS, ids=[c[0] for c in SELF_NONE_CALLS]
)
def test_self_none_raises_type_error(run_python, method, call, rest):
    # In a fresh interpreter: a self that reached the library as a null
    # pointer would crash the process, which then shows as a failure here.
    result = run_python(
        f"""
        import quendrake as q
        try:
            {call}
        except TypeError as error:
            print(error)
        """
    )
    assert result.returncode == 0, result.stderr
    name = method.split(".")[1]
    assert result.stdout.startswith(f"{name}(): incompatible function arguments.")
    assert f"\n\nInvoked with: None{rest}" in result.stdout


@pytest.mark.parametrize(
    "call", ["q.Problem.__init__(None, 'p', q.MINIMIZE)", "q.Solver.__init__(None)"]
)
def test_init_with_self_none_raises_type_error(run_python, call):
    result = run_python(
        f"""
        import quendrake as q
        try:
            {call}
        except TypeError as error:
            print(error)
        """
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == "__init__(self, ...) called with invalid or missing `self` argument\n"


# --- objects, ownership and results ----------------------------------------


def test_second_init_changes_nothing():
    problem = q.Problem("p", q.MINIMIZE)
    problem.add_variable("x")
    problem.set_variable_bounds(0, 2.0, 7.0)
    problem.set_objective_coefficient(0, 1.0)
    assert problem.__init__("other", q.MAXIMIZE) is None
    assert problem.__init__(None, "not even converted") is None
    # Still MINIMIZE with its variable: x at its lower bound.
    assert problem.add_variable("y") == 1
    assert solve(problem).get_values() == [2.0, 100.0]


def test_solution_outlives_its_solver_and_problem():
    solver, problem = q.Solver(), capped_problem()
    solution = solver.solve(problem)
    del solver, problem
    gc.collect()
    assert solution.get_values() == [5.0]
    assert solution.get_objective_value() == 5.0
    assert solution.get_status() == q.OPTIMAL
    assert repr(solution) == "<quendrake.Solution objective=5.000000>"


def test_each_solve_returns_a_new_solution():
    solver, problem = q.Solver(), capped_problem()
    first, second = solver.solve(problem), solver.solve(problem)
    assert first is not second
    assert first.get_values() == second.get_values()


def test_get_values_returns_a_new_list_each_call():
    solution = solve(capped_problem())
    first, second = solution.get_values(), solution.get_values()
    assert first == second == [5.0]
    assert first is not second
    first.append(1.0)
    first[0] = -1.0
    assert second == solution.get_values() == [5.0]
    assert all(type(v) is float for v in second)


def test_problem_without_variables_gives_an_empty_list():
    solution = solve(q.Problem("empty", q.MINIMIZE))
    assert solution.get_values() == []
    assert solution.get_objective_value() == 0.0
    assert solution.get_status() == q.OPTIMAL


def test_get_status_returns_a_new_instance_each_call():
    solution = solve(capped_problem())
    first, second = solution.get_status(), solution.get_status()
    assert first is not second
    assert first is not q.SolutionStatus.OPTIMAL
    assert first == second == q.SolutionStatus.OPTIMAL
    assert type(first) is q.SolutionStatus


@pytest.mark.parametrize(
    "objective_type, objective", [(q.MINIMIZE, math.inf), (q.MAXIMIZE, -math.inf)]
)
def test_no_integer_solution_gives_infinite_objective_and_zeros(objective_type, objective):
    problem = infeasible_problem(objective_type)
    problem.add_variable("y")
    solution = solve(problem)
    assert solution.get_status() == q.SolutionStatus.INFEASIBLE
    assert solution.get_status() != q.SolutionStatus.OPTIMAL
    assert solution.get_objective_value() == objective
    assert solution.get_values() == [0.0, 0.0]


def test_node_limit_gives_a_status_without_a_member():
    # 2**18 - 1 nodes, more than the solver's limit of 100000, with the
    # integer solution found at node 18.
    solution = solve(deep_tree_problem(17))
    status = solution.get_status()
    assert type(status) is q.SolutionStatus
    assert status.value == int(status) == hash(status) == 4
    assert status.name == "???"
    assert repr(status) == "<SolutionStatus.???: 4>"
    assert str(status) == "SolutionStatus.???"
    assert status != q.SolutionStatus.OPTIMAL
    assert status != q.SolutionStatus.INFEASIBLE
    assert status != 4
    assert status == q.SolutionStatus(4)
    assert status not in q.SolutionStatus.__members__.values()
    assert solution.get_objective_value() == 0.0
    assert solution.get_values() == [0.0] * 17


def test_small_tree_of_the_same_kind_is_optimal():
    solution = solve(deep_tree_problem(3))
    assert solution.get_status() == q.OPTIMAL
    assert solution.get_values() == [0.0, 0.0, 0.0]


def test_solve_leaves_the_problem_as_it_was():
    # Branching tightens bounds in the search's own copies only.
    problem = q.Problem("branching", q.MAXIMIZE)
    problem.add_variable("x", q.INTEGER)
    problem.set_variable_bounds(0, 0.0, 10.0)
    problem.set_objective_coefficient(0, 1.0)
    c = problem.add_constraint("cap", q.LESS_EQUAL, 5.0)
    problem.add_constraint_coefficient(c, 0, 2.0)
    first = q.Solver().solve(problem)
    again, other = q.Solver(), q.Solver()
    results = [again.solve(problem), again.solve(problem), other.solve(problem)]
    for result in results:
        assert result.get_status() == first.get_status() == q.OPTIMAL
        assert result.get_values() == first.get_values() == [2.0]
        assert result.get_objective_value() == first.get_objective_value() == 2.0
    # The bounds are still [0, 10]: a new variable does not change x.
    assert problem.add_variable("y") == 1
    assert solve(problem).get_values() == [2.0, 0.0]
