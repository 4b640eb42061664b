#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quendrake {

/// A constraint's sparse row: one coefficient per variable index, kept in
/// insertion order.
///
/// The entries live in one contiguous array, so copying a row is a single
/// allocation and a visit walks memory in order. Short rows are searched
/// linearly; a long row gets a hash index on its first insertion past the
/// limit. The index is a cache: copies leave it behind and rebuild it only
/// if they are written to, which keeps the per-node copies of the search lean.
class CoefficientMap {
 public:
  using value_type = std::pair<std::int32_t, double>;
  using const_iterator = std::vector<value_type>::const_iterator;

  CoefficientMap() = default;
  CoefficientMap(const CoefficientMap& other) : entries_(other.entries_) {}
  CoefficientMap(CoefficientMap&&) = default;
  CoefficientMap& operator=(const CoefficientMap& other);
  CoefficientMap& operator=(CoefficientMap&&) = default;
  ~CoefficientMap() = default;

  /// Stores `coefficient` under `key`, replacing the coefficient of an entry
  /// with that key or appending a new entry.
  void insert_or_assign(std::int32_t key, double coefficient);

  /// The entry with `key`, or end() when there is none.
  const_iterator find(std::int32_t key) const;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  /// Rows up to this many entries are searched linearly and have no index.
  static constexpr std::size_t kLinearLimit = 16;

  bool index_is_current() const { return index_.size() == entries_.size(); }

  std::vector<value_type> entries_;
  std::unordered_map<std::int32_t, std::size_t> index_;  // key -> position
};

}  // namespace Quendrake
