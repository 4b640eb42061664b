#pragma once

#include <cstdint>

#include "solver/problem.h"
#include "solver/solution.h"

namespace Quendrake {

/// The abstract solver: solves a Problem into a Solution.
class SolverInterface {
 public:
  virtual ~SolverInterface() = default;

  /// Solves `problem` without changing it.
  virtual Solution solve(const Problem& problem) = 0;
  /// Stores a time limit in seconds.
  virtual void set_time_limit(double seconds) = 0;
  /// Stores the most nodes a search may process.
  virtual void set_max_iterations(std::int32_t max_iterations) = 0;
  /// Switches the report on standard output on or off.
  virtual void set_verbose(bool verbose) = 0;
};

}  // namespace Quendrake
