#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Quendrake {

/// The result of one solve: a value per variable, the objective, the status,
/// the solve time and the number of nodes processed.
class Solution {
 public:
  /// The outcome of a solve.
  enum class Status : std::int32_t {
    FEASIBLE = 0,
    INFEASIBLE = 1,
    OPTIMAL = 2,
    UNBOUNDED = 3,
    ITERATION_LIMIT = 4,
    TIME_LIMIT = 5,
    UNKNOWN = 6,
  };

  /// A record for `num_variables` values, all 0.0, with status UNKNOWN.
  /// A negative count throws std::length_error.
  explicit Solution(std::int32_t num_variables);

  /// Stores `value` at `index`; throws std::out_of_range when the index names
  /// no entry.
  void set_value(std::int32_t index, double value);
  void set_objective_value(double value) { objective_value_ = value; }
  void set_status(Status status) { status_ = status; }
  void set_solve_time(double seconds) { solve_time_ = seconds; }
  void set_iterations(std::int32_t nodes) { iterations_ = nodes; }

  const std::vector<double>& get_values() const { return values_; }
  double get_objective_value() const { return objective_value_; }
  Status get_status() const { return status_; }
  /// Wall-clock seconds, in whole milliseconds.
  double get_solve_time() const { return solve_time_; }
  /// Nodes processed by the search.
  std::int32_t get_iterations() const { return iterations_; }

 private:
  std::vector<double> values_;
  double objective_value_ = 0.0;
  Status status_ = Status::UNKNOWN;
  double solve_time_ = 0.0;
  std::int32_t iterations_ = 0;
};

/// The display text of a status, as the search report prints it.
std::string_view status_to_string(Solution::Status status);

}  // namespace Quendrake
