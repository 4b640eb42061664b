"""The verbose report, which the solver writes to the process's own stdout."""

import os
import re

import pytest

TESTS_DIR = os.path.dirname(os.path.abspath(__file__))

SOLVE_TIME = re.compile(r"^Solve Time: \d+(\.\d+)? seconds$", re.MULTILINE)

SMALL = """
problem = q.Problem("small", q.MAXIMIZE)
problem.add_variable("x", q.INTEGER)
problem.set_variable_bounds(0, 0.0, 10.0)
problem.set_objective_coefficient(0, 1.0)
c = problem.add_constraint("cap", q.LESS_EQUAL, 5.0)
problem.add_constraint_coefficient(c, 0, 2.0)
"""

SMALL_REPORT = """
------- Branch & Bound Solver -------
Problem Name: small
Objective Type: Maximize
Number of Variables: 1
Number of Constraints: 1
 - Continuous Variables: 0
 - Integer Variables: 1
 - Binary Variables: 0
Node 1 at depth 0: LP obj = 2.5
Node 1: Branching on x0 = 2.5
Node 1: Created 2 children (depths 1, 1)
Node 2 at depth 1: LP obj = 2
Node 2: New integer solution found! Objective: 2 [2]
Node 3: LP infeasible, pruned

------- Branch & Bound Complete -------
Nodes processed: 3
Nodes pruned: 1
Solution Status: Optimal
Objective Value: 2
Solve Time: 0 seconds
Iterations: 3
Variable Values:
 - Variable 0: 2
"""

# Fifteen nodes: a progress line at node 10, and integral nodes that break
# their caps rejected as infeasible.
TREE = """
from problems import deep_tree_problem
problem = deep_tree_problem(3)
"""

TREE_REPORT = """
------- Branch & Bound Solver -------
Problem Name: deep
Objective Type: Minimize
Number of Variables: 3
Number of Constraints: 3
 - Continuous Variables: 0
 - Integer Variables: 3
 - Binary Variables: 0
Node 1 at depth 0: LP obj = -2.99997
Node 1: Branching on x0 = 0.99999
Node 1: Created 2 children (depths 1, 1)
Node 2 at depth 1: LP obj = -1.99998
Node 2: Branching on x1 = 0.99999
Node 2: Created 2 children (depths 2, 2)
Node 3 at depth 2: LP obj = -0.99999
Node 3: Branching on x2 = 0.99999
Node 3: Created 2 children (depths 3, 3)
Node 4 at depth 3: LP obj = 0
Node 4: New integer solution found! Objective: 0 [0, 0, 0]
Node 5 at depth 3: LP obj = -1
Node 5: LP infeasible, pruned
Node 6 at depth 2: LP obj = -1.99999
Node 6: Branching on x2 = 0.99999
Node 6: Created 2 children (depths 3, 3)
Node 7 at depth 3: LP obj = -1
Node 7: LP infeasible, pruned
Node 8 at depth 3: LP obj = -2
Node 8: LP infeasible, pruned
Node 9 at depth 1: LP obj = -2.99998
Node 9: Branching on x1 = 0.99999
Node 9: Created 2 children (depths 2, 2)
Processed 10 nodes, best: 0
Node 10 at depth 2: LP obj = -1.99999
Node 10: Branching on x2 = 0.99999
Node 10: Created 2 children (depths 3, 3)
Node 11 at depth 3: LP obj = -1
Node 11: LP infeasible, pruned
Node 12 at depth 3: LP obj = -2
Node 12: LP infeasible, pruned
Node 13 at depth 2: LP obj = -2.99999
Node 13: Branching on x2 = 0.99999
Node 13: Created 2 children (depths 3, 3)
Node 14 at depth 3: LP obj = -2
Node 14: LP infeasible, pruned
Node 15 at depth 3: LP obj = -3
Node 15: LP infeasible, pruned

------- Branch & Bound Complete -------
Nodes processed: 15
Nodes pruned: 7
Solution Status: Optimal
Objective Value: 0
Solve Time: 0 seconds
Iterations: 15
Variable Values:
"""

INFEASIBLE = """
problem = q.Problem("", q.MINIMIZE)
problem.add_variable("x", q.BINARY)
problem.set_variable_bounds(0, 1.0, 0.0)
"""

# The empty name leaves "Problem Name: " alone on its line.
INFEASIBLE_REPORT = "\n------- Branch & Bound Solver -------\nProblem Name: \n" + """\
Objective Type: Minimize
Number of Variables: 1
Number of Constraints: 0
 - Continuous Variables: 0
 - Integer Variables: 0
 - Binary Variables: 1
Node 1: LP infeasible, pruned

------- Branch & Bound Complete -------
Nodes processed: 1
Nodes pruned: 1
Solution Status: Infeasible
Objective Value: inf
Solve Time: 0 seconds
Iterations: 1
Variable Values:
"""


def normalised(report):
    # The only line that depends on the machine.
    return SOLVE_TIME.sub("Solve Time: 0 seconds", report)


@pytest.mark.parametrize(
    "build, report",
    [(SMALL, SMALL_REPORT), (TREE, TREE_REPORT), (INFEASIBLE, INFEASIBLE_REPORT)],
    ids=["small", "tree", "infeasible"],
)
def test_verbose_solve_prints_the_report(run_python, build, report):
    result = run_python(
        f"import sys\nsys.path.insert(0, {TESTS_DIR!r})\nimport quendrake as q\n"
        + build
        + "solver = q.Solver()\nsolver.set_verbose(True)\nsolver.solve(problem)\n"
    )
    assert result.returncode == 0, result.stderr
    assert SOLVE_TIME.search(result.stdout)
    assert normalised(result.stdout) == report
    assert result.stderr == ""


@pytest.mark.parametrize(
    "settings", ["", "solver.set_verbose(False)\n", "solver.set_verbose(True)\nsolver.set_verbose(False)\n"],
    ids=["default", "off", "on-then-off"],
)
def test_quiet_solver_prints_nothing(run_python, settings):
    result = run_python(
        "import quendrake as q\n" + SMALL + "solver = q.Solver()\n" + settings
        + "solution = solver.solve(problem)\nassert solution.get_values() == [2.0]\n"
    )
    assert result.returncode == 0, result.stderr
    assert result.stdout == ""


def test_report_bypasses_sys_stdout(run_python):
    result = run_python(
        "import io, sys\nimport quendrake as q\n" + SMALL
        + "solver = q.Solver()\nsolver.set_verbose(True)\n"
        "sys.stdout, captured = io.StringIO(), sys.stdout\n"
        "solver.solve(problem)\n"
        "text, sys.stdout = sys.stdout.getvalue(), captured\n"
        "sys.stderr.write(repr(text))\n"
    )
    assert result.returncode == 0, result.stderr
    assert result.stderr == "''"
    assert normalised(result.stdout) == SMALL_REPORT
