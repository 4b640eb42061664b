#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quendrake {

/// A constraint's sparse row: one coefficient per variable index, kept in
/// insertion order.
///
/// The entries live in one contiguous array, so copying a row is a single
/// allocation and a visit walks memory in order. Short rows are searched
/// linearly; a long row gets a hash index on its first insertion past the
/// limit: an open-addressing table of positions in one array of its own, so
/// that a row built entry by entry stays compact in memory. The index is a
/// cache: copies leave it behind and rebuild it only if they are written to,
/// which keeps the per-node copies of the search lean.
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

  /// The index is either empty or covers every entry.
  bool index_is_current() const { return !slots_.empty(); }

  /// The slot that holds `key`, or the empty slot where it would go.
  std::size_t slot_of(std::int32_t key) const;

  /// Replaces the index with one that covers every entry and has room for
  /// one more. On an allocation failure the old index is kept.
  void rebuild_index();

  std::vector<value_type> entries_;
  /// Position + 1 of an entry, 0 for an empty slot; a power of two in size,
  /// kept at most half full.
  std::vector<std::size_t> slots_;
};

}  // namespace Quendrake
