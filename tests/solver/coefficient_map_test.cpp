/*
 * Checks CoefficientMap, a row from int32 keys to double coefficients, against a plain list model.
 * Entries keep the order in which each key first arrived, insert_or_assign replaces the value of a
 * present key in place and appends a new key, and find returns end() for an absent key.
 * ReferenceRow gives that model by linear search, and ExpectFinds probes every expected and every
 * absent key. Entries, from the shared test support, yields the map's entries in order so whole
 * rows can be compared. Rows from 1 to 300 entries go through replacement, copy, copy assignment,
 * self-assignment and moves, and a random run mixes writes with copies and snapshot restores.
 */
#include "solver/coefficient_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::Entries;
using EntryList = std::vector<std::pair<std::int32_t, double>>;

// The row as a plain list: what the map must behave like.
class ReferenceRow {
 public:
  // Linear search finds the key's first position, so a repeated key changes its value without
  // moving, which is the order the map must reproduce.
  void insert_or_assign(std::int32_t key, double coefficient) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    if (it != entries_.end()) {
      it->second = coefficient;
    } else {
      entries_.emplace_back(key, coefficient);
    }
  }
  const EntryList& entries() const { return entries_; }

 private:
  EntryList entries_;
};

// Every key of `expected` is found with its coefficient, and `absent` is not.
void ExpectFinds(const CoefficientMap& map, const EntryList& expected,
                 const std::vector<std::int32_t>& absent) {
  // Size is checked first, so a map with extra entries fails even when every expected key is
  // found.
  ASSERT_EQ(map.size(), expected.size());
  for (const auto& [key, coefficient] : expected) {
    const auto it = map.find(key);
    ASSERT_NE(it, map.end()) << "key " << key;
    // The key is checked too, so a find that lands on a wrong entry holding an equal coefficient
    // is caught.
    EXPECT_EQ(it->first, key);
    EXPECT_EQ(it->second, coefficient) << "key " << key;
  }
  for (const std::int32_t key : absent) {
    EXPECT_EQ(map.find(key), map.end()) << "key " << key;
  }
}

TEST(CoefficientMapTest, StartsEmpty) {
  const CoefficientMap map;
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.begin(), map.end());
  EXPECT_EQ(map.find(0), map.end());
}

TEST(CoefficientMapTest, KeepsInsertionOrderAndReplacesInPlace) {
  CoefficientMap map;
  map.insert_or_assign(7, 1.0);
  map.insert_or_assign(-2, 2.0);
  map.insert_or_assign(3, 3.0);
  // Replacing key 7 keeps it in first place; it does not move to the end.
  map.insert_or_assign(7, 4.0);
  // 0.0 is stored like any other coefficient, so key 3 stays an entry rather than being removed.
  map.insert_or_assign(3, 0.0);
  EXPECT_FALSE(map.empty());
  EXPECT_EQ(Entries(map), (EntryList{{7, 4.0}, {-2, 2.0}, {3, 0.0}}));
  ExpectFinds(map, {{7, 4.0}, {-2, 2.0}, {3, 0.0}}, {0, 1, -7, 8});
}

// Keys in a scattered order, negative ones included.
std::int32_t KeyAt(std::size_t i) {
  // For i = 1: 7919 % 1009 = 856, giving key 356. Results lie in -500..508. Because 1009 is prime
  // and does not divide 7919, the first 1009 keys are all distinct, so every row length used below
  // is free of repeats.
  return static_cast<std::int32_t>((i * 7919) % 1009) - 500;
}

// Rows on both sides of the length at which the map starts to keep an index.
class LongRowTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < GetParam(); ++i) {
      map_.insert_or_assign(KeyAt(i), static_cast<double>(i));
      expected_.emplace_back(KeyAt(i), static_cast<double>(i));
    }
  }

  // Gives every entry a new coefficient; the order must not change.
  static void ReplaceAll(CoefficientMap& map, EntryList& expected, double offset) {
    for (auto& [key, coefficient] : expected) {
      coefficient += offset;
      map.insert_or_assign(key, coefficient);
    }
  }

  CoefficientMap map_;
  EntryList expected_;
  // All four lie outside -500..508, the range of KeyAt, so no row built in SetUp holds them.
  const std::vector<std::int32_t> absent_ = {-501, 509, 100000, -100000};
};

TEST_P(LongRowTest, ReplacesEveryKeyWithoutGrowing) {
  // Two rounds, so lookups that were made after a first full replacement must still find every key
  // for the second.
  ReplaceAll(map_, expected_, 0.25);
  ReplaceAll(map_, expected_, 0.5);
  EXPECT_EQ(Entries(map_), expected_);
  ExpectFinds(map_, expected_, absent_);

  // A new key after all the replacements must be appended at the end, and only then does 100000
  // leave the absent list.
  map_.insert_or_assign(100000, 1.0);
  expected_.emplace_back(100000, 1.0);
  EXPECT_EQ(Entries(map_), expected_);
  ExpectFinds(map_, expected_, {-501, 509});
}

