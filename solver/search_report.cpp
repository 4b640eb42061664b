/*
 * Prints the search's progress to the stream given at construction. Every method returns at once
 * when the report is disabled, so the solver can call them unconditionally. header and summary
 * bracket a run, and the per-node methods take the count of processed nodes as the node's number.
 * Most lines end with std::endl and so flush the stream immediately.
 */
#include "solver/search_report.h"

#include <cmath>
#include <cstddef>

#include "solver/tolerances.h"

namespace Quendrake {

namespace {

// Makes one pass over the variables per call; header calls it once for each type.
std::int32_t count_type(const Problem& problem, VariableType type) {
  std::int32_t count = 0;
  for (const Variable& variable : problem.variables) {
    if (variable.type == type) ++count;
  }
  return count;
}

}  // namespace

void SearchReport::header(const Problem& problem) const {
  if (!enabled_) return;
  // Only the banner flushes; the header's remaining lines end with plain newlines.
  out_ << "\n------- Branch & Bound Solver -------" << std::endl;
  out_ << "Problem Name: " << problem.name << '\n';
  out_ << "Objective Type: "
       << (problem.objective_type == ObjectiveType::MAXIMIZE ? "Maximize" : "Minimize")
       << '\n';
  out_ << "Number of Variables: " << problem.variables.size() << '\n';
  out_ << "Number of Constraints: " << problem.constraints.size() << '\n';
  out_ << " - Continuous Variables: " << count_type(problem, VariableType::CONTINUOUS)
       << '\n';
  out_ << " - Integer Variables: " << count_type(problem, VariableType::INTEGER) << '\n';
  out_ << " - Binary Variables: " << count_type(problem, VariableType::BINARY) << '\n';
}

void SearchReport::progress(std::int32_t node, double incumbent) const {
  if (!enabled_) return;
  // An infinite best objective prints however the stream formats infinity.
  out_ << "Processed " << node << " nodes, best: " << incumbent << std::endl;
}

void SearchReport::infeasible(std::int32_t node) const {
  if (!enabled_) return;
  out_ << "Node " << node << ": LP infeasible, pruned" << std::endl;
}

void SearchReport::node(std::int32_t node, std::int32_t depth, double objective) const {
  if (!enabled_) return;
  out_ << "Node " << node << " at depth " << depth << ": LP obj = " << objective
       << std::endl;
}

void SearchReport::pruned(std::int32_t node, double objective, double incumbent) const {
  if (!enabled_) return;
  out_ << "Node " << node << ": Bound " << objective
       << " pruned (current best: " << incumbent << ")" << std::endl;
}

void SearchReport::incumbent(std::int32_t node, double objective,
                             const std::vector<double>& values) const {
  if (!enabled_) return;
  out_ << "Node " << node << ": New integer solution found! Objective: " << objective
       << " [";
  // Values are joined by ", ", so {1, 0, 2} prints as [1, 0, 2].
  for (std::size_t j = 0; j < values.size(); ++j) {
    if (j > 0) out_ << ", ";
    out_ << values[j];
  }
  out_ << "]" << std::endl;
}

void SearchReport::branching(std::int32_t node, std::int32_t variable,
                             double value) const {
  if (!enabled_) return;
  out_ << "Node " << node << ": Branching on x" << variable << " = " << value
       << std::endl;
}

void SearchReport::children(std::int32_t node, std::int32_t down_depth,
                            std::int32_t up_depth) const {
  if (!enabled_) return;
  // The down depth is printed first, then the up depth.
  out_ << "Node " << node << ": Created 2 children (depths " << down_depth << ", "
       << up_depth << ")" << std::endl;
}

void SearchReport::summary(const Solution& solution, std::int32_t nodes_processed,
                           std::int32_t nodes_pruned) const {
  if (!enabled_) return;
  out_ << "\n------- Branch & Bound Complete -------" << std::endl;
  out_ << "Nodes processed: " << nodes_processed << std::endl;
  out_ << "Nodes pruned: " << nodes_pruned << std::endl;
  // Only the lines above flush; the rest ends with plain newlines.
  out_ << "Solution Status: " << status_to_string(solution.get_status());
  out_ << "\nObjective Value: " << solution.get_objective_value() << '\n';
  out_ << "Solve Time: " << solution.get_solve_time() << " seconds\n";
  out_ << "Iterations: " << solution.get_iterations() << '\n';
  out_ << "Variable Values:\n";
  const auto& values = solution.get_values();
  for (std::size_t j = 0; j < values.size(); ++j) {
    // Values within kTolerance of zero are skipped, so {0, 3.5} lists only "Variable 1: 3.5"; the
    // index is printed as a std::int32_t.
    if (std::abs(values[j]) > kTolerance) {
      out_ << " - Variable " << static_cast<std::int32_t>(j) << ": " << values[j] << '\n';
    }
  }
}

}  // namespace Quendrake
