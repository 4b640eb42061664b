// A small 0/1 knapsack: pick items of the greatest total value whose weights
// fit the capacity. Solved with the search report on.
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "solver/branch_bound_solver.h"
#include "solver/problem.h"

// Builds a 0/1 knapsack of seven items and solves it with the search report printed as it runs.
// The capacity row is created first with a right-hand side of 15, and each item then becomes a
// BINARY variable whose bounds are set to [0, 1] by hand. Its value goes into the objective and
// its weight into that row; the weights total 27, so not every item fits. Results are printed by
// item name, which works because variable j was added from items[j].
int main() {
  using namespace Quendrake;

  struct Item {
    std::string name;
    double value;
    double weight;
  };
  const std::vector<Item> items = {
      {"map", 9, 1},   {"compass", 13, 2}, {"water", 15, 6}, {"sandwich", 5, 4},
      {"tent", 20, 9}, {"camera", 10, 3},  {"torch", 6, 2},
  };
  const double capacity = 15;

  Problem problem("knapsack", ObjectiveType::MAXIMIZE);
  const std::int32_t weight =
      problem.add_constraint("weight", ConstraintType::LESS_EQUAL, capacity);
  for (const Item& item : items) {
    const std::int32_t x = problem.add_variable(item.name, VariableType::BINARY);
    // BINARY carries no bounds of its own.
    problem.variables[static_cast<std::size_t>(x)].lower = 0.0;
    problem.variables[static_cast<std::size_t>(x)].upper = 1.0;
    problem.set_objective_coefficient(x, item.value);
    problem.constraints[static_cast<std::size_t>(weight)].coefficients.insert_or_assign(
        x, item.weight);
  }

  BranchBoundSolver solver;
  solver.set_verbose(true);
  const Solution solution = solver.solve(problem);

  std::cout << "\nStatus: " << status_to_string(solution.get_status()) << '\n';
  std::cout << "Objective: " << solution.get_objective_value() << '\n';
  const auto& values = solution.get_values();
  for (std::size_t j = 0; j < values.size(); ++j) {
    std::cout << items[j].name << " = " << values[j] << '\n';
  }
  return 0;
}
