"""Random sequences of calls, with valid, extreme and wrong arguments.

A Python model follows every call that should succeed, so that each solution
can be checked against the problem as it stands: an integer solution lies
within its bounds, is integral where it must be and satisfies every
constraint within the tolerance.
"""

import math

from hypothesis import HealthCheck, event, given, settings
from hypothesis import strategies as st

import quendrake as q

TOLERANCE = 1e-6
MAX_VARIABLES = 4
MAX_CONSTRAINTS = 3
BAD = object()  # marks an argument that the conversion must refuse

ENUM_MEMBERS = [
    q.CONTINUOUS, q.INTEGER, q.BINARY, q.MAXIMIZE, q.MINIMIZE, q.LESS_EQUAL,
    q.GREATER_EQUAL, q.EQUAL, q.OPTIMAL, q.INFEASIBLE,
]
WRONG_TYPES = [None, "1", b"1", [], (), {}, object(), complex(1, 1)]


def accepted(strategy, convert=lambda v: v):
    return strategy.map(lambda v: (v, convert(v)))


def refused(strategy):
    return strategy.map(lambda v: (v, BAD))


def mostly(valid, invalid):
    """`valid` nine times in ten, so that most calls get through."""
    return st.integers(0, 9).flatmap(lambda i: invalid if i == 0 else valid)


indices = mostly(
    st.one_of(
        accepted(st.integers(-2, MAX_VARIABLES + 1)),
        accepted(st.integers(0, MAX_VARIABLES - 1)),
        accepted(st.sampled_from([2**31 - 1, -(2**31)])),
        accepted(st.booleans(), int),
        accepted(st.sampled_from(ENUM_MEMBERS), int),
    ),
    st.one_of(
        refused(st.integers(min_value=2**31, max_value=2**80)),
        refused(st.integers(max_value=-(2**31) - 1, min_value=-(2**80))),
        refused(st.floats(allow_nan=True, allow_infinity=True)),
        refused(st.sampled_from(WRONG_TYPES)),
    ),
)

reals = mostly(
    st.one_of(
        accepted(st.integers(-20, 20), float),
        accepted(st.floats(-20.0, 20.0)),
        accepted(st.floats(allow_nan=True, allow_infinity=True)),
        accepted(st.sampled_from([math.inf, -math.inf, math.nan, 1e308, -1e308, 5e-324])),
        accepted(st.booleans(), float),
    ),
    st.one_of(
        refused(st.sampled_from([10**400, -(10**400)])),
        refused(st.sampled_from(WRONG_TYPES)),
    ),
)

texts = mostly(
    st.one_of(accepted(st.text(max_size=6)), accepted(st.binary(max_size=6))),
    st.one_of(
        refused(st.sampled_from(["\ud800", "a\udfff"])),
        refused(st.sampled_from([None, 1, 2.5, q.MINIMIZE])),
    ),
)


def members_of(enum):
    own = list(enum.__members__.values())
    others = [m for m in ENUM_MEMBERS if type(m) is not enum]
    return mostly(
        accepted(st.sampled_from(own), int),
        refused(st.sampled_from(others + [0, 1, None, 1.0])),
    )


# set_verbose is given only values that keep the report off, so that the
# solves print nothing into the test run.
quiet_flags = mostly(
    accepted(st.sampled_from([False, None, 0, 0.0])),
    refused(st.sampled_from(["yes", "", [], [1], object()])),
)

new_variable = st.tuples(st.just("add_variable"), texts, members_of(q.VariableType))
new_constraint = st.tuples(
    st.just("add_constraint"), texts, members_of(q.ConstraintType), reals
)
operations = st.one_of(
    new_variable,
    st.tuples(st.just("set_objective_coefficient"), indices, reals),
    new_constraint,
    st.tuples(st.just("add_constraint_coefficient"), indices, indices, reals),
    st.tuples(st.just("set_variable_bounds"), indices, reals, reals),
    st.tuples(st.just("set_verbose"), quiet_flags),
    st.tuples(st.just("solve")),
)


