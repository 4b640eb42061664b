#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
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
constexpr auto LE = ConstraintType::LESS_EQUAL;
constexpr auto GE = ConstraintType::GREATER_EQUAL;
constexpr auto EQ = ConstraintType::EQUAL;
constexpr auto CONT = VariableType::CONTINUOUS;

bool Repair(const Problem& problem, std::vector<double>& values) {
  return RelaxationSolver().repair_constraints(problem, values);
}

// Two constraints that keep each other violated by a shrinking amount:
// x >= 1 lifts x to 1, then x - z <= 0 moves x and z towards each other, so
// that after p passes z = 1 - 2^-p. The amounts stay at or below 1.0 and
// reach the tolerance only after pass 19, so z tells how many passes ran.
struct PassCounter {
  explicit PassCounter(Problem& problem)
      : x(AddVar(problem, CONT, 0, 100)), z(AddVar(problem, CONT, 0, 100)) {
    AddCon(problem, GE, 1.0, {{x, 1.0}});
    AddCon(problem, LE, 0.0, {{x, 1.0}, {z, -1.0}});
  }

  // The number of passes that produced this value of z.
  static int Passes(const std::vector<double>& values, std::int32_t z) {
    return static_cast<int>(std::lround(-std::log2(1.0 - values[z])));
  }

  std::int32_t x;
  std::int32_t z;
};

TEST(ConstraintRepairTest, NoConstraintsAcceptsAndLeavesValuesAlone) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 1);
  AddVar(problem, CONT, 0, 1);
  std::vector<double> values = {5.0, -3.0};  // outside the bounds
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, (std::vector<double>{5.0, -3.0}));
}

TEST(ConstraintRepairTest, MovesTheVariableOntoTheRightHandSide) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 100);
  AddCon(problem, LE, 10.0, {{0, 2.0}});
  std::vector<double> values = {8.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, std::vector<double>{5.0});
}

TEST(ConstraintRepairTest, GivesUpAfterTheSeventhPassWhenStuckAboveOne) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 6, 100);
  AddCon(problem, LE, 10.0, {{0, 2.0}});
  const PassCounter counter(problem);
  std::vector<double> values = {8.0, 0.0, 0.0};
  EXPECT_FALSE(Repair(problem, values));
  EXPECT_EQ(values[0], 6.0);  // clamped in pass 0, then without room
  EXPECT_EQ(PassCounter::Passes(values, counter.z), 7);
}

TEST(ConstraintRepairTest, PassCounterAloneRunsAllTwentyPassesAndIsAccepted) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  const PassCounter counter(problem);
  std::vector<double> values = {0.0, 0.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values[counter.z], 1.0 - std::ldexp(1.0, -20));
  EXPECT_EQ(values[counter.x], values[counter.z]);
}

TEST(ConstraintRepairTest, SharesTheNeededChangeByCoefficientWeight) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 100);
  AddVar(problem, CONT, 0, 100);
  AddCon(problem, GE, 10.0, {{0, 1.0}, {1, 3.0}});
  std::vector<double> values = {0.0, 0.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, (std::vector<double>{2.5, 2.5}));
  EXPECT_EQ(values[0] + 3.0 * values[1], 10.0);
}

struct StepCase {
  const char* label;
  double y_upper;
  std::vector<double> expected;
};

class RepairStepTest : public ::testing::TestWithParam<StepCase> {};

// 2x - y <= 4 from x = 5, y = 0: x must fall and y must rise.
TEST_P(RepairStepTest, MovesOnlyTheVariablesWithRoom) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 100);
  AddVar(problem, CONT, 0, GetParam().y_upper);
  AddCon(problem, LE, 4.0, {{0, 2.0}, {1, -1.0}});
  std::vector<double> values = {5.0, 0.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairStepTest,
                         ::testing::Values(
                             // S = 3: x falls by (2/3 * 6) / 2, y rises by (1/3 * 6) / 1.
                             StepCase{"both", 100.0, {3.0, 2.0}},
                             // y sits within 1e-9 of its upper bound: only x moves.
                             StepCase{"y_stuck", 5e-10, {2.0, 0.0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ConstraintRepairTest, LowerBoundWinsWhenTheBoundsCross) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 5, 4);
  AddCon(problem, GE, 10.0, {{0, 1.0}});
  std::vector<double> values = {3.0};
  Repair(problem, values);
  EXPECT_EQ(values[0], 5.0);
}

TEST(ConstraintRepairTest, EntriesNamingNoVariableAreSkipped) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, -100, 100);
  AddCon(problem, LE, 3.0, {{-1, 5.0}, {0, 1.0}, {1, 7.0}, {1000, 2.0}});
  std::vector<double> values = {8.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, std::vector<double>{3.0});
}

