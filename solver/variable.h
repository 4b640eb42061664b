#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Quendrake {

/// The kind of a decision variable.
enum class VariableType : std::int32_t {
  CONTINUOUS = 0,
  INTEGER = 1,
  /// Integral like INTEGER; the model gives it no implicit bounds of 0 and 1.
  BINARY = 2,
};

/// One decision variable of a Problem.
struct Variable {
  Variable(std::string name, VariableType type) : name(std::move(name)), type(type) {}

  std::string name;
  VariableType type;
  double lower = -std::numeric_limits<double>::infinity();
  double upper = std::numeric_limits<double>::infinity();
  double objective_coefficient = 0.0;
};

}  // namespace Quendrake
