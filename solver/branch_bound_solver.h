#pragma once

#include <cstdint>

#include "solver/problem.h"
#include "solver/relaxation_solver.h"
#include "solver/solution.h"
#include "solver/solver_interface.h"

namespace Quendrake {

/// Depth-first branch and bound over the relaxation heuristic.
class BranchBoundSolver : public SolverInterface {
 public:
  BranchBoundSolver() = default;
  ~BranchBoundSolver() override = default;

  /// Searches copies of `problem`, branching on the most fractional INTEGER
  /// or BINARY variable, until the tree is exhausted or the node limit is
  /// reached. Prints the search report on std::cout when verbose.
  Solution solve(const Problem& problem) override;

  /// Stored only: the search does not consult it.
  void set_time_limit(double seconds) override { time_limit = seconds; }
  void set_max_iterations(std::int32_t max_iterations) override {
    this->max_iterations = max_iterations;
  }
  void set_verbose(bool verbose) override { this->verbose = verbose; }

 private:
  double time_limit = 3600.0;
  std::int32_t max_iterations = 100000;
  bool verbose = false;
  RelaxationSolver relaxation_solver;
};

}  // namespace Quendrake
