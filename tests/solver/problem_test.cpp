/*
 * Tests Problem, the container of named variables and constraints with an objective sense, along
 * with its scoped enumerations and the index limit. Compile-time checks fix the enumerations'
 * 32-bit underlying type and numeric values, and require Problem, Variable and Constraint to be
 * non-polymorphic, copyable values. Runtime tests cover index numbering by add_variable and
 * add_constraint, the defaults of new variables, how set_objective_coefficient handles invalid
 * indices, and rows that accept any key. RichProblem builds a problem that differs from the
 * defaults in every field, and Scribble changes each one. Comparing against a pristine RichProblem
 * through ExpectSameProblem then shows whether a copy, assignment or move shares state with its
 * source.
 */
#include "solver/problem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::AddCon;
using testing::AddVar;
using testing::Entries;
using testing::ExpectSameProblem;
using testing::kInf;

// The enumerations are scoped, 32 bits wide and never turn into integers
// on their own.
static_assert(std::is_same_v<std::underlying_type_t<VariableType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<ObjectiveType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<ConstraintType>, std::int32_t>);
// Without implicit conversion, every use as a number needs an explicit cast, as in the name
// generator below.
static_assert(!std::is_convertible_v<VariableType, int>);
static_assert(!std::is_convertible_v<ObjectiveType, int>);
static_assert(!std::is_convertible_v<ConstraintType, int>);
// The fixed numbers matter wherever a type is cast to an integer, such as the generated test names
// and printed parameters.
static_assert(static_cast<int>(VariableType::CONTINUOUS) == 0);
static_assert(static_cast<int>(VariableType::INTEGER) == 1);
static_assert(static_cast<int>(VariableType::BINARY) == 2);
static_assert(static_cast<int>(ObjectiveType::MAXIMIZE) == 0);
static_assert(static_cast<int>(ObjectiveType::MINIMIZE) == 1);
static_assert(static_cast<int>(ConstraintType::LESS_EQUAL) == 0);
static_assert(static_cast<int>(ConstraintType::GREATER_EQUAL) == 1);
static_assert(static_cast<int>(ConstraintType::EQUAL) == 2);

// Plain value types.
static_assert(std::is_copy_constructible_v<Problem> &&
              std::is_copy_assignable_v<Problem>);
static_assert(!std::is_polymorphic_v<Problem> && !std::is_polymorphic_v<Variable> &&
              !std::is_polymorphic_v<Constraint>);

TEST(ProblemTest, StartsWithNameSenseAndNoEntries) {
  const Problem problem("plant", ObjectiveType::MAXIMIZE);
  EXPECT_EQ(problem.name, "plant");
  EXPECT_EQ(problem.objective_type, ObjectiveType::MAXIMIZE);
  EXPECT_TRUE(problem.variables.empty());
  EXPECT_TRUE(problem.constraints.empty());
}

TEST(ProblemTest, VariablesAndConstraintsAreNumberedSeparatelyFromZero) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  // A constraint added before any variable still gets index 0, because the two lists count
  // independently.
  EXPECT_EQ(problem.add_constraint("first", ConstraintType::EQUAL, 1.0), 0);
  EXPECT_EQ(problem.add_variable("a", VariableType::CONTINUOUS), 0);
  EXPECT_EQ(problem.add_variable("b", VariableType::INTEGER), 1);
  EXPECT_EQ(problem.add_constraint("second", ConstraintType::LESS_EQUAL, 2.0), 1);
  // Names need not be unique, and may be empty.
  EXPECT_EQ(problem.add_variable("b", VariableType::BINARY), 2);
  EXPECT_EQ(problem.add_variable("", VariableType::BINARY), 3);
  EXPECT_EQ(problem.add_variable("", VariableType::INTEGER), 4);

  ASSERT_EQ(problem.variables.size(), 5u);
  EXPECT_EQ(problem.variables[1].name, "b");
  EXPECT_EQ(problem.variables[1].type, VariableType::INTEGER);
  EXPECT_EQ(problem.variables[2].name, "b");
  EXPECT_EQ(problem.variables[2].type, VariableType::BINARY);
  EXPECT_EQ(problem.variables[4].type, VariableType::INTEGER);

  ASSERT_EQ(problem.constraints.size(), 2u);
  const Constraint& second = problem.constraints[1];
  EXPECT_EQ(second.name, "second");
  EXPECT_EQ(second.type, ConstraintType::LESS_EQUAL);
  EXPECT_EQ(second.rhs, 2.0);
  // A new constraint starts with an empty row.
  EXPECT_TRUE(second.coefficients.empty());
}

class NewVariableTest : public ::testing::TestWithParam<VariableType> {};

