"""Solution.__repr__, Problem.set_variable_bounds, Problem.add_constraint_coefficient."""

import math
import sys

import pytest

import quendrake as q
from problems import box_problem, capped_problem, infeasible_problem, solve, solved_with_objective


@pytest.mark.parametrize(
    "objective, text",
    [
        (12.5, "12.500000"),
        (2.0 / 3.0, "0.666667"),  # rounded, not cut
        (-2.0 / 3.0, "-0.666667"),
        (-1e-7, "-0.000000"),
        (0.0, "0.000000"),
        (1e20, "100000000000000000000.000000"),
        (1e-300, "0.000000"),
    ],
)
def test_repr_uses_fixed_notation_with_six_decimals(objective, text):
    solution = solved_with_objective(objective)
    assert solution.get_objective_value() == objective
    assert repr(solution) == f"<quendrake.Solution objective={text}>"
    assert str(solution) == repr(solution)


def test_repr_of_the_largest_double_has_every_digit():
    solution = solved_with_objective(sys.float_info.max)
    text = repr(solution)
    digits = text.removeprefix("<quendrake.Solution objective=").removesuffix(">")
    assert len(digits) == 316 and digits.endswith(".000000")
    assert digits == "%f" % sys.float_info.max


@pytest.mark.parametrize(
    "objective_type, text", [(q.MINIMIZE, "inf"), (q.MAXIMIZE, "-inf")], ids=["min", "max"]
)
def test_repr_of_an_infinite_objective(objective_type, text):
    solution = solve(infeasible_problem(objective_type))
    assert repr(solution) == f"<quendrake.Solution objective={text}>"


# --- set_variable_bounds ----------------------------------------------------


@pytest.mark.parametrize("var_index", [-1, 3, 2**31 - 1, -(2**31)])
def test_bounds_for_an_index_that_names_no_variable_are_ignored(var_index):
    problem = box_problem(3)
    assert problem.set_variable_bounds(var_index, 4.0, 4.0) is None
    assert solve(problem).get_values() == [10.0, 10.0, 10.0]


def test_bounds_by_keyword_in_any_order():
    problem = box_problem(2)
    problem.set_variable_bounds(1, upper=6.0, lower=4.0)
    problem.set_variable_bounds(var_index=0, lower=1.0, upper=2.0)
    # No objective: MINIMIZE puts each variable at its upper bound.
    assert solve(problem).get_values() == [2.0, 6.0]


def test_second_bounds_replace_both_of_the_first():
    problem = box_problem(1)
    problem.set_objective_coefficient(0, 1.0)
    problem.set_variable_bounds(0, 3.0, 4.0)
    problem.set_variable_bounds(0, -2.0, 9.0)
    assert solve(problem).get_values() == [-2.0]


def test_inverted_bounds_are_stored_and_make_the_problem_infeasible():
    problem = box_problem(2)
    assert problem.set_variable_bounds(0, 5.0, 1.0) is None
    solution = solve(problem)
    assert solution.get_status() == q.INFEASIBLE
    assert solution.get_values() == [0.0, 0.0]


def test_binary_bounds_are_not_narrowed():
    problem = q.Problem("p", q.MAXIMIZE)
    problem.add_variable("b", q.BINARY)
    problem.set_variable_bounds(0, 0.0, 5.0)
    problem.set_objective_coefficient(0, 1.0)
    assert solve(problem).get_values() == [5.0]


def test_infinite_bounds_are_stored():
    problem = box_problem(1)
    problem.set_variable_bounds(0, -math.inf, math.inf)
    # No finite bound: the start stands in 100 for the upper bound.
    assert solve(problem).get_values() == [100.0]


# --- add_constraint_coefficient ----------------------------------------------


def test_coefficient_puts_the_variable_into_the_row():
    assert solve(capped_problem(rhs=10.0, coeff=2.0)).get_values() == [5.0]


def test_second_coefficient_replaces_the_first():
    problem = capped_problem(rhs=10.0, coeff=2.0)
    problem.add_constraint_coefficient(0, 0, 4.0)
    assert solve(problem).get_values() == [2.5]


@pytest.mark.parametrize("constraint_index", [-1, 1, 2**31 - 1, -(2**31)])
def test_coefficient_for_an_index_that_names_no_constraint_is_ignored(constraint_index):
    problem = q.Problem("p", q.MAXIMIZE)
    problem.add_variable("x")
    problem.set_variable_bounds(0, 0.0, 100.0)
    problem.set_objective_coefficient(0, 1.0)
    problem.add_constraint("cap", q.LESS_EQUAL, 10.0)
    assert problem.add_constraint_coefficient(constraint_index, 0, 2.0) is None
    assert solve(problem).get_values() == [100.0]


@pytest.mark.parametrize("var_index", [-1, -(2**31), 2**31 - 1])
def test_coefficient_of_a_variable_that_never_exists_has_no_effect(var_index):
    problem = capped_problem(rhs=10.0, coeff=2.0)
    problem.add_constraint_coefficient(0, var_index, 1000.0)
    assert solve(problem).get_values() == [5.0]


def test_coefficient_counts_once_its_variable_is_added():
    problem = capped_problem(rhs=10.0, coeff=2.0)
    problem.add_constraint_coefficient(0, 1, 3.0)
    assert solve(problem).get_values() == [5.0]
    problem.add_variable("y")
    problem.set_variable_bounds(1, 0.0, 100.0)
    problem.set_objective_coefficient(1, 1.0)
    # Both start at 100; the row 2x + 3y <= 10 now moves both.
    x, y = solve(problem).get_values()
    assert 2 * x + 3 * y == pytest.approx(10.0)
    assert x < 100.0 and y < 100.0


def test_zero_coefficient_is_stored_and_weighs_nothing():
    problem = capped_problem(rhs=10.0, coeff=2.0)
    problem.add_constraint_coefficient(0, 0, 0.0)
    # With only a zero entry the row cannot move x; at 0 * 100 = 0 it holds.
    assert solve(problem).get_values() == [100.0]
