"""Searches as a Python user sees them, the start point and the acceptance of
integer solutions included."""

import math

import pytest

import quendrake as q
from problems import solve


def single_variable(objective_type, lower, upper, coeff, type=q.CONTINUOUS):
    problem = q.Problem("single", objective_type)
    problem.add_variable("x", type)
    problem.set_variable_bounds(0, lower, upper)
    problem.set_objective_coefficient(0, coeff)
    return problem


@pytest.mark.parametrize(
    "objective_type, lower, upper, coeff, value",
    [
        # An infinite favoured bound stands in as 100 or 0, kept within the
        # finite bound on the other side.
        (q.MAXIMIZE, 200.0, math.inf, 1.0, 200.0),
        (q.MINIMIZE, -math.inf, -5.0, 1.0, -5.0),
        (q.MINIMIZE, 150.0, math.inf, -1.0, 150.0),
        (q.MAXIMIZE, -math.inf, -3.0, -1.0, -3.0),
        # Within the bounds the stand-ins stay as they are.
        (q.MAXIMIZE, 0.0, math.inf, 1.0, 100.0),
        (q.MINIMIZE, -math.inf, 3.0, 1.0, 0.0),
        (q.MINIMIZE, -math.inf, math.inf, 1.0, 0.0),
        (q.MINIMIZE, -math.inf, math.inf, 0.0, 100.0),
    ],
)
def test_start_point_lies_within_finite_bounds(objective_type, lower, upper, coeff, value):
    solution = solve(single_variable(objective_type, lower, upper, coeff))
    assert solution.get_status() == q.OPTIMAL
    assert solution.get_values() == [value]
    assert solution.get_objective_value() == coeff * value


def test_integral_point_that_breaks_a_constraint_is_no_solution():
    # The row holds no entry for a variable that exists, so it reads
    # 0 <= -0.05: broken, but by less than the repair's final allowance of 0.1.
    problem = single_variable(q.MINIMIZE, 0.0, 1.0, 1.0)
    c = problem.add_constraint("broken", q.LESS_EQUAL, -0.05)
    problem.add_constraint_coefficient(c, 5, 1.0)
    solution = solve(problem)
    assert solution.get_status() == q.INFEASIBLE
    assert solution.get_objective_value() == math.inf
    assert solution.get_values() == [0.0]


def test_row_that_holds_is_no_obstacle():
    problem = single_variable(q.MINIMIZE, 0.0, 1.0, 1.0)
    c = problem.add_constraint("holds", q.LESS_EQUAL, 0.05)
    problem.add_constraint_coefficient(c, 5, 1.0)
    assert solve(problem).get_status() == q.OPTIMAL


def test_integral_point_that_breaks_a_bound_is_no_solution():
    # A NaN upper bound passes the bound test, but no value lies below it.
    problem = single_variable(q.MINIMIZE, 0.0, math.nan, 1.0)
    solution = solve(problem)
    assert solution.get_status() == q.INFEASIBLE
    assert solution.get_values() == [0.0]


@pytest.mark.parametrize(
    "type, value", [(q.CONTINUOUS, 2.5), (q.INTEGER, 2.0), (q.BINARY, 2.0)]
)
def test_integer_variables_are_branched_to_integral_values(type, value):
    problem = single_variable(q.MAXIMIZE, 0.0, 10.0, 1.0, type)
    c = problem.add_constraint("cap", q.LESS_EQUAL, 5.0)
    problem.add_constraint_coefficient(c, 0, 2.0)
    solution = solve(problem)
    assert solution.get_status() == q.OPTIMAL
    assert solution.get_values() == [value]
    assert solution.get_objective_value() == value