TEST_P(NewVariableTest, HasInfiniteBoundsAndZeroCoefficientWhateverItsType) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  const std::int32_t index = problem.add_variable("v", GetParam());
  const Variable& variable = problem.variables[static_cast<std::size_t>(index)];
  EXPECT_EQ(variable.name, "v");
  EXPECT_EQ(variable.type, GetParam());
  // Bounds start at minus and plus infinity for every type, BINARY included, so no bounds are
  // derived from the type.
  EXPECT_EQ(variable.lower, -kInf);
  EXPECT_EQ(variable.upper, kInf);
  EXPECT_EQ(variable.objective_coefficient, 0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is checked separately to require
  // positive zero.
  EXPECT_FALSE(std::signbit(variable.objective_coefficient));
}

INSTANTIATE_TEST_SUITE_P(AllTypes, NewVariableTest,
                         ::testing::Values(VariableType::CONTINUOUS,
                                           VariableType::INTEGER, VariableType::BINARY),
                         [](const auto& info) {
                           // The names come out as type0, type1 and type2 from the fixed
                           // enumerator values.
                           return "type" + std::to_string(static_cast<int>(info.param));
                         });

TEST(ProblemTest, SetObjectiveCoefficientReplacesTheLastValue) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  problem.add_variable("a", VariableType::CONTINUOUS);
  problem.add_variable("b", VariableType::CONTINUOUS);
  problem.set_objective_coefficient(1, 2.5);
  problem.set_objective_coefficient(1, -4.0);
  EXPECT_EQ(problem.variables[0].objective_coefficient, 0.0);
  // Only the last call stays in effect, and variable 0 keeps its default.
  EXPECT_EQ(problem.variables[1].objective_coefficient, -4.0);
}

TEST(ProblemTest, SetObjectiveCoefficientIgnoresIndicesThatNameNoVariable) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  for (const std::int32_t index : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    problem.set_objective_coefficient(index, 7.0);  // no variables yet: all ignored
  }
  AddVar(problem, VariableType::CONTINUOUS, 0, 1, 1.0);
  AddVar(problem, VariableType::INTEGER, 0, 1, 2.0);
  // The coefficient given before variable 0 existed is lost.
  EXPECT_EQ(problem.variables[0].objective_coefficient, 1.0);

  // Both ends of int32 and the first indices past the list are tried, and none of them may write
  // to the list or grow it.
  for (const std::int32_t index : {-1, 2, 3, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()}) {
    problem.set_objective_coefficient(index, 9.0);
  }
  // The size check shows that an out-of-range index does not add variables.
  ASSERT_EQ(problem.variables.size(), 2u);
  EXPECT_EQ(problem.variables[0].objective_coefficient, 1.0);
  EXPECT_EQ(problem.variables[1].objective_coefficient, 2.0);
}

TEST(ProblemTest, RowHoldsOneEntryPerKeyAndAcceptsAnyKey) {
  Problem problem("p", ObjectiveType::MINIMIZE);
  problem.add_variable("a", VariableType::CONTINUOUS);
  const std::int32_t c = problem.add_constraint("c", ConstraintType::LESS_EQUAL, 3.0);
  CoefficientMap& row = problem.constraints[static_cast<std::size_t>(c)].coefficients;

  row.insert_or_assign(0, 1.5);
  row.insert_or_assign(0, 2.5);   // replaces
  row.insert_or_assign(-3, 4.0);  // negative key
  row.insert_or_assign(5, 0.0);   // not yet a variable; 0.0 is an entry like any other
  EXPECT_EQ(Entries(row), (std::vector<std::pair<std::int32_t, double>>{
                              {0, 2.5}, {-3, 4.0}, {5, 0.0}}));

  // Adding variables later leaves the row as it is.
  for (int j = 1; j <= 5; ++j) problem.add_variable("later", VariableType::INTEGER);
  // Key 5 now names a variable, yet its entry is unchanged.
  ASSERT_NE(row.find(5), row.end());
  EXPECT_EQ(row.find(5)->second, 0.0);
}

// A problem whose every field differs from a default one, with a long row.
Problem RichProblem() {
  Problem problem("source", ObjectiveType::MAXIMIZE);
  AddVar(problem, VariableType::CONTINUOUS, -1.0, 4.0, 1.5, "a");
  AddVar(problem, VariableType::INTEGER, 0.0, 10.0, -2.0, "b");
  AddVar(problem, VariableType::BINARY, 0.0, 1.0, 3.0, "c");
  AddCon(problem, ConstraintType::GREATER_EQUAL, 2.0, {{0, 1.0}, {2, -1.0}}, "short");
  const std::int32_t wide = problem.add_constraint("wide", ConstraintType::EQUAL, 100.0);
  // Keys run from 40 down to 1 with coefficients 0.0 to 19.5, so key = 0 stores 40 -> 0.0 and key
  // = 39 stores 1 -> 19.5. The descending order makes insertion order differ from key order.
  for (std::int32_t key = 0; key < 40; ++key) {
    problem.constraints[static_cast<std::size_t>(wide)].coefficients.insert_or_assign(
        40 - key, 0.5 * key);
  }
  return problem;
}

