/*
 * Appends variables and constraints, taking each index from the list size before the append so
 * that it equals the new entry's position, and sets objective coefficients by index.
 */
#include "solver/problem.h"

#include <limits>
#include <stdexcept>

namespace Quendrake {

namespace detail {
std::int32_t next_index(std::size_t size, const char* what) {
  constexpr auto kMaxCount =
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  // Refusing a size of 2147483647 or more keeps the count of every list, not only each index,
  // within std::int32_t.
  if (size >= kMaxCount) {
    throw std::length_error(std::string("Problem cannot hold more than 2147483647 ") +
                            what);
  }
  return static_cast<std::int32_t>(size);
}
}  // namespace detail

std::int32_t Problem::add_variable(const std::string& name, VariableType type) {
  // The index is checked before emplace_back, so a throw leaves the list unchanged.
  const std::int32_t index = detail::next_index(variables.size(), "variables");
  variables.emplace_back(name, type);
  return index;
}

std::int32_t Problem::add_constraint(const std::string& name, ConstraintType type,
                                     double rhs) {
  const std::int32_t index = detail::next_index(constraints.size(), "constraints");
  constraints.emplace_back(name, type, rhs);
  return index;
}

void Problem::set_objective_coefficient(std::int32_t var_index, double coeff) {
  if (var_index < 0 || static_cast<std::size_t>(var_index) >= variables.size()) {
    return;
  }
  variables[static_cast<std::size_t>(var_index)].objective_coefficient = coeff;
}

}  // namespace Quendrake
