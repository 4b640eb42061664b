#include "solver/coefficient_map.h"

#include <algorithm>

namespace Quendrake {

CoefficientMap& CoefficientMap::operator=(const CoefficientMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    index_.clear();
  }
  return *this;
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

  if (!index_is_current()) {
    // A copy, or a row that has just outgrown the linear search. A rebuild
    // cut short by an allocation failure leaves the index stale, never wrong.
    index_.clear();
    index_.reserve(entries_.size() + 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      index_.emplace(entries_[i].first, i);
    }
  }

  const auto [slot, inserted] = index_.try_emplace(key, entries_.size());
  if (!inserted) {
    entries_[slot->second].second = coefficient;
    return;
  }
  try {
    entries_.emplace_back(key, coefficient);
  } catch (...) {
    index_.erase(slot);
    throw;
  }
}

CoefficientMap::const_iterator CoefficientMap::find(std::int32_t key) const {
  if (entries_.size() > kLinearLimit && index_is_current()) {
    const auto slot = index_.find(key);
    return slot == index_.end()
               ? entries_.end()
               : entries_.begin() + static_cast<std::ptrdiff_t>(slot->second);
  }
  return std::find_if(entries_.begin(), entries_.end(),
                      [key](const value_type& entry) { return entry.first == key; });
}

}  // namespace Quendrake