// Changes one of everything that a problem holds.
void Scribble(Problem& problem) {
  problem.variables[0].lower = -100.0;
  problem.variables[1].upper = 3.0;
  problem.set_objective_coefficient(2, 42.0);
  problem.variables[2].name = "renamed";
  problem.constraints[0].rhs = -7.0;
  // Key 0 is already in the short row and key 1 is not, so these two writes replace one entry and
  // append another.
  problem.constraints[0].coefficients.insert_or_assign(0, 9.0);
  problem.constraints[0].coefficients.insert_or_assign(1, 8.0);
  problem.constraints[1].coefficients.insert_or_assign(20, -1.0);  // long row: replace
  problem.constraints[1].coefficients.insert_or_assign(99, 1.0);   // long row: append
  // Growing both lists checks that the vectors themselves are separate, not only their elements.
  problem.add_variable("extra", VariableType::INTEGER);
  problem.add_constraint("extra", ConstraintType::LESS_EQUAL, 0.0);
}

TEST(ProblemCopyTest, CopyConstructionIsDeepInBothDirections) {
  const Problem pristine = RichProblem();

  Problem source = RichProblem();
  Problem copy(source);
  // Checked before Scribble so the copy matches at once; after the copy is changed, the source
  // must still match.
  ExpectSameProblem(copy, pristine);
  Scribble(copy);
  ExpectSameProblem(source, pristine);

  // In the reverse direction, changing the source afterwards must not reach a copy made earlier.
  Problem second(source);
  Scribble(source);
  ExpectSameProblem(second, pristine);
}

TEST(ProblemCopyTest, CopyAssignmentReplacesEveryFieldAndIsDeep) {
  const Problem pristine = RichProblem();
  Problem source = RichProblem();

  Problem target("target", ObjectiveType::MINIMIZE);
  AddVar(target, VariableType::BINARY, 5.0, 6.0, 1.0, "old");
  AddCon(target, ConstraintType::LESS_EQUAL, 1.0, {{0, 1.0}});
  // The target holds five constraints against the source's two, so the assignment must shrink the
  // list and not only overwrite its front.
  for (int i = 0; i < 4; ++i) target.add_constraint("old", ConstraintType::EQUAL, 0.0);

  target = source;
  ExpectSameProblem(target, pristine);
  Scribble(target);
  ExpectSameProblem(source, pristine);

  Problem other("other", ObjectiveType::MINIMIZE);
  other = source;
  Scribble(source);
  ExpectSameProblem(other, pristine);
}

TEST(ProblemCopyTest, CopiedLongRowReplacesEntriesInPlace) {
  const Problem source = RichProblem();
  Problem copy = source;
  CoefficientMap& row = copy.constraints[1].coefficients;
  const std::size_t size = row.size();
  // Every key from 1 to 40 is already in the wide row, so all the writes replace and the size must
  // not change.
  for (std::int32_t key = 1; key <= 40; ++key) row.insert_or_assign(key, -key);
  ASSERT_EQ(row.size(), size);
  for (std::int32_t key = 1; key <= 40; ++key) {
    ASSERT_NE(row.find(key), row.end()) << key;
    EXPECT_EQ(row.find(key)->second, -key);
  }
  // The source's row is compared with a fresh RichProblem's, proving the copy's writes did not
  // reach it.
  EXPECT_EQ(Entries(source.constraints[1].coefficients),
            Entries(RichProblem().constraints[1].coefficients));
}

TEST(ProblemCopyTest, MoveTransfersTheContents) {
  Problem source = RichProblem();
  const Problem moved(std::move(source));
  ExpectSameProblem(moved, RichProblem());

  Problem assigned("empty", ObjectiveType::MINIMIZE);
  // A temporary copy is move-assigned, and it must replace every field of the named, empty
  // problem.
  assigned = Problem(moved);
  ExpectSameProblem(assigned, RichProblem());
}

// A list of 2^31 - 1 entries cannot be built in a test, so the limit is
// checked on the function that hands out the next index.
TEST(ProblemLimitTest, NextIndexStopsAtTheLargest32BitCount) {
  constexpr auto kMax =
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  // Below the limit, the count itself comes back as the new index.
  EXPECT_EQ(detail::next_index(0, "variables"), 0);
  EXPECT_EQ(detail::next_index(7, "constraints"), 7);
  EXPECT_EQ(detail::next_index(kMax - 1, "variables"), 2147483646);
  // A count of 2^31 - 1 already uses every non-negative int32 index, so it throws, and larger
  // counts up to the size_t maximum throw as well.
  EXPECT_THROW(detail::next_index(kMax, "variables"), std::length_error);
  EXPECT_THROW(detail::next_index(kMax + 1, "constraints"), std::length_error);
  EXPECT_THROW(detail::next_index(std::numeric_limits<std::size_t>::max(), "variables"),
               std::length_error);
}

}  // namespace
}  // namespace Quendrake
