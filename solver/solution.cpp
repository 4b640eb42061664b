/*
 * Implements the checked value store of Solution and the display text of each status. The
 * constructor sizes the value vector once, and set_value refuses any index outside it rather than
 * growing it, so the vector's length always equals the count given at construction.
 */
#include "solver/solution.h"

#include <cstddef>
#include <stdexcept>

namespace Quendrake {

// A negative count becomes a size larger than any vector can hold, so the
// vector itself throws std::length_error.
Solution::Solution(std::int32_t num_variables)
    : values_(static_cast<std::size_t>(num_variables), 0.0) {}

void Solution::set_value(std::int32_t index, double value) {
  // The sign is tested before the cast: casting a negative int32 to size_t would wrap it to a huge
  // value, so both checks together reject every index outside 0 to size minus 1.
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) {
    throw std::out_of_range("Variable index out of range");
  }
  values_[static_cast<std::size_t>(index)] = value;
}

std::string_view status_to_string(Solution::Status status) {
  switch (status) {
    case Solution::Status::FEASIBLE:
      return "Feasible";
    case Solution::Status::INFEASIBLE:
      return "Infeasible";
    case Solution::Status::OPTIMAL:
      return "Optimal";
    case Solution::Status::UNBOUNDED:
      return "Unbounded";
    case Solution::Status::ITERATION_LIMIT:
      return "Iteration Limit Reached";
    case Solution::Status::TIME_LIMIT:
      return "Time Limit Reached";
    // UNKNOWN breaks out of the switch, as would a value outside the enumerators, so both fall
    // through to the "Unknown" text below.
    case Solution::Status::UNKNOWN:
      break;
  }
  return "Unknown";
}

}  // namespace Quendrake
