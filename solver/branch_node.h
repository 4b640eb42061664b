#pragma once

#include <cstdint>

#include "solver/problem.h"

namespace Quendrake {

/// An open node of the search: its own copy of the problem, with the bounds
/// of its branching decisions tightened.
struct BranchNode {
  Problem problem;
  /// The parent's relaxation objective; no decision of the search reads it.
  double bound;
  std::int32_t depth;
};

}  // namespace Quendrake
