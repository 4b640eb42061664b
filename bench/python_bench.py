"""Cost of the Python layer: nanoseconds per API call, and R_py, the time of
Solver().solve(p) from Python over the time of the same solve in C++.

Usage: python bench/python_bench.py [path/to/api_solve]

The C++ figure comes from bench/api_solve (built with the C++ benchmarks),
which builds the same problem through the library.
"""

import subprocess
import sys
import time
from pathlib import Path

import quendrake as q

# Keep in step with build_problem() in api_solve.cpp.
VARIABLES = 100_000
ROW_LENGTH = 100
INTEGERS = 10
REPEATS = 20


def build_problem():
    """Builds the problem and returns it with the number of API calls made."""
    calls = 1
    p = q.Problem("api-bench", q.ObjectiveType.MAXIMIZE)
    integer, continuous = q.VariableType.INTEGER, q.VariableType.CONTINUOUS
    for i in range(VARIABLES):
        is_integer = i < INTEGERS
        x = p.add_variable(f"x{i}", integer if is_integer else continuous)
        p.set_variable_bounds(x, 0.0, 2.5 if is_integer else 10.0)
        p.set_objective_coefficient(x, 1.0 + i % 5)
        calls += 3
    for r in range(VARIABLES // ROW_LENGTH):
        c = p.add_constraint(f"c{r}", q.ConstraintType.LESS_EQUAL, 500.0)
        calls += 1
        for j in range(ROW_LENGTH):
            k = r * ROW_LENGTH + j
            i = INTEGERS + k % (VARIABLES - INTEGERS)
            p.add_constraint_coefficient(c, i, 1.0 + (i * 7) % 3)
            calls += 1
    return p, calls


def best_solve_ns(p):
    solver = q.Solver()
    best = None
    for _ in range(REPEATS):
        start = time.perf_counter_ns()
        solver.solve(p)
        elapsed = time.perf_counter_ns() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    default = Path(__file__).resolve().parent.parent / "build" / "bench" / "api_solve"
    cpp = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    if not cpp.exists():
        sys.exit(f"{cpp} not found: build the C++ benchmarks first")

    start = time.perf_counter_ns()
    p, calls = build_problem()
    build_ns = time.perf_counter_ns() - start
    print(f"API calls: {calls}, {build_ns / calls:.0f} ns per call (building the problem)")

    py_ns = best_solve_ns(p)
    out = subprocess.run([str(cpp), str(REPEATS)], check=True, capture_output=True, text=True)
    cpp_ns, nodes = (int(v) for v in out.stdout.split())
    print(f"solve: {nodes} nodes, Python {py_ns / 1e6:.2f} ms, C++ {cpp_ns / 1e6:.2f} ms")
    print(f"R_py = {py_ns / cpp_ns:.3f}")


if __name__ == "__main__":
    main()
