/*
 * Checks BranchBoundSolver end to end through the Solution it returns and, via SolveVerbose,
 * through the text of its verbose report. Each test builds a small problem with AddVar and AddCon
 * so that its node sequence can be traced by hand. The suites cover node limits, the integrality
 * tolerance, the choice of branching variable, the bounds of children, pruning against the
 * incumbent, and the final check that refuses points which break a bound or constraint or which
 * hold infinities and NaN. ExpectLines asserts consecutive report lines, and tests read the pruned
 * count through NodesPruned. A last test compares random 0/1 problems with full enumeration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/branch_bound_solver.h"
#include "solver/constraint.h"
#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::AddCon;
using testing::AddVar;
using testing::ExpectSameProblem;
using testing::kInf;
using testing::NodesPruned;
using testing::SolveVerbose;
using Status = Solution::Status;
// Short aliases keep each parameter row and each problem builder on one line.
constexpr auto MIN = ObjectiveType::MINIMIZE;
constexpr auto MAX = ObjectiveType::MAXIMIZE;
constexpr auto CONT = VariableType::CONTINUOUS;
constexpr auto INT = VariableType::INTEGER;
constexpr auto BIN = VariableType::BINARY;
constexpr auto LE = ConstraintType::LESS_EQUAL;
constexpr auto GE = ConstraintType::GREATER_EQUAL;

// A fresh solver for each call, with a node limit. The default of 100000 also appears as the
// "unlimited" row of NodeLimitTest, so only tests that pass a smaller limit are cut short.
Solution Solve(const Problem& problem, std::int32_t max_iterations = 100000) {
  BranchBoundSolver solver;
  solver.set_max_iterations(max_iterations);
  return solver.solve(problem);
}

// The objective a Solution carries when no point was recorded: +infinity under MINIMIZE and
// -infinity under MAXIMIZE, the worst value of each sense. Tests compare it exactly.
double NoSolutionObjective(ObjectiveType sense) { return sense == MIN ? kInf : -kInf; }

// The report must contain these consecutive lines.
void ExpectLines(const std::string& report, const std::string& lines) {
  // The leading newline makes the first expected line begin at the start of a report line, so text
  // at the end of another line cannot satisfy it. On failure, both the wanted lines and the whole
  // report are printed.
  EXPECT_NE(report.find("\n" + lines), std::string::npos) << "missing:\n"
                                                          << lines << "\nin:\n"
                                                          << report;
}

// Root x = 2.5 on [0, 10] under MINIMIZE, x >= 2.5: the down child [0, 2] is
// infeasible and the up child [3, 10] gives x = 3 at node 3.
Problem ThreeNodeProblem() {
  // The three nodes of this search are what NodeLimitTest cuts off one at a time, at limits 1, 2
  // and 3.
  Problem problem("three", MIN);
  AddVar(problem, INT, 0, 10, 1.0);
  AddCon(problem, GE, 2.5, {{0, 1.0}});
  return problem;
}

// A node limit that allows no node, paired with a sense, because the expected objective for "no
// solution" differs by sense.
struct LimitCase {
  std::int32_t limit;
  ObjectiveType sense;
};

// gtest prints a parameter through this overload in failure messages, for example "-5_max".
void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.limit << (c.sense == MIN ? "_min" : "_max");
}

class NoNodeLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Bounds [1, 2] and [3, 4] make the problem feasible, so INFEASIBLE can come only from the limit
// stopping the search before the root. The values stay at the Solution's zeros, and no report line
// contains "Node ".
TEST_P(NoNodeLimitTest, ProcessesNoNodeAtAll) {
  Problem problem("p", GetParam().sense);
  AddVar(problem, CONT, 1, 2, 1.0);
  AddVar(problem, INT, 3, 4, -1.0);
  const auto [solution, report] = SolveVerbose(problem, GetParam().limit);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 0);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(solution.get_objective_value(), NoSolutionObjective(GetParam().sense));
  EXPECT_EQ(report.find("Node "), std::string::npos);
  EXPECT_EQ(NodesPruned(report), 0);
}

// Zero, a negative limit and the most negative int32 must all act as "no node allowed". The
// extreme value checks that the lowest possible limit gives the same result as -5.
INSTANTIATE_TEST_SUITE_P(
    Limits, NoNodeLimitTest,
    ::testing::Values(LimitCase{0, MIN}, LimitCase{0, MAX}, LimitCase{-5, MIN},
                      LimitCase{-5, MAX},
                      LimitCase{std::numeric_limits<std::int32_t>::min(), MAX}));

class SenseTest : public ::testing::TestWithParam<ObjectiveType> {};

// The second variable's bounds cross (lower 5, upper 4), so the root relaxation fails. That gives
// one node processed and pruned, and the INTEGER variable is never branched.
TEST_P(SenseTest, InfeasibleRootEndsTheSearch) {
  Problem problem("p", GetParam());
  AddVar(problem, INT, 0, 3, 1.0);
  AddVar(problem, CONT, 5, 4, 1.0);
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(NodesPruned(report), 1);
  EXPECT_EQ(solution.get_objective_value(), NoSolutionObjective(GetParam()));
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 0.0}));
}

// With no variables the root is integral at once. The empty objective sum gives 0, and that single
// node counts as one iteration.
TEST_P(SenseTest, ProblemWithoutVariablesIsSolvedAtTheRoot) {
  const Problem problem("empty", GetParam());
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_TRUE(solution.get_values().empty());
  EXPECT_EQ(solution.get_objective_value(), 0.0);
  EXPECT_EQ(solution.get_iterations(), 1);
}

// The name generator appends "min" or "max" to each test name, in place of the parameter index.
INSTANTIATE_TEST_SUITE_P(Senses, SenseTest, ::testing::Values(MIN, MAX),
                         [](const auto& info) {
                           return std::string(info.param == MIN ? "min" : "max");
                         });

// x + y >= 10 from (1, 2): both rise by 3.5.
Problem ContinuousProblem() {
  Problem problem("lp", MIN);
  AddVar(problem, CONT, 1, 5, 1.0);
  AddVar(problem, CONT, 2, 8, 2.0);
  AddCon(problem, GE, 10.0, {{0, 1.0}, {1, 1.0}});
  return problem;
}

// Without an INTEGER variable the root's point is final. The objective is 4.5 * 1 + 5.5 * 2 =
// 15.5, found in one node.
TEST(BranchBoundTest, ContinuousProblemIsSolvedByItsRoot) {
  const Solution solution = Solve(ContinuousProblem());
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{4.5, 5.5}));
  EXPECT_EQ(solution.get_objective_value(), 15.5);
}

// With limit 1 the root is both the first and the last node allowed. Although it has no children
// to explore, reaching the limit turns OPTIMAL into ITERATION_LIMIT while the point and objective
// are kept.
TEST(BranchBoundTest, ReachingTheNodeLimitWithASolutionIsIterationLimit) {
  const Solution solution = Solve(ContinuousProblem(), 1);
  EXPECT_EQ(solution.get_status(), Status::ITERATION_LIMIT);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{4.5, 5.5}));
  EXPECT_EQ(solution.get_objective_value(), 15.5);
}

// The limit for ThreeNodeProblem's search, with the expected status and count of processed nodes.
struct NodeLimitCase {
  std::int32_t limit;
  Status status;
  std::int32_t iterations;
};

// Printing only the limit is enough to tell the rows apart.
void PrintTo(const NodeLimitCase& c, std::ostream* out) { *out << c.limit; }

class NodeLimitTest : public ::testing::TestWithParam<NodeLimitCase> {};

// Only the count decides: a search whose last node reaches the limit ends
// with ITERATION_LIMIT, one cut short before any solution with INFEASIBLE.
TEST_P(NodeLimitTest, StatusFollowsTheCountOfProcessedNodes) {
  const Solution solution = Solve(ThreeNodeProblem(), GetParam().limit);
  EXPECT_EQ(solution.get_status(), GetParam().status);
  EXPECT_EQ(solution.get_iterations(), GetParam().iterations);
  const bool found = GetParam().status != Status::INFEASIBLE;
  EXPECT_EQ(solution.get_values(), std::vector<double>{found ? 3.0 : 0.0});
  EXPECT_EQ(solution.get_objective_value(), found ? 3.0 : kInf);
}

// Limits 1 and 2 stop before node 3, which holds the only solution, x = 3. Limit 3 processes all
// three nodes yet still reports ITERATION_LIMIT. Only a limit above 3 gives OPTIMAL.
INSTANTIATE_TEST_SUITE_P(Limits, NodeLimitTest,
                         ::testing::Values(NodeLimitCase{1, Status::INFEASIBLE, 1},
                                           NodeLimitCase{2, Status::INFEASIBLE, 2},
                                           NodeLimitCase{3, Status::ITERATION_LIMIT, 3},
                                           NodeLimitCase{4, Status::OPTIMAL, 3},
                                           NodeLimitCase{100000, Status::OPTIMAL, 3}));

// One variable with coefficient 1. MINIMIZE puts it at its lower bound and MAXIMIZE at its upper
// bound, and value is that point.
struct NearlyIntegralCase {
  VariableType type;
  ObjectiveType sense;
  double lower;
  double upper;
  double value;
};

void PrintTo(const NearlyIntegralCase& c, std::ostream* out) { *out << c.value; }

class NearlyIntegralTest : public ::testing::TestWithParam<NearlyIntegralCase> {};

// Each value lies within the 1e-6 integrality tolerance of an integer, for example 3.0000004 is
// 4e-7 from 3. So the root is accepted without branching, and the Solution keeps the value exactly
// as the relaxation gave it.
TEST_P(NearlyIntegralTest, CountsAsIntegralAndIsKeptUnrounded) {
  const NearlyIntegralCase& c = GetParam();
  Problem problem("p", c.sense);
  AddVar(problem, c.type, c.lower, c.upper, 1.0);
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(solution.get_values(), std::vector<double>{c.value});
  EXPECT_EQ(solution.get_objective_value(), c.value);
}

// 1e17, 1e19 and 2^60 all exceed 2^53, above which every double is a whole number. These rows
// check that such magnitudes are taken as integral and never branched.
INSTANTIATE_TEST_SUITE_P(
    Values, NearlyIntegralTest,
    ::testing::Values(NearlyIntegralCase{INT, MIN, 3.0000004, 10, 3.0000004},
                      NearlyIntegralCase{INT, MAX, -20, -6.9999995, -6.9999995},
                      NearlyIntegralCase{BIN, MIN, 0.9999995, 1, 0.9999995},
                      NearlyIntegralCase{INT, MIN, 1e17, kInf, 1e17},
                      NearlyIntegralCase{INT, MIN, 1e19, kInf, 1e19},
                      NearlyIntegralCase{INT, MAX, -kInf, -0x1p60, -0x1p60}));

TEST(BranchBoundTest, LargeValueWithAHalfIsBranched) {
  // 2^52 - 0.5 is the largest double with a fractional part.
  constexpr double kHalf = 0x1p52 - 0.5;
  Problem problem("p", MIN);
  // Under MINIMIZE, x0 (coefficient 1) starts at its lower bound and x1 (coefficient -1) at its
  // upper bound. Each starts half a unit from an integer, so both must be branched.
  AddVar(problem, INT, kHalf, kHalf + 1.0, 1.0);
  AddVar(problem, INT, -kHalf - 1.0, -kHalf, -1.0);
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0x1p52, -0x1p52}));
  // The root plus two children for each of the two variables: in each pair, one child's bounds
  // cross and the other moves the variable onto 2^52 or -2^52.
  EXPECT_EQ(solution.get_iterations(), 5);
}

// 3.000002 is 2e-6 from 3, beyond the 1e-6 tolerance, so the root is branched. The report's six
// significant digits print the value as 3. The down child's upper bound 3 lies below the lower
// bound 3.000002, and the up child gives 4, for three nodes in all.
TEST(BranchBoundTest, JustBeyondTheIntegralityToleranceIsBranched) {
  Problem problem("p", MIN);
  AddVar(problem, INT, 3.000002, 10, 1.0);
  const auto [solution, report] = SolveVerbose(problem);
  ExpectLines(report, "Node 1: Branching on x0 = 3\n");
  EXPECT_EQ(solution.get_values(), std::vector<double>{4.0});
  EXPECT_EQ(solution.get_iterations(), 3);
}

// The lower bounds of the two INTEGER variables, and the index the root is expected to branch on.
struct TieCase {
  double first;
  double second;
  int chosen;
};

void PrintTo(const TieCase& c, std::ostream* out) { *out << c.first << "_" << c.second; }

class BranchingChoiceTest : public ::testing::TestWithParam<TieCase> {};

// Each variable starts at its lower bound; a CONTINUOUS variable at 0.5
// never takes part.
TEST_P(BranchingChoiceTest, MostFractionalWinsAndTheLowerIndexBreaksTies) {
  const TieCase& c = GetParam();
  Problem problem("p", MIN);
  AddVar(problem, INT, c.first, c.first + 10, 1.0);
  AddVar(problem, INT, c.second, c.second + 10, 1.0);
  AddVar(problem, CONT, 0.5, 10, 1.0);
  const auto [solution, report] = SolveVerbose(problem);
  // Under MINIMIZE with coefficient 1, every variable sits at its lower bound. So the root
  // objective is first + second + 0.5, and the branched value is the chosen variable's lower
  // bound.
  const double value = c.chosen == 0 ? c.first : c.second;
  ExpectLines(report,
              "Node 1 at depth 0: LP obj = " + testing::Num(c.first + c.second + 0.5) +
                  "\nNode 1: Branching on x" + std::to_string(c.chosen) + " = " +
                  testing::Num(value) + "\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  // For each fractional start, the down child's upper bound (the floor) lies below the lower
  // bound, so each INTEGER variable ends at the ceiling of its start. An integral start such as
  // 2.0 stays unchanged.
  EXPECT_EQ(solution.get_values(),
            (std::vector<double>{std::ceil(c.first), std::ceil(c.second), 0.5}));
}

INSTANTIATE_TEST_SUITE_P(Values, BranchingChoiceTest,
                         ::testing::Values(TieCase{2.5, 7.5, 0}, TieCase{1.25, 3.5, 1},
                                           TieCase{7.5, 2.5, 0}, TieCase{3.75, 1.25, 0},
                                           TieCase{-1.5, 2.5, 0}, TieCase{2.0, 4.5, 1}));

// label names the test, and lines holds report lines that must appear consecutively.
struct ChildCase {
  const char* label;
  ObjectiveType sense;
  double lower;
  double upper;
  ConstraintType type;
  double rhs;
  double solution;
  const char* lines;
};

class ChildBoundsTest : public ::testing::TestWithParam<ChildCase> {};

// The relaxation puts x at rhs. Under MINIMIZE the search ends in the up
// child at its new lower bound, under MAXIMIZE in the down child at its new
// upper bound; the down child is always taken first, as node 2.
TEST_P(ChildBoundsTest, DownChildGetsTheFloorAndUpChildTheCeiling) {
  const ChildCase& c = GetParam();
  Problem problem("p", c.sense);
  AddVar(problem, INT, c.lower, c.upper, 1.0);
  // x >= rhs under MINIMIZE, or x <= rhs under MAXIMIZE, makes the relaxation put x exactly at
  // rhs, which is fractional in every row.
  AddCon(problem, c.type, c.rhs, {{0, 1.0}});
  const auto [solution, report] = SolveVerbose(problem);
  ExpectLines(report, c.lines);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), std::vector<double>{c.solution});
  EXPECT_EQ(solution.get_iterations(), 3);
}

// Under MINIMIZE the down child's floor breaks x >= rhs and is pruned. Under MAXIMIZE the up
// child's ceiling breaks x <= rhs. The -1.5 rows check floor(-1.5) = -2 and ceil(-1.5) = -1, not
// truncation toward zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildBoundsTest,
    ::testing::Values(ChildCase{"up_2_5", MIN, 0, 10, GE, 2.5, 3.0,
                                "Node 1: Branching on x0 = 2.5\n"
                                "Node 1: Created 2 children (depths 1, 1)\n"
                                "Node 2: LP infeasible, pruned\n"
                                "Node 3 at depth 1: LP obj = 3\n"},
                      ChildCase{"down_2_5", MAX, 0, 10, LE, 2.5, 2.0,
                                "Node 1: Branching on x0 = 2.5\n"
                                "Node 1: Created 2 children (depths 1, 1)\n"
                                "Node 2 at depth 1: LP obj = 2\n"
                                "Node 2: New integer solution found! Objective: 2 [2]\n"
                                "Node 3: LP infeasible, pruned\n"},
                      ChildCase{"up_minus_1_5", MIN, -5, 5, GE, -1.5, -1.0,
                                "Node 1: Branching on x0 = -1.5\n"
                                "Node 1: Created 2 children (depths 1, 1)\n"
                                "Node 2: LP infeasible, pruned\n"
                                "Node 3 at depth 1: LP obj = -1\n"},
                      ChildCase{"down_minus_1_5", MAX, -5, 5, LE, -1.5, -2.0,
                                "Node 1: Branching on x0 = -1.5\n"
                                "Node 1: Created 2 children (depths 1, 1)\n"
                                "Node 2 at depth 1: LP obj = -2\n"
                                "Node 2: New integer solution found! Objective: -2 [-2]\n"
                                "Node 3: LP infeasible, pruned\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// [2.3, 2.9] holds no integer. The root x = 2.3 is branched; the down child's upper bound 2 lies
// below 2.3 and the up child's lower bound 3 lies above 2.9. Both are pruned, and no solution is
// found.
TEST(BranchBoundTest, ChildrenWhoseBoundsCrossAreInfeasibleWhenTaken) {
  Problem problem("narrow", MIN);
  AddVar(problem, INT, 2.3, 2.9, 1.0);
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 3);
  EXPECT_EQ(NodesPruned(report), 2);
  EXPECT_EQ(solution.get_objective_value(), kInf);
  EXPECT_EQ(solution.get_values(), std::vector<double>{0.0});
}

// 2 x0 + x1 + x2 >= 2.5, x0 and x2 INTEGER. After the incumbent at node 3,
// node 4 has x2 = 2.25: with c2 = 2 its objective equals the incumbent's and
// it is pruned, with c2 = 1.8 it is better and is branched.
Problem EqualBoundProblem(double c2) {
  Problem problem("p", MIN);
  AddVar(problem, INT, 0, 4, 5.0);
  AddVar(problem, CONT, 0, 5, 2.0);
  AddVar(problem, INT, 0, 3, c2);
  AddCon(problem, GE, 2.5, {{0, 2.0}, {1, 1.0}, {2, 1.0}});
  return problem;
}

// Node 4 is the point (0, 0.25, 2.25), with objective 2 * 0.25 + 2 * 2.25 = 5. The incumbent is 2
// * 1.5 + 2 * 1 = 5. An equal bound is no improvement, so node 4 is pruned without branching.
TEST(BranchBoundTest, MinimizePrunesAFractionalNodeThatOnlyEqualsTheIncumbent) {
  const auto [solution, report] = SolveVerbose(EqualBoundProblem(2.0));
  ExpectLines(report,
              "Node 3: New integer solution found! Objective: 5 [0, 1.5, 1]\n"
              "Node 4 at depth 2: LP obj = 5\n"
              "Node 4: Bound 5 pruned (current best: 5)\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 1.5, 1.0}));
  EXPECT_EQ(solution.get_objective_value(), 5.0);
  EXPECT_EQ(solution.get_iterations(), 5);
  EXPECT_EQ(NodesPruned(report), 2);
}

// With c2 = 1.8, node 4 gives 0.5 + 1.8 * 2.25 = 4.55, which beats the incumbent 3 + 1.8 = 4.8. So
// it is branched on x2, and the search ends at (0, 0.5, 2) after seven nodes.
TEST(BranchBoundTest, MinimizeBranchesAFractionalNodeBelowTheIncumbent) {
  const auto [solution, report] = SolveVerbose(EqualBoundProblem(1.8));
  ExpectLines(report,
              "Node 3: New integer solution found! Objective: 4.8 [0, 1.5, 1]\n"
              "Node 4 at depth 2: LP obj = 4.55\n"
              "Node 4: Branching on x2 = 2.25\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  // 2 * 0.5 + 1.8 * 2 is summed in doubles and need not round to the literal 4.6, hence the
  // ulp-based comparison.
  EXPECT_DOUBLE_EQ(solution.get_objective_value(), 4.6);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 0.5, 2.0}));
  EXPECT_EQ(solution.get_iterations(), 7);
}

// 3 x0 + 2 x1 <= 6.5: both children of the root (x0 = 0.9) reach the
// objective 6.5 when c1 = 2: the down child (0, 3.25) gives 3.25 c1, the up
// child (1, 1.75) gives 3 + 1.75 c1.
Problem TwoChildProblem(double c1) {
  Problem problem("p", MAX);
  AddVar(problem, INT, 0, 4, 3.0);
  AddVar(problem, CONT, 0, 5, c1);
  AddCon(problem, LE, 6.5, {{0, 3.0}, {1, 2.0}});
  return problem;
}

// Node 2, the down child, records 6.5 first. Node 3 then reaches only the same 6.5, which under
// MAXIMIZE is no improvement, so it is pruned and the first point stays.
TEST(BranchBoundTest, MaximizePrunesANodeThatOnlyEqualsTheIncumbent) {
  const auto [solution, report] = SolveVerbose(TwoChildProblem(2.0));
  ExpectLines(report,
              "Node 2: New integer solution found! Objective: 6.5 [0, 3.25]\n"
              "Node 3 at depth 1: LP obj = 6.5\n"
              "Node 3: Bound 6.5 pruned (current best: 6.5)\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 3.25}));
  EXPECT_EQ(solution.get_iterations(), 3);
}

// make builds the problem from coefficient, and line is the report text expected. A prefix is
// enough to tell pruning from branching.
struct ToleranceCase {
  const char* label;
  Problem (*make)(double);
  double coefficient;
  const char* line;
};

class PruningToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

// A node must beat the incumbent by more than 1e-6 to survive the bound test.
TEST_P(PruningToleranceTest, NodeWithinOneMillionthOfTheIncumbentIsPruned) {
  const auto [solution, report] = SolveVerbose(GetParam().make(GetParam().coefficient));
  ExpectLines(report, GetParam().line);
}

// With c2 = 2 - d, node 4's objective 5 - 2.25 d trails the incumbent's 5 - d by 1.25 d: d = 4e-7
// gives 5e-7, which is pruned, and d = 2e-6 gives 2.5e-6, which is branched. With c1 = 2 - d, the
// gap is 1.5 d: 6e-7 is pruned, while 6e-6 makes node 3 the new incumbent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PruningToleranceTest,
    ::testing::Values(
        // Node 4 lies 1.25 (2 - c2) below the incumbent of node 3.
        ToleranceCase{"min_5e_7_better", EqualBoundProblem, 2.0 - 4e-7, "Node 4: Bound "},
        ToleranceCase{"min_2_5e_6_better", EqualBoundProblem, 2.0 - 2e-6,
                      "Node 4: Branching on x2 = 2.25\n"},
        // Node 3 lies 1.5 (2 - c1) above the incumbent of node 2.
        ToleranceCase{"max_6e_7_better", TwoChildProblem, 2.0 - 4e-7, "Node 3: Bound "},
        ToleranceCase{"max_6e_6_better", TwoChildProblem, 2.0 - 4e-6,
                      "Node 3: New integer solution found! Objective: "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BranchBoundTest, NotANumberObjectiveIsNeitherPrunedNorRecorded) {
  // The objective coefficient NaN makes every relaxation objective NaN. The
  // root (x = 2.5) is branched; the down child (x = 2) is integral and
  // dropped without counting; the up child is crossed.
  Problem problem("p", MIN);
  AddVar(problem, INT, 0, 2.5, std::numeric_limits<double>::quiet_NaN());
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 3);
  // The integral down child is dropped without being counted, so the single pruned node is the up
  // child, whose lower bound 3 exceeds the upper bound 2.5.
  EXPECT_EQ(NodesPruned(report), 1);
  EXPECT_EQ(report.find("New integer solution"), std::string::npos);
  ExpectLines(report, "Node 1: Branching on x0 = 2.5\n");
  EXPECT_EQ(solution.get_values(), std::vector<double>{0.0});
}

TEST(BranchBoundTest, SmallKnapsackReachesItsOptimum) {
  // Values 10, 13, 7, 8 and weights 5, 6, 3, 4 with capacity 10: the best
  // load is items 1 and 3, worth 21 (checked by enumeration).
  Problem problem("knapsack", MAX);
  const double value[] = {10, 13, 7, 8};
  const double weight[] = {5, 6, 3, 4};
  // The capacity row starts empty. Each item's weight is inserted under index j just as variable j
  // is created, so the row's keys match the variable indexes.
  const std::int32_t capacity = problem.add_constraint("weight", LE, 10.0);
  for (std::int32_t j = 0; j < 4; ++j) {
    AddVar(problem, BIN, 0, 1, value[j]);
    problem.constraints[static_cast<std::size_t>(capacity)].coefficients.insert_or_assign(
        j, weight[j]);
  }
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_objective_value(), 21.0);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 1.0, 0.0, 1.0}));
}

// The added row names indexes -4 and 9, which no variable has. Its only in-range term, x0 <= 100,
// never binds, so the search is still the seven-node search for c2 = 1.8.
Problem BranchingProblem() {
  Problem problem = EqualBoundProblem(1.8);
  AddCon(problem, LE, 100.0, {{0, 1.0}, {-4, 2.0}, {9, 1.0}});
  return problem;
}

// A second, separately built problem serves as the reference. solve takes the problem by const
// reference, and the comparison confirms that nothing in it differs afterwards.
TEST(BranchBoundTest, LeavesTheCallersProblemUnchanged) {
  const Problem before = BranchingProblem();
  const Problem problem = BranchingProblem();
  Solve(problem);
  ExpectSameProblem(problem, before);
}

// The same solver run twice and a fresh solver must agree in every field, so nothing left over
// from one solve may change the next. The count 7 matches
// MinimizeBranchesAFractionalNodeBelowTheIncumbent.
TEST(BranchBoundTest, SolvingTwiceGivesTheSameResult) {
  const Problem problem = BranchingProblem();
  BranchBoundSolver solver;
  const Solution first = solver.solve(problem);
  const Solution second = solver.solve(problem);
  const Solution other = BranchBoundSolver().solve(problem);
  for (const Solution* again : {&second, &other}) {
    EXPECT_EQ(again->get_status(), first.get_status());
    EXPECT_EQ(again->get_values(), first.get_values());
    EXPECT_EQ(again->get_objective_value(), first.get_objective_value());
    EXPECT_EQ(again->get_iterations(), first.get_iterations());
  }
  EXPECT_EQ(first.get_iterations(), 7);
}

// The time is kept in whole milliseconds, so seconds times 1000 must lie within 1e-6 of an
// integer. The 60-second cap fails any value far beyond what this small search takes.
TEST(BranchBoundTest, SolveTimeIsAWholeNumberOfMilliseconds) {
  const Solution solution = Solve(BranchingProblem());
  const double ms = solution.get_solve_time() * 1000.0;
  EXPECT_GE(ms, 0.0);
  EXPECT_NEAR(ms, std::round(ms), 1e-6);
  EXPECT_LT(solution.get_solve_time(), 60.0);
}

// c is the objective coefficient, and value is the expected point.
struct InfiniteBoundCase {
  const char* label;
  ObjectiveType sense;
  VariableType type;
  double lower;
  double upper;
  double c;
  double value;
};

class InfiniteBoundStartTest : public ::testing::TestWithParam<InfiniteBoundCase> {};

// An infinite picked bound starts the variable at its finite bound rather
// than at a stand-in outside its range, so the solution lies within bounds.
TEST_P(InfiniteBoundStartTest, SolutionRespectsTheFiniteBound) {
  const InfiniteBoundCase& c = GetParam();
  Problem problem("p", c.sense);
  AddVar(problem, c.type, c.lower, c.upper, c.c);
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  ASSERT_EQ(solution.get_values().size(), 1u);
  const double x = solution.get_values()[0];
  EXPECT_EQ(x, c.value);
  EXPECT_GE(x, c.lower);
  EXPECT_LE(x, c.upper);
  EXPECT_EQ(solution.get_objective_value(), c.c * c.value);
}

// In every row the objective improves toward the infinite bound, yet the expected point is the
// finite bound. In fractional_bound the start 200.5 is branched: the down child's upper bound 200
// crosses the lower bound, and the up child gives 201, with objective 201.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfiniteBoundStartTest,
    ::testing::Values(
        InfiniteBoundCase{"max_from_200", MAX, CONT, 200, kInf, 1.0, 200.0},
        InfiniteBoundCase{"max_from_200_integer", MAX, INT, 200, kInf, 3.0, 200.0},
        InfiniteBoundCase{"min_up_to_minus_5", MIN, CONT, -kInf, -5, 1.0, -5.0},
        InfiniteBoundCase{"min_up_to_minus_5_integer", MIN, INT, -kInf, -5, 2.0, -5.0},
        InfiniteBoundCase{"min_negative_from_150", MIN, INT, 150, kInf, -1.0, 150.0},
        InfiniteBoundCase{"max_negative_up_to_minus_20", MAX, CONT, -kInf, -20, -1.0,
                          -20.0},
        InfiniteBoundCase{"fractional_bound", MAX, INT, 200.5, kInf, 1.0, 201.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BranchBoundTest, InfiniteBoundStartStillMeetsTheConstraints) {
  // x starts at its lower bound 200, and x + y <= 250 pulls y down to 50.
  Problem problem("p", MAX);
  AddVar(problem, CONT, 200, kInf, 1.0);
  AddVar(problem, CONT, -kInf, kInf, 0.5);
  // y has no finite bound at all. The expected 50 is 250 - 200, so the objective is 200 + 0.5 * 50
  // = 225.
  AddCon(problem, LE, 250.0, {{0, 1.0}, {1, 1.0}});
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{200.0, 50.0}));
  EXPECT_EQ(solution.get_objective_value(), 225.0);
}

// A point with no fractional variable becomes a solution only when it
// honours every bound and constraint; the repair alone may accept a point
// that still breaks one.
TEST(IntegralPointCheckTest, PointBreakingAConstraintIsPrunedNotRecorded) {
  // The constraint has no entry in range and asks 0 <= -0.05: the repair
  // accepts the residue 0.05, but the point breaks it.
  Problem problem("p", MIN);
  AddVar(problem, INT, 0, 10, 1.0);
  // Index 3 names no variable, so the activity is 0 and 0 <= -0.05 fails by 0.05. x stays at its
  // lower bound 0, which is integral with objective 0.
  AddCon(problem, LE, -0.05, {{3, 1.0}});
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(NodesPruned(report), 1);
  EXPECT_EQ(solution.get_objective_value(), kInf);
  EXPECT_EQ(solution.get_values(), std::vector<double>{0.0});
  // The refused point is reported as "LP infeasible, pruned", and the summary follows at once,
  // since the root had no children.
  ExpectLines(report,
              "Node 1 at depth 0: LP obj = 0\n"
              "Node 1: LP infeasible, pruned\n"
              "\n------- Branch & Bound Complete -------\n");
}

// With no variables, the only point is empty and index 0 names nothing. The activity 0 breaks 0 <=
// -0.05, and the objective stays at MAXIMIZE's no-solution value, -infinity.
TEST(IntegralPointCheckTest, ProblemWithoutVariablesBreakingAConstraint) {
  Problem problem("p", MAX);
  AddCon(problem, LE, -0.05, {{0, 1.0}});
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(NodesPruned(report), 1);
  EXPECT_EQ(solution.get_objective_value(), -kInf);
}

TEST(IntegralPointCheckTest, SearchGoesOnPastABrokenIntegralChild) {
  // Root x = 2.05; the down child stops at x = 2, 0.05 short of x >= 2.05,
  // which the repair accepts; the up child gives x = 3.
  Problem problem("p", MIN);
  AddVar(problem, INT, 0, 10, 1.0);
  AddCon(problem, GE, 2.05, {{0, 1.0}});
  const auto [solution, report] = SolveVerbose(problem);
  ExpectLines(report,
              "Node 2 at depth 1: LP obj = 2\n"
              "Node 2: LP infeasible, pruned\n"
              "Node 3 at depth 1: LP obj = 3\n"
              "Node 3: New integer solution found! Objective: 3 [3]\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), std::vector<double>{3.0});
  EXPECT_EQ(solution.get_objective_value(), 3.0);
  EXPECT_EQ(solution.get_iterations(), 3);
  // Only node 2 counts as pruned: the root was fractional and was branched, not pruned.
  EXPECT_EQ(NodesPruned(report), 1);
}

TEST(IntegralPointCheckTest, BrokenBetterPointDoesNotReplaceTheIncumbent) {
  // Root x = 2.95; the down child gives x = 2; the up child stops at x = 3,
  // 0.05 above x <= 2.95: a better objective, but not a solution.
  Problem problem("p", MAX);
  AddVar(problem, INT, 0, 10, 1.0);
  AddCon(problem, LE, 2.95, {{0, 1.0}});
  const auto [solution, report] = SolveVerbose(problem);
  ExpectLines(report,
              "Node 2: New integer solution found! Objective: 2 [2]\n"
              "Node 3 at depth 1: LP obj = 3\n"
              "Node 3: LP infeasible, pruned\n");
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), std::vector<double>{2.0});
  EXPECT_EQ(solution.get_objective_value(), 2.0);
  EXPECT_EQ(NodesPruned(report), 1);
}

struct OutOfBoundsCase {
  const char* label;
  double lower;
  double upper;
  Status status;
};

class IntegralPointBoundsTest : public ::testing::TestWithParam<OutOfBoundsCase> {};

// Bounds that are the same infinity start the variable at 100 or 0, which
// lies outside them; bounds crossing by less than 1e-9 fix it at lower.
TEST_P(IntegralPointBoundsTest, PointOutsideItsBoundsIsNoSolution) {
  Problem problem("p", MIN);
  AddVar(problem, CONT, GetParam().lower, GetParam().upper, 1.0);
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), GetParam().status);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(NodesPruned(report), GetParam().status == Status::OPTIMAL ? 0 : 1);
}

// In crossing_a_hair the upper bound 5 - 5e-10 lies within 1e-9 of the lower bound 5, so the
// variable counts as fixed at 5 and the point is accepted as OPTIMAL with nothing pruned.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralPointBoundsTest,
    ::testing::Values(OutOfBoundsCase{"plus_infinity", kInf, kInf, Status::INFEASIBLE},
                      OutOfBoundsCase{"minus_infinity", -kInf, -kInf, Status::INFEASIBLE},
                      OutOfBoundsCase{"crossing_a_hair", 5.0, 5.0 - 5e-10,
                                      Status::OPTIMAL}),
    [](const auto& info) { return std::string(info.param.label); });

// The status tells whether a point became the incumbent, not whether its
// objective is finite: coefficients near the largest double overflow to an
// infinite objective at a real integer point.
struct OverflowCase {
  const char* label;
  ObjectiveType sense;
  double coefficient;
  std::int32_t limit;
  Status status;
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.label; }

class OverflowingObjectiveTest : public ::testing::TestWithParam<OverflowCase> {};

// x ends at its bound 10, so coefficient 1e308 gives 1e309, which overflows to +infinity under
// MAXIMIZE; -1e308 gives -infinity under MINIMIZE. The point is still recorded, and the report
// prints that infinity through testing::Num.
TEST_P(OverflowingObjectiveTest, FoundPointIsASolution) {
  const OverflowCase& c = GetParam();
  Problem problem("p", c.sense);
  AddVar(problem, INT, 0, 10, c.coefficient);
  const auto [solution, report] = SolveVerbose(problem, c.limit);
  const double objective = c.sense == MAX ? kInf : -kInf;
  EXPECT_EQ(solution.get_status(), c.status);
  EXPECT_EQ(solution.get_objective_value(), objective);
  EXPECT_EQ(solution.get_values(), std::vector<double>{10.0});
  ExpectLines(report, "Node 1: New integer solution found! Objective: " +
                          testing::Num(objective) + " [10]\n");
  ExpectLines(report,
              "Solution Status: " + std::string(status_to_string(c.status)) + "\n");
}

// With limit 1 the single node reaches the limit, so the same recorded point comes back with
// ITERATION_LIMIT.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverflowingObjectiveTest,
    ::testing::Values(OverflowCase{"maximize", MAX, 1e308, 100000, Status::OPTIMAL},
                      OverflowCase{"minimize", MIN, -1e308, 100000, Status::OPTIMAL},
                      OverflowCase{"maximize_at_the_node_limit", MAX, 1e308, 1,
                                   Status::ITERATION_LIMIT}),
    [](const auto& info) { return std::string(info.param.label); });

// The repair can move a value to an infinity, where every comparison of the
// final check still holds; a solution holds real numbers only. Each problem
// has a single variable, whose point at the root is final.
struct InfinitePointCase {
  const char* label;
  ObjectiveType sense;
  VariableType type;
  double lower;
  double objective_coefficient;
  ConstraintType constraint_type;
  double constraint_coefficient;
  double rhs;
};

void PrintTo(const InfinitePointCase& c, std::ostream* os) { *os << c.label; }

class InfinitePointTest : public ::testing::TestWithParam<InfinitePointCase> {};

TEST_P(InfinitePointTest, PointIsPrunedNotRecorded) {
  const InfinitePointCase& c = GetParam();
  Problem problem("p", c.sense);
  AddVar(problem, c.type, c.lower, kInf, c.objective_coefficient);
  AddCon(problem, c.constraint_type, c.rhs, {{0, c.constraint_coefficient}});
  const auto [solution, report] = SolveVerbose(problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_objective_value(), c.sense == MAX ? -kInf : kInf);
  EXPECT_EQ(solution.get_values(), std::vector<double>{0.0});
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(NodesPruned(report), 1);
  ExpectLines(report, "Node 1: LP infeasible, pruned\n");
  EXPECT_EQ(report.find("New integer solution"), std::string::npos);
}

// Each constraint asks its one term to reach an infinity: 3x <= -infinity, 2.5x = +infinity, and x
// >= +infinity. In nan_objective, if x is moved to +infinity, the coefficient 0 makes the
// objective 0 times infinity, which is NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfinitePointTest,
    ::testing::Values(
        InfinitePointCase{"below_minus_infinity", MIN, CONT, -kInf, 1.0, LE, 3.0, -kInf},
        InfinitePointCase{"equal_to_infinity", MAX, INT, -kInf, 1.0,
                          ConstraintType::EQUAL, 2.5, kInf},
        InfinitePointCase{"at_least_infinity", MAX, INT, 0.0, 1.0, GE, 1.0, kInf},
        InfinitePointCase{"nan_objective", MIN, CONT, 0.0, 0.0, GE, 1.0, kInf}),
    [](const auto& info) { return std::string(info.param.label); });

// NaN passes every comparison, so a constraint whose activity or right-hand
// side is NaN must be refused explicitly by the final check. No problem here
// has an integer variable, so the root's point is final.
struct UndefinedConstraintCase {
  const char* label;
  Problem problem;
};

void PrintTo(const UndefinedConstraintCase& c, std::ostream* os) { *os << c.label; }

// Each value becomes a CONTINUOUS variable fixed by equal bounds, so the root's point is known in
// advance. No objective coefficient is passed, and the expected report shows objective 0.
Problem FixedVariables(std::initializer_list<double> values) {
  Problem problem("p", MIN);
  for (const double value : values) AddVar(problem, CONT, value, value);
  return problem;
}

std::vector<UndefinedConstraintCase> UndefinedConstraintCases() {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<UndefinedConstraintCase> cases;
  {
    Problem problem = FixedVariables({10.0, 10.0});
    // 10 * 1e308 overflows to +infinity and 10 * -1e308 to -infinity, and their sum is NaN.
    AddCon(problem, ConstraintType::EQUAL, 1.0, {{0, 1e308}, {1, -1e308}});
    cases.push_back({"infinity_minus_infinity", std::move(problem)});
  }
  {
    Problem problem = FixedVariables({5.0});
    // The activity is 5, but the right-hand side itself is NaN.
    AddCon(problem, LE, nan, {{0, 1.0}});
    cases.push_back({"nan_right_hand_side", std::move(problem)});
  }
  {
    Problem problem("p", MIN);
    // NaN times any value of the free x0 is NaN, so the activity is NaN wherever x0 starts.
    AddVar(problem, CONT, -kInf, kInf);
    AddVar(problem, CONT, 0.0, 0.0);
    AddCon(problem, GE, 100.0, {{0, nan}, {1, 1.0}});
    cases.push_back({"nan_coefficient", std::move(problem)});
  }
  {
    Problem problem = FixedVariables({0.0});
    // The fixed value 0 times the coefficient infinity is NaN.
    AddCon(problem, GE, 1.0, {{0, kInf}});
    cases.push_back({"zero_times_infinity", std::move(problem)});
  }
  return cases;
}

class UndefinedConstraintTest : public ::testing::TestWithParam<UndefinedConstraintCase> {
};

// "LP obj = 0" on the first line shows that the root relaxation succeeded, and only the final
// check refuses the point.
TEST_P(UndefinedConstraintTest, IntegralPointIsPrunedNotRecorded) {
  const auto [solution, report] = SolveVerbose(GetParam().problem);
  EXPECT_EQ(solution.get_status(), Status::INFEASIBLE);
  EXPECT_EQ(solution.get_iterations(), 1);
  EXPECT_EQ(NodesPruned(report), 1);
  EXPECT_EQ(solution.get_objective_value(), kInf);
  ExpectLines(report,
              "Node 1 at depth 0: LP obj = 0\n"
              "Node 1: LP infeasible, pruned\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, UndefinedConstraintTest,
                         ::testing::ValuesIn(UndefinedConstraintCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// With a type value outside the three known kinds, the row is not held to <=, >= or =. The point 5
// is accepted although its activity is 5 * infinity and its right-hand side is NaN.
TEST(UndefinedConstraintTest, TypeOutsideTheThreeStillHolds) {
  Problem problem = FixedVariables({5.0});
  AddCon(problem, static_cast<ConstraintType>(7),
         std::numeric_limits<double>::quiet_NaN(), {{0, kInf}});
  const Solution solution = Solve(problem);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_values(), std::vector<double>{5.0});
}

// Small pure-binary problems against enumeration of all their points. The
// relaxation is a heuristic, so the search need not find the optimum; but
// what it returns as a solution must be a feasible point, and it can never
// beat the best one.
TEST(BranchBoundTest, BinaryProblemsAgreeWithEnumeration) {
  // A fixed seed makes the 300 instances the same on every run, so a failure can be replayed from
  // its SCOPED_TRACE instance number.
  std::minstd_rand random(12345);
  // Returns an int in [lowest, highest] inclusive by taking a modulo. For example, pick(-3, 5)
  // takes random() % 9 and adds -3.
  const auto pick = [&random](int lowest, int highest) {
    return lowest +
           static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
  };
  int solved = 0;
  int optimal = 0;
  for (int instance = 0; instance < 300; ++instance) {
    SCOPED_TRACE("instance " + std::to_string(instance));
    const ObjectiveType sense = pick(0, 1) == 0 ? MIN : MAX;
    Problem problem("random", sense);
    const int n = pick(1, 5);
    for (int j = 0; j < n; ++j) {
      // BIN and INT both get bounds [0, 1], so either type gives a 0/1 variable.
      const VariableType type = pick(0, 1) == 0 ? BIN : INT;
      AddVar(problem, type, 0, 1, pick(-3, 5));
    }
    const int m = pick(1, 3);
    for (int i = 0; i < m; ++i) {
      const ConstraintType type = static_cast<ConstraintType>(pick(0, 2));
      const double rhs = pick(-2, 6);
      // Half of the right-hand sides gain 0.5. With integer coefficients and 0/1 points every
      // activity is an integer, so an EQUAL row with a half can never hold.
      const std::int32_t c = problem.add_constraint("c", type, rhs + 0.5 * pick(0, 1));
      for (int j = 0; j < n; ++j) {
        // About one entry in four is left out, so rows skip some variables.
        if (pick(0, 3) == 0) continue;
        problem.constraints[static_cast<std::size_t>(c)].coefficients.insert_or_assign(
            j, pick(-2, 4));
      }
    }

    bool any_feasible = false;
    double best = sense == MIN ? kInf : -kInf;
    // Bit j of mask is variable j's value, so the 1 << n masks cover every point. n is at most 5,
    // which gives at most 32 points.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
      std::vector<double> point(static_cast<std::size_t>(n));
      double objective = 0.0;
      for (int j = 0; j < n; ++j) {
        point[static_cast<std::size_t>(j)] = (mask >> j) & 1u ? 1.0 : 0.0;
        objective +=
            problem.variables[static_cast<std::size_t>(j)].objective_coefficient *
            point[static_cast<std::size_t>(j)];
      }
      bool feasible = true;
      for (const Constraint& constraint : problem.constraints) {
        // The enumeration judges each point with the library's activity and violation functions,
        // the same ones applied below to the returned values.
        feasible = feasible && !violation(constraint, activity(constraint, point));
      }
      if (!feasible) continue;
      any_feasible = true;
      best = sense == MIN ? std::min(best, objective) : std::max(best, objective);
    }

    const Solution solution = Solve(problem);
    // INFEASIBLE is accepted even when the enumeration found a feasible point, because the
    // heuristic relaxation may miss it. Any other status must be OPTIMAL, and then a feasible
    // point must exist.
    if (solution.get_status() == Status::INFEASIBLE) continue;
    ASSERT_EQ(solution.get_status(), Status::OPTIMAL);
    ASSERT_TRUE(any_feasible);
    ++solved;
    const std::vector<double>& x = solution.get_values();
    double objective = 0.0;
    for (int j = 0; j < n; ++j) {
      const double value = x[static_cast<std::size_t>(j)];
      // Each value must lie in [0, 1] within 1e-9 and within 1e-6 of an integer, the same widths
      // as kBoundTolerance and kTolerance.
      EXPECT_GE(value, -1e-9);
      EXPECT_LE(value, 1.0 + 1e-9);
      EXPECT_NEAR(value, std::round(value), 1e-6);
      objective +=
          problem.variables[static_cast<std::size_t>(j)].objective_coefficient * value;
    }
    for (const Constraint& constraint : problem.constraints) {
      EXPECT_FALSE(violation(constraint, activity(constraint, x)));
    }
    // The reported objective must equal the one recomputed from the returned values.
    EXPECT_NEAR(solution.get_objective_value(), objective, 1e-9);
    if (sense == MIN) {
      // The result may be worse than the enumerated best, but never better by more than 1e-4.
      EXPECT_GE(solution.get_objective_value(), best - 1e-4);
    } else {
      EXPECT_LE(solution.get_objective_value(), best + 1e-4);
    }
    // optimal counts the instances where the search reached the best value; it is only recorded,
    // never asserted.
    if (std::abs(solution.get_objective_value() - best) < 1e-4) ++optimal;
  }
  EXPECT_GT(solved, 50);  // the table exercises the solution path
  // Both counts go into the test's recorded properties, for example in gtest's XML output.
  RecordProperty("solved", solved);
  RecordProperty("optimal", optimal);
}

}  // namespace
}  // namespace Quendrake
