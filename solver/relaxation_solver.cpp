#include "solver/relaxation_solver.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "solver/tolerances.h"

namespace Quendrake {

namespace {

constexpr int kMaxPasses = 20;
// Passes 0 to 5 always run, unless one of them finds every constraint
// satisfied; later passes give up on a violation larger than 1.0.
constexpr int kLastPassWithoutGivingUp = 5;
constexpr double kGiveUpViolation = 1.0;
constexpr double kAcceptedResidue = 0.1;

bool is_infinite(double x) { return std::abs(x) > std::numeric_limits<double>::max(); }

// The start value of a variable at an infinite bound: a stand-in that lies
// within the variable's finite bound, if it has one.
double finite_start(double picked, double lower, double upper) {
  double start = picked > 0.0 ? 100.0 : 0.0;
  if (!is_infinite(lower) && start < lower) start = lower;
  if (!is_infinite(upper) && start > upper) start = upper;
  return start;
}

// One entry of a violated constraint that may move, with its coefficient.
using Candidate = std::pair<std::size_t, double>;

// Moves the candidates of one violated constraint so that, without clamping,
// its activity becomes its right-hand side; each candidate carries the share
// |a| / S of the needed change.
void repair_step(const Problem& problem, const Constraint& constraint, double activity,
                 std::vector<double>& values, std::vector<Candidate>& candidates) {
  const double diff = constraint.rhs - activity;
  const auto count = values.size();

  candidates.clear();
  double total_weight = 0.0;
  for (const auto& [index, a] : constraint.coefficients) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) continue;
    if (!(std::abs(a) > kBoundTolerance)) continue;
    const auto k = static_cast<std::size_t>(index);
    const Variable& variable = problem.variables[k];
    const bool has_room = a * diff > 0.0 ? variable.upper - kBoundTolerance > values[k]
                                         : values[k] > variable.lower + kBoundTolerance;
    if (!has_room) continue;
    candidates.emplace_back(k, a);
    total_weight += std::abs(a);
  }

  for (const auto& [k, a] : candidates) {
    const Variable& variable = problem.variables[k];
    double v = values[k] + ((std::abs(a) / total_weight) * diff) / a;
    // The lower bound wins when the bounds cross.
    if (!(v < variable.upper)) v = variable.upper;
    if (!(v > variable.lower)) v = variable.lower;
    values[k] = v;
  }
}

// The residue left after the last pass; unlike the passes, it counts an
// EQUAL constraint's difference even within the tolerance.
double total_violation(const Problem& problem, const std::vector<double>& values) {
  double total = 0.0;
  for (const Constraint& constraint : problem.constraints) {
    const double act = activity(constraint, values);
    switch (constraint.type) {
      case ConstraintType::LESS_EQUAL:
        if (act > constraint.rhs + kTolerance) total += act - constraint.rhs;
        break;
      case ConstraintType::GREATER_EQUAL:
        if (constraint.rhs - kTolerance > act) total += constraint.rhs - act;
        break;
      case ConstraintType::EQUAL:
        total += std::abs(act - constraint.rhs);
        break;
    }
  }
  return total;
}

}  // namespace

RelaxationResult RelaxationSolver::solve_relaxation(const Problem& problem) const {
  const auto& variables = problem.variables;
  RelaxationResult result;
  result.values.assign(variables.size(), 0.0);

  for (const Variable& variable : variables) {
    if (variable.lower > variable.upper + kBoundTolerance) {
      result.infeasible = true;
      return result;
    }
  }

  const bool maximize = problem.objective_type == ObjectiveType::MAXIMIZE;
  for (std::size_t j = 0; j < variables.size(); ++j) {
    const Variable& variable = variables[j];
    if (std::abs(variable.lower - variable.upper) < kBoundTolerance) {
      result.values[j] = variable.lower;
      continue;
    }
    const bool positive = variable.objective_coefficient > 0.0;
    const double picked = maximize == positive ? variable.upper : variable.lower;
    result.values[j] = is_infinite(picked)
                           ? finite_start(picked, variable.lower, variable.upper)
                           : picked;
  }

  if (!repair_constraints(problem, result.values)) {
    result.infeasible = true;
    return result;
  }

  double objective = 0.0;
  for (std::size_t j = 0; j < variables.size(); ++j) {
    objective += variables[j].objective_coefficient * result.values[j];
  }
  result.objective_value = objective;
  return result;
}

bool RelaxationSolver::repair_constraints(const Problem& problem,
                                          std::vector<double>& values) const {
  if (problem.constraints.empty()) return true;

  std::vector<Candidate> candidates;  // reused by every repair step of the call
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool all_satisfied = true;
    double largest_violation = 0.0;
    for (const Constraint& constraint : problem.constraints) {
      const double act = activity(constraint, values);
      const auto amount = violation(constraint, act);
      if (!amount) continue;
      all_satisfied = false;
      if (*amount > largest_violation) largest_violation = *amount;
      repair_step(problem, constraint, act, values, candidates);
    }
    if (all_satisfied) return true;
    if (pass > kLastPassWithoutGivingUp && largest_violation > kGiveUpViolation) {
      return false;
    }
  }
  return total_violation(problem, values) < kAcceptedResidue;
}

}  // namespace Quendrake
