/*
 * Checks the Solution record: a new one holds one zero per variable, a zero objective, solve time
 * and iteration count, and status UNKNOWN. set_value writes one entry or throws without changing
 * anything. Copies are independent, a move keeps the value storage, and every status has a fixed
 * integer and display text.
 */
#include "solver/solution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quendrake {
namespace {

using Status = Solution::Status;

// Status stores an int32 and is a scoped enum, so the tests read its number through static_cast;
// Solution has no virtual functions.
static_assert(std::is_same_v<std::underlying_type_t<Status>, std::int32_t>);
static_assert(!std::is_convertible_v<Status, int>);
static_assert(!std::is_polymorphic_v<Solution>);

TEST(SolutionTest, NewRecordForThreeVariables) {
  const Solution solution(3);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(solution.get_objective_value(), 0.0);
  EXPECT_EQ(solution.get_status(), Status::UNKNOWN);
  // 6 is the last of the seven values pinned by the AllStatuses table at the end of this file.
  EXPECT_EQ(static_cast<int>(solution.get_status()), 6);
  EXPECT_EQ(solution.get_solve_time(), 0.0);
  EXPECT_EQ(solution.get_iterations(), 0);
}

TEST(SolutionTest, NewRecordForNoVariablesHasNoValues) {
  const Solution solution(0);
  EXPECT_TRUE(solution.get_values().empty());
  EXPECT_EQ(solution.get_status(), Status::UNKNOWN);
}

TEST(SolutionTest, NegativeCountThrowsLengthError) {
  // Any negative count must be rejected, down to the smallest int32.
  EXPECT_THROW(Solution(-1), std::length_error);
  EXPECT_THROW(Solution(std::numeric_limits<std::int32_t>::min()), std::length_error);
}

TEST(SolutionTest, SetValueWritesOneEntry) {
  Solution solution(3);
  solution.set_value(2, 1.5);
  solution.set_value(0, -4.0);
  EXPECT_EQ(solution.get_values(), (std::vector<double>{-4.0, 0.0, 1.5}));
}

// Each index is invalid for three variables: the size 3 itself, one past it, -1, and both int32
// extremes.
class SetValueOutOfRangeTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(SetValueOutOfRangeTest, ThrowsAndChangesNothing) {
  Solution solution(3);
  solution.set_value(1, 2.0);
  // try/catch is used instead of EXPECT_THROW so the message text can be checked as well; FAIL
  // runs only if set_value returns normally.
  try {
    solution.set_value(GetParam(), 9.0);
    FAIL() << "no exception for index " << GetParam();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Variable index out of range");
  }
  // The earlier write at index 1 survives and no 9.0 appears, so a rejected call leaves the values
  // untouched.
  EXPECT_EQ(solution.get_values(), (std::vector<double>{0.0, 2.0, 0.0}));
}

INSTANTIATE_TEST_SUITE_P(Indices, SetValueOutOfRangeTest,
                         ::testing::Values(3, -1, 4,
                                           std::numeric_limits<std::int32_t>::max(),
                                           std::numeric_limits<std::int32_t>::min()));

TEST(SolutionTest, NoIndexIsValidWithoutVariables) {
  Solution solution(0);
  EXPECT_THROW(solution.set_value(0, 1.0), std::out_of_range);
  EXPECT_TRUE(solution.get_values().empty());
}

// get_values hands back a reference to the stored vector, so a reference taken before set_value
// sees the later write, and every call gives the same address.
TEST(SolutionTest, ValuesReferenceShowsLaterWrites) {
  Solution solution(2);
  const std::vector<double>& values = solution.get_values();
  solution.set_value(1, 3.25);
  EXPECT_EQ(values[1], 3.25);
  EXPECT_EQ(&values, &solution.get_values());
}

// Every field gets a value other than its default, so a copy or move that dropped any one field
// would fail ExpectFilledRecord.
Solution FilledRecord() {
  Solution solution(2);
  solution.set_value(0, 1.0);
  solution.set_value(1, 2.0);
  solution.set_objective_value(-3.5);
  solution.set_status(Status::OPTIMAL);
  solution.set_solve_time(0.125);
  solution.set_iterations(17);
  return solution;
}

void ExpectFilledRecord(const Solution& solution) {
  EXPECT_EQ(solution.get_values(), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(solution.get_objective_value(), -3.5);
  EXPECT_EQ(solution.get_status(), Status::OPTIMAL);
  EXPECT_EQ(solution.get_solve_time(), 0.125);
  EXPECT_EQ(solution.get_iterations(), 17);
}

TEST(SolutionTest, CopiesAreIndependent) {
  Solution source = FilledRecord();
  Solution copy(source);
  ExpectFilledRecord(copy);
  copy.set_value(0, 99.0);
  copy.set_status(Status::INFEASIBLE);
  ExpectFilledRecord(source);

  // The target starts with 5 variables, so assignment must replace the size as well as the
  // entries.
  Solution assigned(5);
  assigned = source;
  ExpectFilledRecord(assigned);
  source.set_value(1, -1.0);
  ExpectFilledRecord(assigned);
  EXPECT_EQ(copy.get_values(), (std::vector<double>{99.0, 2.0}));
}

TEST(SolutionTest, MoveTakesOverEverything) {
  Solution source = FilledRecord();
  const double* storage = source.get_values().data();
  const Solution moved(std::move(source));
  ExpectFilledRecord(moved);
  // The moved-to record owns the very buffer the source allocated.
  EXPECT_EQ(moved.get_values().data(), storage);
}

struct StatusText {
  Status status;
  int value;
  std::string_view text;
};

// Lets googletest show each parameter by its display text in failure output.
void PrintTo(const StatusText& s, std::ostream* out) { *out << s.text; }

class StatusTextTest : public ::testing::TestWithParam<StatusText> {};

TEST_P(StatusTextTest, EveryStatusHasItsDisplayText) {
  EXPECT_EQ(static_cast<int>(GetParam().status), GetParam().value);
  EXPECT_EQ(status_to_string(GetParam().status), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    AllStatuses, StatusTextTest,
    ::testing::Values(StatusText{Status::FEASIBLE, 0, "Feasible"},
                      StatusText{Status::INFEASIBLE, 1, "Infeasible"},
                      StatusText{Status::OPTIMAL, 2, "Optimal"},
                      StatusText{Status::UNBOUNDED, 3, "Unbounded"},
                      StatusText{Status::ITERATION_LIMIT, 4, "Iteration Limit Reached"},
                      StatusText{Status::TIME_LIMIT, 5, "Time Limit Reached"},
                      StatusText{Status::UNKNOWN, 6, "Unknown"}));

}  // namespace
}  // namespace Quendrake