TEST(ConstraintRepairTest, OutOfRangeEntriesAloneActLikeZero) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 1);
  AddCon(problem, LE, 0.0, {{-5, 100.0}, {1, 100.0}});
  std::vector<double> values = {50.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, std::vector<double>{50.0});
}

class NegligibleCoefficientTest : public ::testing::TestWithParam<double> {};

// x + a*y <= 0 with a*y = 1: the entry makes the constraint violated, but
// only x takes the correction.
TEST_P(NegligibleCoefficientTest, CountsInTheActivityButNeverMoves) {
  const double a = GetParam();
  const double y = 1.0 / a;
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, -100, 100);
  AddVar(problem, CONT, -4e9, 4e9);
  AddCon(problem, LE, 0.0, {{0, 1.0}, {1, a}});
  std::vector<double> values = {0.0, y};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values[1], y);
  EXPECT_DOUBLE_EQ(values[0], -1.0);
}

INSTANTIATE_TEST_SUITE_P(Coefficients, NegligibleCoefficientTest,
                         ::testing::Values(1e-9, -1e-9, 5e-10));

struct NoEntryCase {
  ConstraintType type;
  double rhs;
  bool accepted;
  int passes;
};

void PrintTo(const NoEntryCase& c, std::ostream* out) {
  *out << "type" << static_cast<int>(c.type) << "_rhs" << c.rhs;
}

class NoEntryInRangeTest : public ::testing::TestWithParam<NoEntryCase> {};

