#pragma once

#include <cstdint>
#include <vector>

#include "solver/problem.h"

namespace Quendrake {

/// What the relaxation finds at one node.
struct RelaxationResult {
  bool optimal = true;     // never changed
  bool unbounded = false;  // never set
  /// A variable's bounds cross, or the repair gave up.
  bool infeasible = false;
  /// The point, one entry per variable.
  std::vector<double> values;
  /// The objective at the point; written only when the node is feasible.
  double objective_value = 0.0;
  std::int32_t iterations = 1;  // never changed
};

/// The relaxation heuristic. It does not optimise and ignores integrality:
/// it places each variable at the bound its objective coefficient favours,
/// repairs the constraints by proportional moves and evaluates the objective.
class RelaxationSolver {
 public:
  /// Evaluates one node's problem.
  RelaxationResult solve_relaxation(const Problem& problem) const;

  /// Moves `values` (one per variable) towards satisfying the constraints of
  /// `problem`, in at most 20 passes; returns whether the point is accepted.
  /// The moves stay in `values` either way.
  bool repair_constraints(const Problem& problem, std::vector<double>& values) const;
};

}  // namespace Quendrake
