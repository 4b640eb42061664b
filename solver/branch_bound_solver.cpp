#include "solver/branch_bound_solver.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

#include "solver/branch_node.h"
#include "solver/search_report.h"
#include "solver/tolerances.h"

namespace Quendrake {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// abs(x - round(x)) without a call into the maths library. Below 2^52 in
// magnitude, x - trunc(x) and one minus its magnitude are exact, so the
// result is the same number. A double of magnitude 2^52 or more is integral
// (0); there, and for infinities and NaN, x - x gives what x - round(x) does.
double fractionality(double x) {
  if (!(std::abs(x) < 0x1p52)) return x - x;
  const double r = std::abs(x - static_cast<double>(static_cast<std::int64_t>(x)));
  return r < 1.0 - r ? r : 1.0 - r;
}

// The most fractional INTEGER or BINARY variable of `values`; the lowest index
// wins a tie. -1 when every such variable is integral within the tolerance.
std::int32_t branching_variable(const Problem& problem,
                                const std::vector<double>& values) {
  std::int32_t chosen = -1;
  double largest = 0.0;
  for (std::size_t j = 0; j < problem.variables.size(); ++j) {
    const VariableType type = problem.variables[j].type;
    if (type != VariableType::INTEGER && type != VariableType::BINARY) continue;
    const double f = fractionality(values[j]);
    if (f > kTolerance && (chosen < 0 || f > largest)) {
      chosen = static_cast<std::int32_t>(j);
      largest = f;
    }
  }
  return chosen;
}

// Whether a constraint holds at an activity. NaN passes every comparison of
// `violation`, so an undefined activity or right-hand side (inf - inf,
// 0 * inf, a NaN coefficient) is refused here; a type outside the three
// still never fails.
bool holds(const Constraint& constraint, double activity) {
  switch (constraint.type) {
    case ConstraintType::LESS_EQUAL:
    case ConstraintType::GREATER_EQUAL:
    case ConstraintType::EQUAL:
      if (std::isnan(activity) || std::isnan(constraint.rhs)) return false;
      break;
  }
  return !violation(constraint, activity);
}

// Whether an integral point is real and honours every bound and every
// constraint. The repair may accept a point that still breaks some, or move a
// value to an infinity (against an infinite right-hand side, or through an
// overflowing share), which passes the comparisons below; neither may become
// a solution.
bool is_feasible(const Problem& problem, const std::vector<double>& values) {
  for (std::size_t j = 0; j < problem.variables.size(); ++j) {
    const Variable& variable = problem.variables[j];
    if (!std::isfinite(values[j]) || !(variable.lower - kBoundTolerance <= values[j] &&
                                       values[j] <= variable.upper + kBoundTolerance)) {
      return false;
    }
  }
  for (const Constraint& constraint : problem.constraints) {
    if (!holds(constraint, activity(constraint, values))) return false;
  }
  return true;
}

}  // namespace

Solution BranchBoundSolver::solve(const Problem& problem) {
  const auto start = std::chrono::steady_clock::now();
  const SearchReport report(std::cout, verbose);
  report.header(problem);

  const bool minimize = problem.objective_type == ObjectiveType::MINIMIZE;
  const auto n = static_cast<std::int32_t>(problem.variables.size());
  Solution result(n);
  double incumbent = minimize ? kInfinity : -kInfinity;
  std::vector<double> incumbent_values(problem.variables.size(), 0.0);
  // Whether any point became the incumbent: its objective may itself be
  // infinite when the products overflow.
  bool found = false;

  std::vector<BranchNode> stack;
  stack.push_back(BranchNode{problem, minimize ? -kInfinity : kInfinity, 0});
  std::int32_t processed = 0;
  std::int32_t pruned = 0;

  while (!stack.empty() && processed < max_iterations) {
    // The node is moved off the stack, and the down child below takes over
    // its problem, so a branching costs one copy of the problem.
    BranchNode node = std::move(stack.back());
    stack.pop_back();
    ++processed;
    if (processed % 10 == 0) report.progress(processed, incumbent);

    RelaxationResult r = relaxation_solver.solve_relaxation(node.problem);
    if (r.infeasible) {
      ++pruned;
      report.infeasible(processed);
      continue;
    }

    const double obj = r.objective_value;
    report.node(processed, node.depth, obj);

    const bool bound_pruned =
        minimize ? obj >= incumbent - kTolerance : obj <= incumbent + kTolerance;
    if (bound_pruned) {
      ++pruned;
      report.pruned(processed, obj, incumbent);
      continue;
    }

    const std::int32_t k = branching_variable(node.problem, r.values);
    if (k < 0) {
      if (!is_feasible(node.problem, r.values)) {
        ++pruned;
        report.infeasible(processed);
        continue;
      }
      const bool improves =
          minimize ? obj < incumbent - kTolerance : obj > incumbent + kTolerance;
      if (improves) {
        incumbent_values = std::move(r.values);
        incumbent = obj;
        found = true;
        report.incumbent(processed, obj, incumbent_values);
      }
      continue;
    }

    const auto branch = static_cast<std::size_t>(k);
    const double v = r.values[branch];
    report.branching(processed, k, v);

    const std::int32_t depth = node.depth + 1;
    BranchNode up{node.problem, obj, depth};
    Variable& up_variable = up.problem.variables[branch];
    up_variable.lower = std::max(std::ceil(v), up_variable.lower);
    BranchNode down{std::move(node.problem), obj, depth};
    Variable& down_variable = down.problem.variables[branch];
    down_variable.upper = std::min(std::floor(v), down_variable.upper);

    stack.push_back(std::move(up));
    stack.push_back(std::move(down));
    report.children(processed, depth, depth);
  }

  for (std::int32_t j = 0; j < n; ++j) {
    result.set_value(j, incumbent_values[static_cast<std::size_t>(j)]);
  }
  result.set_iterations(processed);
  result.set_objective_value(incumbent);

  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  result.set_solve_time(static_cast<double>(elapsed.count()) / 1000.0);

  if (!found) {
    result.set_status(Solution::Status::INFEASIBLE);
  } else if (processed >= max_iterations) {
    result.set_status(Solution::Status::ITERATION_LIMIT);
  } else {
    result.set_status(Solution::Status::OPTIMAL);
  }

  report.summary(result, processed, pruned);
  return result;
}

}  // namespace Quendrake
