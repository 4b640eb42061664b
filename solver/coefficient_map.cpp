/*
 * Stores a row as an insertion-ordered vector of entries, plus an optional open-addressing index
 * whose slots hold an entry's position plus one. Up to kLinearLimit entries, insert_or_assign and
 * find search linearly. Past that limit, insert_or_assign builds the index when a copy has dropped
 * it and grows it before appending. find uses the index only when it is present and otherwise
 * falls back to the linear search.
 */
#include "solver/coefficient_map.h"

#include <algorithm>

namespace Quendrake {

namespace {

constexpr std::size_t kSmallestTable = 64;

// The key goes through std::uint32_t so that a negative key hashes its bit pattern rather than a
// sign-extended value; the upper half of the product is returned, and callers mask it to the table
// size.
std::size_t hash_key(std::int32_t key) {
  // Multiplicative hashing spreads consecutive keys over the table.
  const auto h =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(h >> 32);
}

}  // namespace

// Clearing the slots makes the copy rebuild its index lazily, on its first write past the limit.
CoefficientMap& CoefficientMap::operator=(const CoefficientMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    slots_.clear();
  }
  return *this;
}

// Linear probing: it needs a current index, and it ends because the table is kept at most half
// full, so an empty slot is always reached.
std::size_t CoefficientMap::slot_of(std::int32_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash_key(key) & mask;
  while (slots_[slot] != 0 && entries_[slots_[slot] - 1].first != key) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void CoefficientMap::rebuild_index() {
  std::size_t size = kSmallestTable;
  while (size < 2 * (entries_.size() + 1)) size *= 2;
  std::vector<std::size_t> slots(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t slot = hash_key(entries_[i].first) & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = i + 1;
  }
  slots_ = std::move(slots);
}

void CoefficientMap::insert_or_assign(std::int32_t key, double coefficient) {
  if (entries_.size() < kLinearLimit) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(),
                     [key](const value_type& entry) { return entry.first == key; });
    if (it != entries_.end()) {
      it->second = coefficient;
    } else {
      entries_.emplace_back(key, coefficient);
    }
    return;
  }

  // A copy, or a row that has just outgrown the linear search.
  if (!index_is_current()) rebuild_index();

  std::size_t slot = slot_of(key);
  if (slots_[slot] != 0) {
    entries_[slots_[slot] - 1].second = coefficient;
    return;
  }
  // The table is grown before the entry is added, so that a failure leaves
  // the row as it was.
  if (2 * (entries_.size() + 1) > slots_.size()) {
    // With 64 slots and 32 entries present, adding one more needs 66 slots and triggers a rebuild
    // to 128; the slot is then probed again under the new mask.
    rebuild_index();
    slot = slot_of(key);
  }
  entries_.emplace_back(key, coefficient);
  slots_[slot] = entries_.size();
}

CoefficientMap::const_iterator CoefficientMap::find(std::int32_t key) const {
  if (entries_.size() > kLinearLimit && index_is_current()) {
    const std::size_t position = slots_[slot_of(key)];
    return position == 0 ? entries_.end()
                         : entries_.begin() + static_cast<std::ptrdiff_t>(position - 1);
  }
  return std::find_if(entries_.begin(), entries_.end(),
                      [key](const value_type& entry) { return entry.first == key; });
}

}  // namespace Quendrake
