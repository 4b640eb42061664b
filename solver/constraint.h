#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "solver/coefficient_map.h"

namespace Quendrake {

/// The form of a linear constraint.
enum class ConstraintType : std::int32_t {
  LESS_EQUAL = 0,
  GREATER_EQUAL = 1,
  EQUAL = 2,
};

/// One linear constraint of a Problem: the sum of coefficient × variable over
/// `coefficients`, compared with `rhs`.
struct Constraint {
  Constraint(std::string name, ConstraintType type, double rhs)
      : name(std::move(name)), type(type), rhs(rhs) {}

  std::string name;
  ConstraintType type;
  double rhs;
  /// Keys are variable indices; they are not checked against the problem.
  CoefficientMap coefficients;
};

/// The constraint's activity at `values`: the sum, in the row's order, of
/// value × coefficient over the entries whose key indexes `values`.
double activity(const Constraint& constraint, const std::vector<double>& values);

/// How far `activity` misses the right-hand side, when it does so by more
/// than the satisfaction tolerance; nullopt when the constraint holds or its
/// type is none of the three.
std::optional<double> violation(const Constraint& constraint, double activity);

}  // namespace Quendrake
