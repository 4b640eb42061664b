// Benchmarks of the problem copy and of the branch-and-bound search.
//
// Two ratios are measured in one run and printed in tables at the end, after
// Google Benchmark's own output:
//
//   R_copy = copy of a Problem / copy of the same data held as plain records
//            whose rows are std::vector<std::pair<int32_t, double>> (the
//            floor for a model with one contiguous array per row).
//            Generated problems of 50 to 50000 variables, as many
//            constraints, rows of 4 and of 32 entries. Target: at most 2.
//   R_node = one whole solve / (nodes processed x one solve_relaxation
//            + nodes branched x one Problem copy), both parts timed in a
//            loop on the root problem. Target on the chain family: at most
//            1.3. The knapsack family is reported without a target.
//   R_kept = R_node with the copy timed the way the chain holds its copies:
//            n copies made one after another, kept, then released last-in
//            first-out. The difference from R_node is the memory cost of
//            copies that live on the stack (fresh pages, cold caches).
//
// The chain family has n INTEGER variables in [0, 2.5], objective coefficient
// 1, MAXIMIZE and no constraints: every node branches its lowest-index
// fractional variable at 2.5, the up child is infeasible and the down child
// goes on, so the search is a chain of 2n + 1 nodes with n branchings, all of
// about the same cost. Node counts come from one verbose solve whose report
// is counted and discarded; the timed solves are not verbose.
//
// By default the process keeps freed memory in its heap (glibc only), so each
// iteration reuses pages that earlier ones touched and the figures do not
// depend on when the allocator hands memory back to the system.
//
// Run (from the repository root, after building with -DQUENDRAKE_BUILD_BENCH=ON):
//   build-bench/bench/quendrake_bench               full run, about 20 s
//   build-bench/bench/quendrake_bench --quick       short run for CI smoke tests;
//                                                   QUENDRAKE_BENCH_QUICK=1 does the same
//   build-bench/bench/quendrake_bench --cold-heap   allocator defaults instead
// Google Benchmark's own flags (--benchmark_filter=..., --benchmark_format=...)
// work as usual, except --benchmark_min_time: each benchmark sets its own
// (0.25 s, or 0.01 s when quick). A ratio whose benchmarks were filtered out
// reads "n/a".
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "solver/branch_bound_solver.h"
#include "solver/problem.h"
#include "solver/relaxation_solver.h"
#include "solver/solution.h"

namespace {

using Quendrake::BranchBoundSolver;
using Quendrake::ConstraintType;
using Quendrake::ObjectiveType;
using Quendrake::Problem;
using Quendrake::RelaxationSolver;
using Quendrake::Solution;
using Quendrake::VariableType;

// splitmix64: the same numbers on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound).
  std::int32_t below(std::int32_t bound) {
    return static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(bound));
  }

  // Uniform in [lo, hi).
  double uniform(double lo, double hi) {
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
  }

 private:
  std::uint64_t state_;
};

// The same model as plain records: one contiguous array per row and nothing
// else, the floor for a copy.
struct PlainVariable {
  std::string name;
  std::int32_t type;
  double lower;
  double upper;
  double objective_coefficient;
};

struct PlainConstraint {
  std::string name;
  std::int32_t type;
  double rhs;
  std::vector<std::pair<std::int32_t, double>> coefficients;
};

struct PlainProblem {
  std::string name;
  std::int32_t objective_type;
  std::vector<PlainVariable> variables;
  std::vector<PlainConstraint> constraints;
};

PlainProblem plain_mirror(const Problem& problem) {
  PlainProblem plain;
  plain.name = problem.name;
  plain.objective_type = static_cast<std::int32_t>(problem.objective_type);
  plain.variables.reserve(problem.variables.size());
  for (const auto& variable : problem.variables) {
    plain.variables.push_back({variable.name, static_cast<std::int32_t>(variable.type),
                               variable.lower, variable.upper,
                               variable.objective_coefficient});
  }
  plain.constraints.reserve(problem.constraints.size());
  for (const auto& constraint : problem.constraints) {
    plain.constraints.push_back(
        {constraint.name,
         static_cast<std::int32_t>(constraint.type),
         constraint.rhs,
         {constraint.coefficients.begin(), constraint.coefficients.end()}});
  }
  return plain;
}