// A constraint without an entry in range compares 0 with its right-hand
// side; nothing can move, so only the give-up rule and the final total
// decide.
TEST_P(NoEntryInRangeTest, ComparesZeroWithTheRightHandSide) {
  const NoEntryCase& c = GetParam();
  {
    Problem alone("p", ObjectiveType::MINIMIZE);
    AddCon(alone, c.type, c.rhs, {{0, 1.0}, {-1, 1.0}});
    std::vector<double> values;
    EXPECT_EQ(Repair(alone, values), c.accepted);
  }
  Problem problem("p", ObjectiveType::MINIMIZE);
  const PassCounter counter(problem);
  AddCon(problem, c.type, c.rhs, {{2, 1.0}, {-1, 1.0}});
  std::vector<double> values = {0.0, 0.0};
  EXPECT_EQ(Repair(problem, values), c.accepted);
  EXPECT_EQ(PassCounter::Passes(values, counter.z), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoEntryInRangeTest,
    ::testing::Values(NoEntryCase{LE, -0.05, true, 20}, NoEntryCase{LE, -0.1, false, 20},
                      NoEntryCase{LE, -0.5, false, 20}, NoEntryCase{LE, -1.0, false, 20},
                      NoEntryCase{LE, -1.0000001, false, 7},
                      NoEntryCase{LE, -2.0, false, 7}, NoEntryCase{GE, 0.05, true, 20},
                      NoEntryCase{GE, 2.0, false, 7}, NoEntryCase{EQ, 0.09, true, 20},
                      NoEntryCase{EQ, -0.1, false, 20}, NoEntryCase{EQ, 3.0, false, 7},
                      NoEntryCase{LE, 0.0, true, 20}));

struct ToleranceCase {
  ConstraintType type;
  double start;
  double expected;
};

void PrintTo(const ToleranceCase& c, std::ostream* out) {
  *out << "type" << static_cast<int>(c.type) << "_start" << c.start;
}

class SatisfactionToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(SatisfactionToleranceTest, OnlyAMissBeyondOneMillionthIsRepaired) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, -100, 100);
  AddCon(problem, GetParam().type, 5.0, {{0, 1.0}});
  std::vector<double> values = {GetParam().start};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_DOUBLE_EQ(values[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SatisfactionToleranceTest,
                         ::testing::Values(ToleranceCase{LE, 5.0 + 5e-7, 5.0 + 5e-7},
                                           ToleranceCase{LE, 5.0 + 2e-6, 5.0},
                                           ToleranceCase{GE, 5.0 - 5e-7, 5.0 - 5e-7},
                                           ToleranceCase{GE, 5.0 - 2e-6, 5.0},
                                           ToleranceCase{EQ, 5.0 + 5e-7, 5.0 + 5e-7},
                                           ToleranceCase{EQ, 5.0 - 5e-7, 5.0 - 5e-7},
                                           ToleranceCase{EQ, 5.0 - 2e-6, 5.0},
                                           ToleranceCase{EQ, 5.0 + 2e-6, 5.0}));

struct ResidueCase {
  const char* label;
  ConstraintType type;
  double rhs;
  bool accepted;
};

class FinalResidueTest : public ::testing::TestWithParam<ResidueCase> {};

// x = 9e-7 satisfies each small constraint within the tolerance, and a
// constraint without entries keeps all twenty passes running with a residue
// of 0.0999995. Only an EQUAL constraint adds its 9e-7 to the final total,
// which then reaches 0.1.
TEST_P(FinalResidueTest, EqualResidueWithinToleranceCountsAtTheEnd) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 1);
  AddCon(problem, GetParam().type, GetParam().rhs, {{0, 1.0}});
  AddCon(problem, LE, -(0.1 - 5e-7), {});
  std::vector<double> values = {9e-7};
  EXPECT_EQ(Repair(problem, values), GetParam().accepted);
  EXPECT_EQ(values[0], 9e-7);  // never repaired
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalResidueTest,
                         ::testing::Values(ResidueCase{"equal", EQ, 0.0, false},
                                           ResidueCase{"less_equal", LE, 0.0, true},
                                           ResidueCase{"greater_equal", GE, 1.8e-6,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.label); });

class UnknownConstraintTypeTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(UnknownConstraintTypeTest, IsNeverViolatedAndAddsNothingToTheTotal) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, -100, 100);
  AddCon(problem, static_cast<ConstraintType>(GetParam()), -1000.0, {{0, 1.0}});
  AddCon(problem, LE, -0.05, {});  // runs twenty passes, residue 0.05
  std::vector<double> values = {5.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, std::vector<double>{5.0});
}

INSTANTIATE_TEST_SUITE_P(Values, UnknownConstraintTypeTest, ::testing::Values(3, 7, -1));

// x <= 5 is repaired first, then x + y >= 20 pushes x back above 5; every
// pass repairs both again and halves the gap, so after the twentieth pass x
// still lies 15 * 2^-20 above 5, within the accepted residue.
TEST(ConstraintRepairTest, LaterMovesBreakEarlierConstraintsAndArePulledBack) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, 0, 100);
  AddVar(problem, CONT, 0, 100);
  AddCon(problem, LE, 5.0, {{0, 1.0}});
  AddCon(problem, GE, 20.0, {{0, 1.0}, {1, 1.0}});
  std::vector<double> values = {8.0, 0.0};
  EXPECT_TRUE(Repair(problem, values));
  const double gap = 15.0 * std::ldexp(1.0, -20);
  EXPECT_EQ(values[0], 5.0 + gap);
  EXPECT_EQ(values[1], 15.0 - gap);
}

TEST(ConstraintRepairTest, InfiniteBoundsLeaveMovesUnclamped) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  AddVar(problem, CONT, -kInf, kInf);
  AddCon(problem, EQ, -250.0, {{0, 4.0}});
  std::vector<double> values = {100.0};
  EXPECT_TRUE(Repair(problem, values));
  EXPECT_EQ(values, std::vector<double>{-62.5});
}

}  // namespace
}  // namespace Quendrake