class Model:
    """What the problem should hold after the calls that succeeded."""

    def __init__(self, objective_type):
        self.minimize = objective_type == q.MINIMIZE
        self.variables = []  # [type, lower, upper, objective coefficient]
        self.constraints = []  # [type, rhs, {var_index: coeff} in insertion order]

    def apply(self, name, args):
        n, m = len(self.variables), len(self.constraints)
        if name == "add_variable":
            self.variables.append([args[1], -math.inf, math.inf, 0.0])
            return n
        if name == "add_constraint":
            self.constraints.append([args[1], args[2], {}])
            return m
        if name == "set_objective_coefficient":
            if 0 <= args[0] < n:
                self.variables[args[0]][3] = args[1]
        elif name == "set_variable_bounds":
            if 0 <= args[0] < n:
                self.variables[args[0]][1:3] = args[1:]
        elif name == "add_constraint_coefficient":
            if 0 <= args[0] < m:
                self.constraints[args[0]][2][args[1]] = args[2]
        return None

    def check(self, solution):
        n = len(self.variables)
        values = solution.get_values()
        objective = solution.get_objective_value()
        status = solution.get_status()
        assert len(values) == n
        assert all(type(v) is float for v in values)
        assert status.value in (1, 2, 4)  # INFEASIBLE, OPTIMAL, ITERATION_LIMIT
        event(f"{status!r} with {n} variables and {len(self.constraints)} constraints")
        if status == q.INFEASIBLE:
            # No point became the incumbent.
            assert objective == (math.inf if self.minimize else -math.inf)
            assert values == [0.0] * n
            return
        # A found point's objective may overflow to an infinity, never to NaN.
        assert not math.isnan(objective)
        for (kind, lower, upper, _), v in zip(self.variables, values):
            assert lower - TOLERANCE <= v <= upper + TOLERANCE
            if kind != q.CONTINUOUS.value:
                assert min(v - math.floor(v), math.ceil(v) - v) <= TOLERANCE
        for kind, rhs, row in self.constraints:
            # Summed in the row's order, as the library sums it.
            activity = 0.0
            for j, a in row.items():
                if 0 <= j < n:
                    activity += values[j] * a
            assert not (kind == q.LESS_EQUAL.value and activity > rhs + TOLERANCE)
            assert not (kind == q.GREATER_EQUAL.value and rhs - TOLERANCE > activity)
            assert not (kind == q.EQUAL.value and abs(activity - rhs) > TOLERANCE)
        total = 0.0
        for (_, _, _, c), v in zip(self.variables, values):
            total += c * v
        assert objective == total


def solve_and_check(solver, problem, model):
    solution = solver.solve(problem)
    model.check(solution)
    # The problem is unchanged, so a second solve agrees to the last bit.
    again = q.Solver().solve(problem)
    assert repr(again.get_values()) == repr(solution.get_values())
    assert repr(again.get_objective_value()) == repr(solution.get_objective_value())
    assert again.get_status() == solution.get_status()


@settings(
    max_examples=300,
    deadline=None,
    suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large],
)
@given(
    name=texts,
    objective_type=members_of(q.ObjectiveType),
    program=st.tuples(
        st.lists(new_variable, min_size=1, max_size=MAX_VARIABLES),
        st.lists(new_constraint, max_size=MAX_CONSTRAINTS),
        st.lists(operations, max_size=16),
    ).map(lambda parts: parts[0] + parts[1] + parts[2]),
)
def test_random_calls_never_crash_and_solutions_hold(name, objective_type, program):
    arguments = (name, objective_type)
    if any(converted is BAD for _, converted in arguments):
        try:
            q.Problem(name[0], objective_type[0])
        except TypeError:
            return
        raise AssertionError("Problem() accepted a refused argument")
    problem = q.Problem(name[0], objective_type[0])
    model = Model(objective_type[0])
    solver = q.Solver()
    solves = 0

    for operation, *arguments in program:
        if operation == "solve":
            if solves < 2:
                solves += 1
                solve_and_check(solver, problem, model)
            continue
        if operation == "add_variable" and len(model.variables) == MAX_VARIABLES:
            continue
        if operation == "add_constraint" and len(model.constraints) == MAX_CONSTRAINTS:
            continue
        raw = [value for value, _ in arguments]
        converted = [value for _, value in arguments]
        target = solver if operation == "set_verbose" else problem
        method = getattr(target, operation)
        if any(value is BAD for value in converted):
            try:
                method(*raw)
            except TypeError as error:
                assert str(error).startswith(f"{operation}(): incompatible function arguments")
                continue
            raise AssertionError(f"{operation}{tuple(raw)!r} accepted a refused argument")
        result = method(*raw)
        if operation != "set_verbose":
            assert result == model.apply(operation, converted)
        else:
            assert result is None

    solve_and_check(solver, problem, model)