TEST_P(LongRowTest, CopyFindsAndReplacesLikeItsSource) {
  CoefficientMap copy(map_);
  EntryList copy_expected = expected_;
  ExpectFinds(copy, copy_expected, absent_);

  ReplaceAll(copy, copy_expected, 10.0);
  copy.insert_or_assign(509, -1.0);
  copy_expected.emplace_back(509, -1.0);
  EXPECT_EQ(Entries(copy), copy_expected);
  ExpectFinds(copy, copy_expected, {-501});

  // The source did not change and still replaces in place.
  EXPECT_EQ(Entries(map_), expected_);
  ReplaceAll(map_, expected_, 1.0);
  EXPECT_EQ(Entries(map_), expected_);
  ExpectFinds(map_, expected_, absent_);
}

TEST_P(LongRowTest, CopyAssignedRowForgetsItsOwnEntries) {
  // A target of the same length holding other keys; a long one has its own
  // index, which must not survive the assignment.
  CoefficientMap target;
  EntryList old_entries;
  for (std::size_t i = 0; i < GetParam(); ++i) {
    const auto key = static_cast<std::int32_t>(2000 + i);
    target.insert_or_assign(key, 1.0);
    old_entries.emplace_back(key, 1.0);
  }
  // A key of the target is replaced before the assignment, so the target's lookups have been used
  // and not only built.
  target.insert_or_assign(2000, 5.0);

  target = map_;
  EntryList target_expected = expected_;
  EXPECT_EQ(Entries(target), target_expected);
  std::vector<std::int32_t> gone = absent_;
  for (const auto& entry : old_entries) gone.push_back(entry.first);
  ExpectFinds(target, target_expected, gone);

  ReplaceAll(target, target_expected, 3.0);
  target.insert_or_assign(2000, 2.0);  // a key of the old row comes back as new
  target_expected.emplace_back(2000, 2.0);
  EXPECT_EQ(Entries(target), target_expected);
  ExpectFinds(target, target_expected, {2001});
  EXPECT_EQ(Entries(map_), expected_);
}

TEST_P(LongRowTest, SelfAssignmentAndMoveKeepTheEntries) {
  CoefficientMap& alias = map_;
  // Assignment through a reference to the same object must leave both the entries and the lookups
  // intact.
  map_ = alias;
  EXPECT_EQ(Entries(map_), expected_);
  ReplaceAll(map_, expected_, 2.0);
  ExpectFinds(map_, expected_, absent_);

  // After the move only the destination is used; map_ is not read again.
  CoefficientMap moved(std::move(map_));
  ReplaceAll(moved, expected_, 2.0);
  EXPECT_EQ(Entries(moved), expected_);
  ExpectFinds(moved, expected_, absent_);

  CoefficientMap assigned;
  assigned = std::move(moved);
  ReplaceAll(assigned, expected_, 2.0);
  EXPECT_EQ(Entries(assigned), expected_);
  ExpectFinds(assigned, expected_, absent_);
}

// Lengths 15, 16 and 17 sit around the length named above, 1 and 300 are the extremes, and 18 and
// 40 are long rows just past it.
INSTANTIATE_TEST_SUITE_P(Lengths, LongRowTest,
                         ::testing::Values(1, 15, 16, 17, 18, 40, 300));

// Random writes, copies and copy assignments, checked after every step
// against the plain list.
TEST(CoefficientMapTest, BehavesLikeAnOrderedListUnderRandomUse) {
  std::mt19937 random(20240611);
  // Only 81 keys are possible, so the row never exceeds 81 entries and repeated keys force many
  // replacements.
  std::uniform_int_distribution<std::int32_t> key_of(-20, 60);
  // Actions 0, 1 and 2 each come up one time in twenty; the other 17 values write a key.
  std::uniform_int_distribution<int> action_of(0, 19);

  CoefficientMap map;
  ReferenceRow reference;
  CoefficientMap snapshot;
  ReferenceRow snapshot_reference;
  std::size_t longest = 0;

  for (int step = 0; step < 3000; ++step) {
    const int action = action_of(random);
    if (action == 0) {
      // Copying and then move-assigning back means both the copy constructor and move assignment
      // produce the map that later steps keep using.
      CoefficientMap copy(map);  // continue on a copy
      map = std::move(copy);
    } else if (action == 1) {
      snapshot = map;
      snapshot_reference = reference;
    } else if (action == 2) {
      map = snapshot;
      reference = snapshot_reference;
    } else {
      const std::int32_t key = key_of(random);
      map.insert_or_assign(key, step);
      reference.insert_or_assign(key, step);
    }
    ASSERT_EQ(Entries(map), reference.entries()) << "step " << step;
    longest = std::max(longest, map.size());
    // A probe drawn from the same range each step hits present and absent keys alike.
    const std::int32_t probe = key_of(random);
    const auto found = map.find(probe);
    const auto& entries = reference.entries();
    const auto expected =
        std::find_if(entries.begin(), entries.end(),
                     [probe](const auto& e) { return e.first == probe; });
    if (expected == entries.end()) {
      ASSERT_EQ(found, map.end()) << "step " << step << " key " << probe;
    } else {
      ASSERT_NE(found, map.end()) << "step " << step << " key " << probe;
      ASSERT_EQ(found->second, expected->second);
    }
  }
  EXPECT_GT(longest, 40u);  // the rows grew well past the linear search
}

}  // namespace
}  // namespace Quendrake