// As many constraints as variables, each row with `row_length` distinct
// pseudo-random keys.
Problem make_copy_problem(std::int32_t variables, std::int32_t row_length) {
  Random random(0x5EED0000ULL + static_cast<std::uint64_t>(variables) * 64 +
                static_cast<std::uint64_t>(row_length));
  Problem problem("generated", ObjectiveType::MINIMIZE);
  for (std::int32_t j = 0; j < variables; ++j) {
    const auto type = static_cast<VariableType>(random.below(3));
    const std::int32_t x = problem.add_variable("x" + std::to_string(j), type);
    auto& variable = problem.variables[static_cast<std::size_t>(x)];
    variable.lower = 0.0;
    variable.upper = random.uniform(1.0, 100.0);
    problem.set_objective_coefficient(x, random.uniform(-10.0, 10.0));
  }
  std::vector<std::int32_t> keys;
  for (std::int32_t i = 0; i < variables; ++i) {
    const auto type = static_cast<ConstraintType>(random.below(3));
    const std::int32_t c = problem.add_constraint("c" + std::to_string(i), type,
                                                  random.uniform(0.0, 1000.0));
    auto& row = problem.constraints[static_cast<std::size_t>(c)].coefficients;
    keys.clear();
    while (static_cast<std::int32_t>(keys.size()) < row_length) {
      const std::int32_t key = random.below(variables);
      bool seen = false;
      for (const std::int32_t k : keys) seen = seen || k == key;
      if (seen) continue;
      keys.push_back(key);
      row.insert_or_assign(key, random.uniform(-5.0, 5.0));
    }
  }
  return problem;
}

Problem make_chain(std::int32_t n) {
  Problem problem("chain", ObjectiveType::MAXIMIZE);
  for (std::int32_t j = 0; j < n; ++j) {
    const std::int32_t x =
        problem.add_variable("x" + std::to_string(j), VariableType::INTEGER);
    problem.variables[static_cast<std::size_t>(x)].lower = 0.0;
    problem.variables[static_cast<std::size_t>(x)].upper = 2.5;
    problem.set_objective_coefficient(x, 1.0);
  }
  return problem;
}

// A 0/1 knapsack with one capacity row per `rows`, each holding every item,
// with capacity a third of the row's total weight.
Problem make_knapsack(std::int32_t items, std::int32_t rows) {
  Random random(0x4B4E4150ULL + static_cast<std::uint64_t>(items) * 8 +
                static_cast<std::uint64_t>(rows));
  Problem problem("knapsack", ObjectiveType::MAXIMIZE);
  for (std::int32_t j = 0; j < items; ++j) {
    const std::int32_t x =
        problem.add_variable("item" + std::to_string(j), VariableType::BINARY);
    problem.variables[static_cast<std::size_t>(x)].lower = 0.0;
    problem.variables[static_cast<std::size_t>(x)].upper = 1.0;
    problem.set_objective_coefficient(x, static_cast<double>(1 + random.below(50)));
  }
  for (std::int32_t i = 0; i < rows; ++i) {
    const std::int32_t c = problem.add_constraint("capacity" + std::to_string(i),
                                                  ConstraintType::LESS_EQUAL, 0.0);
    auto& constraint = problem.constraints[static_cast<std::size_t>(c)];
    double total = 0.0;
    for (std::int32_t j = 0; j < items; ++j) {
      const auto weight = static_cast<double>(1 + random.below(30));
      constraint.coefficients.insert_or_assign(j, weight);
      total += weight;
    }
    constraint.rhs = static_cast<double>(static_cast<std::int64_t>(total / 3.0));
  }
  return problem;
}