def test_greater_equal_and_equal_rows_are_repaired():
    problem = q.Problem("rows", q.MINIMIZE)
    for name in ("x", "y"):
        j = problem.add_variable(name)
        problem.set_variable_bounds(j, 0.0, 100.0)
        problem.set_objective_coefficient(j, 1.0)
    at_least = problem.add_constraint("at_least", q.GREATER_EQUAL, 10.0)
    problem.add_constraint_coefficient(at_least, 0, 1.0)
    problem.add_constraint_coefficient(at_least, 1, 3.0)
    equal = problem.add_constraint("equal", q.EQUAL, 2.5)
    problem.add_constraint_coefficient(equal, 0, 1.0)
    solution = solve(problem)
    x, y = solution.get_values()
    assert solution.get_status() == q.OPTIMAL
    assert x == pytest.approx(2.5)
    assert x + 3 * y >= 10.0 - 1e-6
    assert solution.get_objective_value() == pytest.approx(x + y)


@pytest.mark.parametrize(
    "objective_type, coeff, objective",
    [(q.MAXIMIZE, 1e308, math.inf), (q.MINIMIZE, -1e308, -math.inf)],
)
def test_found_point_whose_objective_overflows_is_optimal(objective_type, coeff, objective):
    solution = solve(single_variable(objective_type, 0.0, 10.0, coeff, q.INTEGER))
    assert solution.get_status() == q.OPTIMAL
    assert solution.get_objective_value() == objective
    assert solution.get_values() == [10.0]


@pytest.mark.parametrize(
    "variables, type, rhs, row",
    [
        # inf - inf at x = y = 10
        ((10.0, 10.0), q.EQUAL, 1.0, [(0, 1e308), (1, -1e308)]),
        ((5.0,), q.LESS_EQUAL, math.nan, [(0, 1.0)]),
        # x is free; y is fixed at 0
        ((None, 0.0), q.GREATER_EQUAL, 100.0, [(0, math.nan), (1, 1.0)]),
        # inf * 0
        ((0.0,), q.GREATER_EQUAL, 1.0, [(0, math.inf)]),
    ],
    ids=["inf_minus_inf", "nan_rhs", "nan_coefficient", "inf_times_zero"],
)
def test_point_at_which_a_constraint_is_undefined_is_no_solution(variables, type, rhs, row):
    problem = q.Problem("undefined", q.MINIMIZE)
    for value in variables:
        j = problem.add_variable("x")
        if value is not None:
            problem.set_variable_bounds(j, value, value)
    c = problem.add_constraint("row", type, rhs)
    for k, coeff in row:
        problem.add_constraint_coefficient(c, k, coeff)
    solution = solve(problem)
    assert solution.get_status() == q.INFEASIBLE
    assert solution.get_objective_value() == math.inf
    assert solution.get_values() == [0.0] * len(variables)


@pytest.mark.parametrize(
    "objective_type, type, lower, coeff, constraint_type, constraint_coeff, rhs",
    [
        (q.MINIMIZE, q.CONTINUOUS, -math.inf, 1.0, q.LESS_EQUAL, 3.0, -math.inf),
        (q.MAXIMIZE, q.INTEGER, -math.inf, 1.0, q.EQUAL, 2.5, math.inf),
        (q.MAXIMIZE, q.INTEGER, 0.0, 1.0, q.GREATER_EQUAL, 1.0, math.inf),
        # The objective at x = inf is 0 * inf, NaN.
        (q.MINIMIZE, q.CONTINUOUS, 0.0, 0.0, q.GREATER_EQUAL, 1.0, math.inf),
    ],
    ids=["le_minus_inf", "eq_inf", "ge_inf", "nan_objective"],
)
def test_point_at_infinity_is_no_solution(
    capfd, objective_type, type, lower, coeff, constraint_type, constraint_coeff, rhs
):
    problem = single_variable(objective_type, lower, math.inf, coeff, type)
    c = problem.add_constraint("row", constraint_type, rhs)
    problem.add_constraint_coefficient(c, 0, constraint_coeff)
    solver = q.Solver()
    solver.set_verbose(True)
    capfd.readouterr()
    solution = solver.solve(problem)
    report = capfd.readouterr().out
    assert solution.get_status() == q.INFEASIBLE
    start = -math.inf if objective_type == q.MAXIMIZE else math.inf
    assert solution.get_objective_value() == start
    assert solution.get_values() == [0.0]
    assert "Node 1: LP infeasible, pruned\n" in report
    assert "Nodes pruned: 1\n" in report
    assert "New integer solution" not in report
