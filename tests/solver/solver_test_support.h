#pragma once

// Small helpers shared by the solver tests: problem builders, a capture of
// std::cout and a comparison of whole problems.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "solver/branch_bound_solver.h"
#include "solver/problem.h"
#include "solver/solution.h"

namespace Quendrake::testing {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

using Row = std::initializer_list<std::pair<std::int32_t, double>>;

/// Adds a variable with the given bounds and objective coefficient.
inline std::int32_t AddVar(Problem& problem, VariableType type, double lower,
                           double upper, double coefficient = 0.0,
                           const std::string& name = "x") {
  const std::int32_t index = problem.add_variable(name, type);
  Variable& variable = problem.variables[static_cast<std::size_t>(index)];
  variable.lower = lower;
  variable.upper = upper;
  problem.set_objective_coefficient(index, coefficient);
  return index;
}

/// Adds a constraint with the given row.
inline std::int32_t AddCon(Problem& problem, ConstraintType type, double rhs, Row row,
                           const std::string& name = "c") {
  const std::int32_t index = problem.add_constraint(name, type, rhs);
  for (const auto& [key, coefficient] : row) {
    problem.constraints[static_cast<std::size_t>(index)].coefficients.insert_or_assign(
        key, coefficient);
  }
  return index;
}

/// Sends std::cout to its own buffer while alive and restores the previous
/// buffer afterwards, so a failing test cannot leave std::cout redirected.
class CoutCapture {
 public:
  explicit CoutCapture(std::streambuf* target = nullptr)
      : previous_(std::cout.rdbuf(target != nullptr ? target : &buffer_)) {}
  ~CoutCapture() { std::cout.rdbuf(previous_); }
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;

  /// What was written, when no target buffer was given.
  std::string str() const { return buffer_.str(); }

 private:
  std::stringbuf buffer_;
  std::streambuf* previous_;
};

/// A string buffer that records how much text it held at every flush.
class FlushRecordingBuf : public std::stringbuf {
 public:
  const std::vector<std::size_t>& flushes() const { return flushes_; }

 protected:
  int sync() override {
    flushes_.push_back(str().size());
    return std::stringbuf::sync();
  }

 private:
  std::vector<std::size_t> flushes_;
};

/// A solve with the report on, and what it printed.
struct VerboseRun {
  Solution solution;
  std::string report;
};

inline VerboseRun SolveVerbose(const Problem& problem,
                               std::int32_t max_iterations = 100000) {
  BranchBoundSolver solver;
  solver.set_verbose(true);
  solver.set_max_iterations(max_iterations);
  CoutCapture capture;
  Solution solution = solver.solve(problem);
  return {std::move(solution), capture.str()};
}

/// The count printed on the report's "Nodes pruned: " line, or -1.
inline int NodesPruned(const std::string& report) {
  const std::string label = "\nNodes pruned: ";
  const auto at = report.find(label);
  if (at == std::string::npos) return -1;
  return std::stoi(report.substr(at + label.size()));
}

/// The report's text for a double, as a stream in its default state
/// writes it.
inline std::string Num(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

inline std::vector<std::pair<std::int32_t, double>> Entries(const CoefficientMap& map) {
  return {map.begin(), map.end()};
}

/// Every field of two problems is the same, rows in the same order.
inline void ExpectSameProblem(const Problem& actual, const Problem& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.objective_type, expected.objective_type);
  ASSERT_EQ(actual.variables.size(), expected.variables.size());
  for (std::size_t j = 0; j < expected.variables.size(); ++j) {
    SCOPED_TRACE("variable " + std::to_string(j));
    const Variable& a = actual.variables[j];
    const Variable& e = expected.variables[j];
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.type, e.type);
    EXPECT_EQ(a.lower, e.lower);
    EXPECT_EQ(a.upper, e.upper);
    EXPECT_EQ(a.objective_coefficient, e.objective_coefficient);
  }
  ASSERT_EQ(actual.constraints.size(), expected.constraints.size());
  for (std::size_t i = 0; i < expected.constraints.size(); ++i) {
    SCOPED_TRACE("constraint " + std::to_string(i));
    const Constraint& a = actual.constraints[i];
    const Constraint& e = expected.constraints[i];
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.type, e.type);
    EXPECT_EQ(a.rhs, e.rhs);
    EXPECT_EQ(Entries(a.coefficients), Entries(e.coefficients));
  }
}

}  // namespace Quendrake::testing
