"""Small problems whose solutions show what the module stored."""

import quendrake as q


def solve(problem):
    return q.Solver().solve(problem)


def box_problem(count=3, objective_type=q.MINIMIZE):
    """`count` continuous variables in [0, 10] with no objective.

    With no constraints each variable ends at the bound that its objective
    coefficient favours: under MINIMIZE 0.0 when the coefficient is positive,
    10.0 otherwise. The values thereby show which coefficients were written.
    """
    problem = q.Problem("box", objective_type)
    for j in range(count):
        problem.add_variable(f"x{j}")
        problem.set_variable_bounds(j, 0.0, 10.0)
    return problem


def unit_problem(objective_type=q.MINIMIZE):
    """One continuous variable fixed at 1: the objective is its coefficient."""
    problem = q.Problem("unit", objective_type)
    problem.add_variable("x")
    problem.set_variable_bounds(0, 1.0, 1.0)
    return problem


def solved_with_objective(value):
    """A solution whose objective value is `value` (finite)."""
    problem = unit_problem()
    problem.set_objective_coefficient(0, value)
    return solve(problem)


def infeasible_problem(objective_type):
    """A variable whose bounds cross: no node is feasible."""
    problem = q.Problem("crossed", objective_type)
    problem.add_variable("x")
    problem.set_variable_bounds(0, 5.0, 1.0)
    return problem


def capped_problem(rhs=10.0, coeff=2.0):
    """MAXIMIZE x in [0, 100] subject to coeff * x <= rhs.

    x starts at 100 and the repair moves it onto the constraint, so the
    solution is rhs / coeff.
    """
    problem = q.Problem("capped", q.MAXIMIZE)
    problem.add_variable("x")
    problem.set_variable_bounds(0, 0.0, 100.0)
    problem.set_objective_coefficient(0, 1.0)
    c = problem.add_constraint("cap", q.LESS_EQUAL, rhs)
    problem.add_constraint_coefficient(c, 0, coeff)
    return problem


def deep_tree_problem(count):
    """A search tree with all 2**(count + 1) - 1 nodes.

    Every x_k is INTEGER in [0, 1] and capped just below 1, so each
    relaxation leaves the unbranched ones at 0.99999: fractional. A node with
    some x_k fixed at 1 breaks its cap by only 1e-5, which the repair accepts,
    so it is branched further; only the all-zero leaf, the first one reached,
    is an integer solution, with objective 0. Every other node has a negative
    objective and escapes pruning.
    """
    problem = q.Problem("deep", q.MINIMIZE)
    for k in range(count):
        j = problem.add_variable(f"x{k}", q.INTEGER)
        problem.set_variable_bounds(j, 0.0, 1.0)
        problem.set_objective_coefficient(j, -1.0)
        c = problem.add_constraint(f"cap{k}", q.LESS_EQUAL, 1.0 - 1e-5)
        problem.add_constraint_coefficient(c, j, 1.0)
    return problem
