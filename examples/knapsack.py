"""A small 0/1 knapsack: pick the items of greatest total value whose weights
fit the capacity, with the solver's search report switched on.

Run it with the interpreter into which `quendrake` is installed:

    python examples/knapsack.py
"""

import quendrake as q

ITEMS = [
    # name, value, weight
    ("map", 9, 1),
    ("compass", 13, 2),
    ("water", 15, 6),
    ("sandwich", 5, 4),
    ("tent", 20, 9),
    ("camera", 10, 3),
    ("torch", 6, 2),
]
CAPACITY = 15


def build_problem():
    problem = q.Problem("knapsack", q.ObjectiveType.MAXIMIZE)
    weight = problem.add_constraint("weight", q.ConstraintType.LESS_EQUAL, CAPACITY)
    for name, value, item_weight in ITEMS:
        x = problem.add_variable(name, q.VariableType.BINARY)
        # BINARY carries no bounds of its own.
        problem.set_variable_bounds(x, 0.0, 1.0)
        problem.set_objective_coefficient(x, value)
        problem.add_constraint_coefficient(weight, x, item_weight)
    return problem


def main():
    solver = q.Solver()
    # The report goes straight to the process's stdout, not through sys.stdout.
    solver.set_verbose(True)
    solution = solver.solve(build_problem())

    print()
    print("Status:", solution.get_status().name)
    print("Objective:", solution.get_objective_value())
    for (name, _, _), value in zip(ITEMS, solution.get_values()):
        print(f"{name} = {value:g}")


if __name__ == "__main__":
    main()
