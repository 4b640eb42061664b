/*
 * Evaluates a constraint at a point and measures how far it misses, applying the tolerance only on
 * the side that can be violated.
 */
#include "solver/constraint.h"

#include <cmath>

#include "solver/tolerances.h"

namespace Quendrake {

double activity(const Constraint& constraint, const std::vector<double>& values) {
  const auto count = values.size();
  double sum = 0.0;
  for (const auto& [index, coefficient] : constraint.coefficients) {
    // Keys are not checked when stored; one that names no variable adds
    // nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
      sum += values[static_cast<std::size_t>(index)] * coefficient;
    }
  }
  return sum;
}

std::optional<double> violation(const Constraint& constraint, double activity) {
  const double rhs = constraint.rhs;
  switch (constraint.type) {
    case ConstraintType::LESS_EQUAL:
      if (activity > rhs + kTolerance) return activity - rhs;
      break;
    case ConstraintType::GREATER_EQUAL:
      if (rhs - kTolerance > activity) return rhs - activity;
      break;
    case ConstraintType::EQUAL:
      // EQUAL measures the miss in either direction: rhs 5 with activity 4 or 6 gives 1 both
      // times. A NaN activity or rhs fails every comparison above and yields nullopt.
      if (std::abs(activity - rhs) > kTolerance) return std::abs(activity - rhs);
      break;
  }
  return std::nullopt;
}

}  // namespace Quendrake
