// The C++ side of the Python benchmark (bench/python_bench.py): builds the same
// problem through the library and prints the best time of `solve` in
// nanoseconds, so that the Python side can compare its own solve with it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "solver/branch_bound_solver.h"
#include "solver/problem.h"

namespace {

using namespace Quendrake;

// Keep in step with build_problem() in python_bench.py.
constexpr std::int32_t kVariables = 100000;
constexpr std::int32_t kRowLength = 100;
constexpr std::int32_t kIntegers = 10;

Problem build_problem() {
  Problem problem("api-bench", ObjectiveType::MAXIMIZE);
  for (std::int32_t i = 0; i < kVariables; ++i) {
    const bool integer = i < kIntegers;
    const std::int32_t x =
        problem.add_variable("x" + std::to_string(i),
                             integer ? VariableType::INTEGER : VariableType::CONTINUOUS);
    auto& variable = problem.variables[static_cast<std::size_t>(x)];
    variable.lower = 0.0;
    variable.upper = integer ? 2.5 : 10.0;
    problem.set_objective_coefficient(x, 1.0 + i % 5);
  }
  for (std::int32_t r = 0; r < kVariables / kRowLength; ++r) {
    const std::int32_t c = problem.add_constraint("c" + std::to_string(r),
                                                  ConstraintType::LESS_EQUAL, 500.0);
    auto& row = problem.constraints[static_cast<std::size_t>(c)].coefficients;
    for (std::int32_t j = 0; j < kRowLength; ++j) {
      // The rows cover the continuous variables only, the last row wrapping
      // round, so that there are exactly kVariables entries.
      const std::int32_t k = r * kRowLength + j;
      const std::int32_t i = kIntegers + k % (kVariables - kIntegers);
      row.insert_or_assign(i, 1.0 + (i * 7) % 3);
    }
  }
  return problem;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 20;
  const Problem problem = build_problem();
  BranchBoundSolver solver;
  std::int64_t best = -1;
  std::int32_t nodes = 0;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = solver.solve(problem);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    nodes = solution.get_iterations();
    if (best < 0 || ns < best) best = ns;
  }
  std::cout << best << ' ' << nodes << '\n';
  return 0;
}
