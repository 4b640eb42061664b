#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/constraint.h"
#include "solver/variable.h"

namespace Quendrake {

/// The sense of the objective.
enum class ObjectiveType : std::int32_t {
  MAXIMIZE = 0,
  MINIMIZE = 1,
};

/// One mixed-integer linear program, held as plain data.
///
/// A value type: copies are deep and share nothing. Variables and constraints
/// are addressed by their position, which never changes, since nothing is
/// removed or reordered.
class Problem {
 public:
  Problem(const std::string& name, ObjectiveType objective_type)
      : name(name), objective_type(objective_type) {}

  /// Appends a variable with infinite bounds and a zero objective
  /// coefficient; returns its index.
  std::int32_t add_variable(const std::string& name, VariableType type);

  /// Appends a constraint with an empty row; returns its index.
  std::int32_t add_constraint(const std::string& name, ConstraintType type, double rhs);

  /// Sets a variable's objective coefficient; an index that names no variable
  /// is ignored.
  void set_objective_coefficient(std::int32_t var_index, double coeff);

  std::string name;
  ObjectiveType objective_type;
  std::vector<Variable> variables;
  std::vector<Constraint> constraints;
};

namespace detail {
/// The index that an entry appended to a list of `size` entries gets. Throws
/// std::length_error when the list would grow past the largest 32-bit index
/// count; `what` names the list in the message.
std::int32_t next_index(std::size_t size, const char* what);
}  // namespace detail

}  // namespace Quendrake
