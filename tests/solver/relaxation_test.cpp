/*
 * Checks RelaxationSolver::solve_relaxation on small problems whose results are traced by hand.
 * The solver first runs a bound check that rejects a node when a lower bound exceeds its upper by
 * more than about one billionth. Otherwise it starts each variable at the bound that the objective
 * sense and cost sign favour, moves variables to meet violated constraints, and evaluates the
 * objective at the point it ends with. Relax builds a fresh solver for each call, so no state
 * carries between cases. Each parameterised suite names its instances after the label field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "solver/problem.h"
#include "solver/relaxation_solver.h"
#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::AddCon;
using testing::AddVar;
using testing::kInf;
constexpr auto MIN = ObjectiveType::MINIMIZE;
constexpr auto MAX = ObjectiveType::MAXIMIZE;
constexpr auto CONT = VariableType::CONTINUOUS;

// Runs a default-constructed RelaxationSolver on problem; nothing is shared between calls.
RelaxationResult Relax(const Problem& problem) {
  return RelaxationSolver().solve_relaxation(problem);
}

// One bound pair for a single continuous MINIMIZE variable with cost 1, and whether the bound
// check must reject it.
struct BoundCase {
  const char* label;
  double lower;
  double upper;
  bool infeasible;
};

class BoundCheckTest : public ::testing::TestWithParam<BoundCase> {};

// lower - upper is 1e-4 for crossing and 2e-9 for two_billionths, and both are rejected; 5e-10 and
// 0 pass, which puts the cutoff between 5e-10 and 2e-9.
TEST_P(BoundCheckTest, BoundsMayCrossByOneBillionthAtMost) {
  Problem problem("p", MIN);
  AddVar(problem, CONT, GetParam().lower, GetParam().upper, 1.0);
  const RelaxationResult result = Relax(problem);
  EXPECT_EQ(result.infeasible, GetParam().infeasible);
  // values keeps one entry per variable even when the check rejects the node.
  ASSERT_EQ(result.values.size(), 1u);
  // A variable that passes is fixed at its lower bound.
  EXPECT_EQ(result.values[0], GetParam().infeasible ? 0.0 : GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundCheckTest,
    ::testing::Values(BoundCase{"crossing", 5.0, 4.9999, true},
                      BoundCase{"half_billionth", 5.0, 5.0 - 5e-10, false},
                      BoundCase{"two_billionths", 5.0, 5.0 - 2e-9, true},
                      BoundCase{"equal", 5.0, 5.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Only the third variable crosses (5 > 4.9999), yet all four values are zeroed, including the
// fixed 3 and the ones that would start at 8 or 9 under MAXIMIZE.
TEST(RelaxationTest, FailedBoundTestLeavesEveryValueZero) {
  Problem problem("p", MAX);
  AddVar(problem, CONT, 3, 3, 1.0);
  AddVar(problem, CONT, 1, 8, 1.0);
  AddVar(problem, CONT, 5, 4.9999, 1.0);
  AddVar(problem, CONT, 2, 9, 1.0);
  const RelaxationResult result = Relax(problem);
  EXPECT_TRUE(result.infeasible);
  EXPECT_EQ(result.values, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
}

// A single variable's sense, bounds and cost c, with start the value it must take; with no
// constraints the objective must be exactly c * start.
struct StartCase {
  const char* label;
  ObjectiveType sense;
  double lower;
  double upper;
  double c;
  double start;
};

class StartPointTest : public ::testing::TestWithParam<StartCase> {};

// Under MINIMIZE the lower bound is picked when c > 0 and the upper bound otherwise, so c == 0 and
// -0.0 take the upper; under MAXIMIZE the upper is picked when c > 0 and the lower otherwise. A
// picked infinity reads 100 for +inf and 0 for -inf.
TEST_P(StartPointTest, PicksTheBoundTheObjectiveFavours) {
  const StartCase& s = GetParam();
  Problem problem("p", s.sense);
  AddVar(problem, CONT, s.lower, s.upper, s.c);
  const RelaxationResult result = Relax(problem);
  EXPECT_FALSE(result.infeasible);
  EXPECT_EQ(result.values, std::vector<double>{s.start});
  EXPECT_EQ(result.objective_value, s.c * s.start);
}

// With both bounds infinite every pick is infinite: min_negative picks +inf and reads 100, while
// max_negative and max_zero pick -inf and read 0.
INSTANTIATE_TEST_SUITE_P(
    DefaultBounds, StartPointTest,
    ::testing::Values(StartCase{"min_positive", MIN, -kInf, kInf, 1.0, 0.0},
                      StartCase{"min_negative", MIN, -kInf, kInf, -1.0, 100.0},
                      StartCase{"min_zero", MIN, -kInf, kInf, 0.0, 100.0},
                      StartCase{"min_negative_zero", MIN, -kInf, kInf, -0.0, 100.0},
                      StartCase{"max_positive", MAX, -kInf, kInf, 1.0, 100.0},
                      StartCase{"max_negative", MAX, -kInf, kInf, -1.0, 0.0},
                      StartCase{"max_zero", MAX, -kInf, kInf, 0.0, 0.0},
                      // Any sense other than MAXIMIZE picks like MINIMIZE.
                      StartCase{"other_sense", static_cast<ObjectiveType>(5), -kInf, kInf,
                                1.0, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

// Finite bounds are used as they are: MINIMIZE with c = 1.5 takes 2, with c = -1.5 or 0 it takes
// 7, and MAXIMIZE mirrors this.
INSTANTIATE_TEST_SUITE_P(
    FiniteBounds, StartPointTest,
    ::testing::Values(StartCase{"min_positive", MIN, 2, 7, 1.5, 2.0},
                      StartCase{"min_negative", MIN, 2, 7, -1.5, 7.0},
                      StartCase{"min_zero", MIN, 2, 7, 0.0, 7.0},
                      StartCase{"max_positive", MAX, 2, 7, 1.5, 7.0},
                      StartCase{"max_negative", MAX, 2, 7, -1.5, 2.0},
                      StartCase{"max_zero", MAX, 2, 7, 0.0, 2.0}),
    [](const auto& info) { return std::string(info.param.label); });

// The stand-in for an infinite picked bound (100 for +inf, 0 for -inf) is
// moved into the variable's finite bound when it lies beyond it.
INSTANTIATE_TEST_SUITE_P(
    InfinitePickedBound, StartPointTest,
    ::testing::Values(StartCase{"max_above_200", MAX, 200, kInf, 1.0, 200.0},
                      StartCase{"min_below_minus_5", MIN, -kInf, -5, 1.0, -5.0},
                      StartCase{"min_negative_above_150", MIN, 150, kInf, -1.0, 150.0},
                      StartCase{"max_negative_below_minus_20", MAX, -kInf, -20, -2.0,
                                -20.0},
                      StartCase{"max_stand_in_within", MAX, 20, kInf, 1.0, 100.0},
                      StartCase{"min_stand_in_within", MIN, -kInf, 50, 1.0, 0.0},
                      // Two equal infinite bounds: not fixed, and nothing to clamp to.
                      StartCase{"both_plus_infinity_min", MIN, kInf, kInf, 1.0, 100.0},
                      StartCase{"both_plus_infinity_max", MAX, kInf, kInf, -1.0, 100.0},
                      StartCase{"both_minus_infinity_min", MIN, -kInf, -kInf, -1.0, 0.0},
                      StartCase{"both_minus_infinity_max", MAX, -kInf, -kInf, 1.0, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

// The parameter is x's upper bound: exactly 4, or 5e-10 above or below it, all inside the bound
// tolerance.
class FixedVariableTest : public ::testing::TestWithParam<double> {};

// x is fixed at 4 (upper bound 4 or a hair above); x + y >= 10 can only be
// met by moving y.
TEST_P(FixedVariableTest, KeepsItsLowerBoundThroughTheRepair) {
  // With c = -1 under MINIMIZE, x would start at its upper bound. Reading 4.0 for every parameter
  // shows that a fixed variable takes its lower bound instead. y starts at 0, the repair lifts it
  // by the shortfall 10 - 4 = 6, and the objective is -4 + 6 = 2.
  Problem problem("p", MIN);
  AddVar(problem, CONT, 4.0, GetParam(), -1.0);
  AddVar(problem, CONT, 0, 100, 1.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 10.0, {{0, 1.0}, {1, 1.0}});
  const RelaxationResult result = Relax(problem);
  EXPECT_FALSE(result.infeasible);
  EXPECT_EQ(result.values, (std::vector<double>{4.0, 6.0}));
  EXPECT_EQ(result.objective_value, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Uppers, FixedVariableTest,
                         ::testing::Values(4.0, 4.0 + 5e-10, 4.0 - 5e-10));

// MAXIMIZE picks the upper bound 5 for c = 2 and the lower bound 1 for c = -3; objective_value is
// the plain sum 2*5 - 3*1 = 7.
TEST(RelaxationTest, ObjectiveIsNotNegatedForMaximize) {
  Problem problem("p", MAX);
  AddVar(problem, CONT, 0, 5, 2.0);
  AddVar(problem, CONT, 1, 4, -3.0);
  const RelaxationResult result = Relax(problem);
  EXPECT_EQ(result.values, (std::vector<double>{5.0, 1.0}));
  EXPECT_EQ(result.objective_value, 7.0);
}

// Both variables start at 0, their lower bounds with positive costs. x + y = 0 is 5 short, and the
// repair moves each by 2.5, so the objective is 2*2.5 + 2.5 = 7.5 rather than the start point's 0.
TEST(RelaxationTest, ObjectiveIsEvaluatedAtTheRepairedPoint) {
  Problem problem("p", MIN);
  AddVar(problem, VariableType::INTEGER, 0, 10, 2.0);
  AddVar(problem, CONT, 0, 10, 1.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 5.0, {{0, 1.0}, {1, 1.0}});
  const RelaxationResult result = Relax(problem);
  EXPECT_FALSE(result.infeasible);
  // Integrality plays no part: the INTEGER variable ends at 2.5.
  EXPECT_EQ(result.values, (std::vector<double>{2.5, 2.5}));
  EXPECT_EQ(result.objective_value, 7.5);
}

// The start point 100 gives 2x = 200 > 10. Meeting the limit needs x = 5, which is below the lower
// bound 6, so x ends at 6 with 2x = 12 still over the limit. The node is infeasible, but values
// holds the moved 6 rather than the zeros left by a failed bound check.
TEST(RelaxationTest, RepairGivingUpMakesTheNodeInfeasibleAndKeepsItsMoves) {
  Problem problem("p", MIN);
  AddVar(problem, CONT, 6, 100, -1.0);  // starts at 100
  AddCon(problem, ConstraintType::LESS_EQUAL, 10.0, {{0, 2.0}});
  const RelaxationResult result = Relax(problem);
  EXPECT_TRUE(result.infeasible);
  EXPECT_EQ(result.values, std::vector<double>{6.0});
}

// The constraint's only term names variable 7, which does not exist, so its left side evaluates to
// 0 against rhs -0.05; an excess of 0.05 is accepted and the start point stands.
TEST(RelaxationTest, AcceptedPointMayStillBreakAConstraint) {
  Problem problem("p", MIN);
  AddVar(problem, CONT, 0, 10, 1.0);
  AddCon(problem, ConstraintType::LESS_EQUAL, -0.05, {{7, 1.0}});
  const RelaxationResult result = Relax(problem);
  EXPECT_FALSE(result.infeasible);
  EXPECT_EQ(result.values, std::vector<double>{0.0});
  EXPECT_EQ(result.objective_value, 0.0);
}

// With no variables the left side stays 0. An excess of 0.05 over rhs -0.05 is accepted, while rhs
// -2.0 (an excess of 2) marks the node infeasible; values stays empty either way.
TEST(RelaxationTest, ProblemWithoutVariables) {
  Problem problem("p", MAX);
  AddCon(problem, ConstraintType::LESS_EQUAL, -0.05, {{0, 1.0}});
  RelaxationResult result = Relax(problem);
  EXPECT_FALSE(result.infeasible);
  EXPECT_TRUE(result.values.empty());
  EXPECT_EQ(result.objective_value, 0.0);

  // Edits the same problem in place to rerun it with the larger excess.
  problem.constraints[0].rhs = -2.0;
  result = Relax(problem);
  EXPECT_TRUE(result.infeasible);
  EXPECT_TRUE(result.values.empty());
}

// Three outcomes built from one base: feasible as built, crossing with lower 2 > upper 1, and
// stuck, where x >= 5 cannot be met inside [0, 1].
TEST(RelaxationTest, RecordFlagsAreTheSameInEveryOutcome) {
  Problem feasible("p", MIN);
  AddVar(feasible, CONT, 0, 1, 1.0);
  Problem crossing = feasible;
  crossing.variables[0].lower = 2.0;
  Problem stuck = feasible;
  AddCon(stuck, ConstraintType::GREATER_EQUAL, 5.0, {{0, 1.0}});

  // optimal, unbounded and iterations read the same in all three outcomes, so only infeasible
  // tells them apart.
  for (const Problem* problem : {&feasible, &crossing, &stuck}) {
    const RelaxationResult result = Relax(*problem);
    EXPECT_EQ(result.infeasible, problem != &feasible);
    EXPECT_TRUE(result.optimal);
    EXPECT_FALSE(result.unbounded);
    EXPECT_EQ(result.iterations, 1);
  }
}

}  // namespace
}  // namespace Quendrake