// Counts the report's "Branching on" lines and discards everything.
class BranchingCounter : public std::streambuf {
 public:
  std::int64_t branchings() const { return branchings_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      put(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* s, std::streamsize count) override {
    for (std::streamsize i = 0; i < count; ++i) put(s[i]);
    return count;
  }

 private:
  void put(char c) {
    if (c == '\n') {
      if (line_.find("Branching on") != std::string::npos) ++branchings_;
      line_.clear();
    } else {
      line_.push_back(c);
    }
  }

  std::string line_;
  std::int64_t branchings_ = 0;
};

struct NodeCounts {
  std::int64_t processed = 0;
  std::int64_t branched = 0;
};

// One verbose solve with std::cout captured.
NodeCounts count_nodes(const Problem& problem) {
  BranchingCounter counter;
  std::cout.flush();
  std::streambuf* const saved = std::cout.rdbuf(&counter);
  Solution solution(0);
  try {
    BranchBoundSolver solver;
    solver.set_verbose(true);
    solution = solver.solve(problem);
  } catch (...) {
    std::cout.rdbuf(saved);
    throw;
  }
  std::cout.rdbuf(saved);
  return {solution.get_iterations(), counter.branchings()};
}

// Google Benchmark's console output, plus the seconds per iteration of each
// benchmark, by its registered name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds_[run.run_name.function_name] =
            run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds per iteration, or a negative number when the benchmark did not run.
  double seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? -1.0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

struct CopyCase {
  std::int32_t variables;
  std::int32_t row_length;
  std::string problem_name;
  std::string plain_name;
};

struct NodeCase {
  std::string family;
  std::int32_t size;
  Problem problem;
  NodeCounts counts = {};
  std::string solve_name = {};
  std::string relax_name = {};
  std::string copy_name = {};
  // Chain only: a batch of copies held at once, as the search holds them.
  std::string kept_copy_name = {};
  std::int64_t kept_copies = 0;
};

std::string ratio_text(double numerator, double denominator) {
  if (numerator < 0.0 || denominator <= 0.0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", numerator / denominator);
  return text;
}

std::string micros_text(double seconds) {
  if (seconds < 0.0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1e6);
  return text;
}

// Removes `flag` from the arguments; returns whether it was there.
bool take_flag(int& argc, char** argv, const char* flag) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) {
      found = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return found;
}

bool env_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Keeps freed memory in the heap instead of handing it back to the system,
// so that each iteration reuses pages the previous one touched rather than
// paying for fresh zeroed pages.
bool keep_heap_warm() {
#if defined(__GLIBC__)
  return mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1 &&
         mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = take_flag(argc, argv, "--quick") || env_set("QUENDRAKE_BENCH_QUICK");
  const bool cold_heap = take_flag(argc, argv, "--cold-heap");
  const bool warm_heap = !cold_heap && keep_heap_warm();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const double min_time = quick ? 0.01 : 0.25;

  // Problem copy against the plain mirror.
  std::vector<CopyCase> copy_cases;
  for (const std::int32_t variables : {50, 500, 5000, 50000}) {
    for (const std::int32_t row_length : {4, 32}) {
      const std::string suffix =
          "/v" + std::to_string(variables) + "/r" + std::to_string(row_length);
      copy_cases.push_back(
          {variables, row_length, "copy/Problem" + suffix, "copy/Plain" + suffix});
    }
  }
  for (const CopyCase& c : copy_cases) {
    Problem source = make_copy_problem(c.variables, c.row_length);
    PlainProblem plain = plain_mirror(source);
    benchmark::RegisterBenchmark(c.problem_name.c_str(),
                                 [source = std::move(source)](benchmark::State& state) {
                                   for (auto _ : state) {
                                     Problem copy = source;
                                     benchmark::DoNotOptimize(copy);
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(c.plain_name.c_str(),
                                 [plain = std::move(plain)](benchmark::State& state) {
                                   for (auto _ : state) {
                                     PlainProblem copy = plain;
                                     benchmark::DoNotOptimize(copy);
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);
  }

  // Whole solves against their per-node parts.
  std::vector<NodeCase> node_cases;
  for (const std::int32_t n : {50, 500, 2000}) {
    node_cases.push_back({"chain", n, make_chain(n)});
  }
  for (const auto& [items, rows] : {std::pair<std::int32_t, std::int32_t>{20, 1},
                                    std::pair<std::int32_t, std::int32_t>{30, 2}}) {
    node_cases.push_back({"knapsack", items, make_knapsack(items, rows)});
  }
  for (NodeCase& c : node_cases) {
    const std::string suffix = "/n" + std::to_string(c.size);
    c.solve_name = c.family + "/solve" + suffix;
    c.relax_name = c.family + "/solve_relaxation" + suffix;
    c.copy_name = c.family + "/copy" + suffix;
    c.counts = count_nodes(c.problem);
    const Problem& problem = c.problem;
    benchmark::RegisterBenchmark(c.solve_name.c_str(),
                                 [&problem](benchmark::State& state) {
                                   BranchBoundSolver solver;
                                   for (auto _ : state) {
                                     Solution solution = solver.solve(problem);
                                     benchmark::DoNotOptimize(solution);
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(c.relax_name.c_str(),
                                 [&problem](benchmark::State& state) {
                                   const RelaxationSolver relaxation;
                                   for (auto _ : state) {
                                     auto result = relaxation.solve_relaxation(problem);
                                     benchmark::DoNotOptimize(result);
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(c.copy_name.c_str(),
                                 [&problem](benchmark::State& state) {
                                   for (auto _ : state) {
                                     Problem copy = problem;
                                     benchmark::DoNotOptimize(copy);
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);

    if (c.family != "chain") continue;
    const auto n = static_cast<std::int64_t>(c.size);
    if (c.counts.processed != 2 * n + 1 || c.counts.branched != n) {
      std::fprintf(stderr,
                   "chain n=%d: %lld processed, %lld branched; expected %lld, %lld\n",
                   c.size, static_cast<long long>(c.counts.processed),
                   static_cast<long long>(c.counts.branched),
                   static_cast<long long>(2 * n + 1), static_cast<long long>(n));
    }
    // The chain keeps every up child on the stack until the end of its descent:
    // the copies are made into fresh memory and released long after, cold.
    c.kept_copy_name = c.family + "/copy_kept" + suffix;
    c.kept_copies = c.counts.branched;
    const auto held = static_cast<std::size_t>(c.kept_copies);
    benchmark::RegisterBenchmark(c.kept_copy_name.c_str(),
                                 [&problem, held](benchmark::State& state) {
                                   std::vector<Problem> copies;
                                   copies.reserve(held);
                                   for (auto _ : state) {
                                     for (std::size_t i = 0; i < held; ++i) {
                                       copies.push_back(problem);
                                     }
                                     benchmark::DoNotOptimize(copies.data());
                                     while (!copies.empty()) copies.pop_back();
                                   }
                                 })
        ->MinTime(min_time)
        ->Unit(benchmark::kMicrosecond);
  }

  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nHeap: %s\n", warm_heap ? "warm (freed memory stays in the heap)"
                                        : "cold (allocator defaults)");

  std::printf("\nR_copy = Problem copy / plain-record copy (target <= 2)\n");
  std::printf("%-10s %8s %6s %14s %14s %8s\n", "family", "vars", "row", "Problem us",
              "plain us", "R_copy");
  for (const CopyCase& c : copy_cases) {
    const double problem_s = reporter.seconds(c.problem_name);
    const double plain_s = reporter.seconds(c.plain_name);
    std::printf("%-10s %8d %6d %14s %14s %8s\n", "copy", c.variables, c.row_length,
                micros_text(problem_s).c_str(), micros_text(plain_s).c_str(),
                ratio_text(problem_s, plain_s).c_str());
  }

  std::printf(
      "\nR_node = solve / (processed x solve_relaxation + branched x copy)"
      " (target <= 1.3 on chain)\n"
      "R_kept = the same with the copy timed as the chain holds its copies: all\n"
      "         made one after another, then released last-in first-out\n");
  std::printf("%-10s %6s %9s %9s %12s %10s %10s %10s %8s %8s\n", "family", "n",
              "processed", "branched", "solve us", "relax us", "copy us", "kept us",
              "R_node", "R_kept");
  const auto parts = [](const NodeCounts& counts, double relax_s, double copy_s) {
    if (relax_s < 0.0 || copy_s < 0.0) return -1.0;
    return static_cast<double>(counts.processed) * relax_s +
           static_cast<double>(counts.branched) * copy_s;
  };
  for (const NodeCase& c : node_cases) {
    const double solve_s = reporter.seconds(c.solve_name);
    const double relax_s = reporter.seconds(c.relax_name);
    const double copy_s = reporter.seconds(c.copy_name);
    double kept_s = -1.0;
    if (c.kept_copies > 0 && reporter.seconds(c.kept_copy_name) >= 0.0) {
      kept_s = reporter.seconds(c.kept_copy_name) / static_cast<double>(c.kept_copies);
    }
    std::printf("%-10s %6d %9lld %9lld %12s %10s %10s %10s %8s %8s\n", c.family.c_str(),
                c.size, static_cast<long long>(c.counts.processed),
                static_cast<long long>(c.counts.branched), micros_text(solve_s).c_str(),
                micros_text(relax_s).c_str(), micros_text(copy_s).c_str(),
                micros_text(kept_s).c_str(),
                ratio_text(solve_s, parts(c.counts, relax_s, copy_s)).c_str(),
                ratio_text(solve_s, parts(c.counts, relax_s, kept_s)).c_str());
  }
  return 0;
}
