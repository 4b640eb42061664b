#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "solver/problem.h"
#include "solver/solution.h"

namespace Quendrake {

/// The verbose report of a search: a header, a line or two per node and a
/// summary. When disabled it writes nothing.
///
/// It never touches the stream's formatting state, so numbers appear in
/// whatever format the stream has (by default, six significant digits).
/// Lines marked to flush end with std::endl, the others with a plain '\n'.
class SearchReport {
 public:
  SearchReport(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

  void header(const Problem& problem) const;
  void progress(std::int32_t node, double incumbent) const;
  void infeasible(std::int32_t node) const;
  void node(std::int32_t node, std::int32_t depth, double objective) const;
  void pruned(std::int32_t node, double objective, double incumbent) const;
  void incumbent(std::int32_t node, double objective,
                 const std::vector<double>& values) const;
  void branching(std::int32_t node, std::int32_t variable, double value) const;
  void children(std::int32_t node, std::int32_t down_depth, std::int32_t up_depth) const;
  void summary(const Solution& solution, std::int32_t nodes_processed,
               std::int32_t nodes_pruned) const;

 private:
  std::ostream& out_;
  bool enabled_;
};

}  // namespace Quendrake
