/*
 * Drives BranchBoundSolver through SolverInterface and checks its settings: iteration limit, time
 * limit and verbose reporting to std::cout. ThreeNodeProblem needs exactly three nodes, so limits
 * of 2 and 3 cut the search at known points. Settings hold across solves until changed, and one
 * solve's result does not leak into the next.
 */
#include "solver/solver_interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "solver/branch_bound_solver.h"
#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::AddCon;
using testing::AddVar;
using testing::CoutCapture;
using Status = Solution::Status;

// Deleting through a base pointer, as the reset at the end of the interface test does, relies on
// this virtual destructor.
static_assert(std::is_abstract_v<SolverInterface>);
static_assert(std::has_virtual_destructor_v<SolverInterface>);
static_assert(std::is_base_of_v<SolverInterface, BranchBoundSolver>);
static_assert(std::is_default_constructible_v<BranchBoundSolver>);

// Three nodes: the root branches on x = 2.5, the down child [0, 2] cannot
// reach 2.5, the up child [3, 10] is the solution x = 3.
Problem ThreeNodeProblem() {
  Problem problem("three", ObjectiveType::MINIMIZE);
  AddVar(problem, VariableType::INTEGER, 0, 10, 1.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 2.5, {{0, 1.0}});
  return problem;
}

// Solve time is left out because it depends on the clock.
void ExpectSameResult(const Solution& actual, const Solution& expected) {
  EXPECT_EQ(actual.get_status(), expected.get_status());
  EXPECT_EQ(actual.get_objective_value(), expected.get_objective_value());
  EXPECT_EQ(actual.get_values(), expected.get_values());
  EXPECT_EQ(actual.get_iterations(), expected.get_iterations());
}

// The default limit must exceed 3, since this solve finishes as OPTIMAL after 3 nodes; reporting
// is off by default.
TEST(SolverInterfaceTest, NewSolverIsSilentAndSolvesWithinItsDefaultLimit) {
  BranchBoundSolver solver;
  CoutCapture capture;
  const Solution solution = solver.solve(ThreeNodeProblem());
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_iterations(), 3);
  EXPECT_EQ(solution.get_values(), std::vector<double>{3.0});
}

TEST(SolverInterfaceTest, WorksThroughTheInterfaceAndIsDestroyedThroughIt) {
  std::unique_ptr<SolverInterface> solver = std::make_unique<BranchBoundSolver>();
  // Two nodes end the search before the up child, which holds the only integer point; the expected
  // status is INFEASIBLE with 2 iterations.
  solver->set_max_iterations(2);
  solver->set_time_limit(1.0);
  solver->set_verbose(true);
  {
    CoutCapture capture;
    const Solution cut = solver->solve(ThreeNodeProblem());
    EXPECT_NE(capture.str().find("Nodes processed: 2"), std::string::npos);
    EXPECT_EQ(cut.get_status(), Status::INFEASIBLE);
    EXPECT_EQ(cut.get_iterations(), 2);
  }
  solver->set_verbose(false);
  // Three nodes are exactly enough, yet the expected status is ITERATION_LIMIT, not OPTIMAL.
  solver->set_max_iterations(3);
  CoutCapture capture;
  EXPECT_EQ(solver->solve(ThreeNodeProblem()).get_status(), Status::ITERATION_LIMIT);
  EXPECT_EQ(capture.str(), "");
  solver.reset();  // the whole BranchBoundSolver goes, through the base
}

TEST(SolverInterfaceTest, TimeLimitDoesNotChangeTheResult) {
  BranchBoundSolver reference_solver;
  const Solution reference = reference_solver.solve(ThreeNodeProblem());
  // Zero, negative and tiny limits must all give the default solver's result.
  for (const double limit : {0.0, -1.0, 1e-9}) {
    SCOPED_TRACE(limit);
    BranchBoundSolver solver;
    solver.set_time_limit(limit);
    ExpectSameResult(solver.solve(ThreeNodeProblem()), reference);
  }
}

TEST(SolverInterfaceTest, SettingsHoldUntilChangedAndNothingCarriesOver) {
  BranchBoundSolver solver;
  const Solution first = solver.solve(ThreeNodeProblem());

  Problem other("other", ObjectiveType::MAXIMIZE);
  // Maximizing 2x with integer x in [0, 4.5] gives x = 4.
  AddVar(other, VariableType::INTEGER, 0, 4.5, 2.0);
  solver.set_verbose(true);
  {
    CoutCapture capture;
    EXPECT_EQ(solver.solve(other).get_values(), std::vector<double>{4.0});
    EXPECT_NE(capture.str(), "");
  }
  {
    CoutCapture capture;  // still verbose
    solver.solve(ThreeNodeProblem());
    EXPECT_NE(capture.str(), "");
  }
  solver.set_verbose(false);
  CoutCapture capture;
  // Matching the first result shows nothing from the maximize run carried over.
  ExpectSameResult(solver.solve(ThreeNodeProblem()), first);
  EXPECT_EQ(capture.str(), "");
}

}  // namespace
}  // namespace Quendrake
