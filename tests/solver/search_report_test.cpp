/*
 * Checks the text that SearchReport writes during a verbose BranchBoundSolver run, mostly by
 * comparing whole reports for small problems whose search paths are traced by hand. A report has a
 * header describing the problem and one or more lines per processed node: its relaxation value,
 * branching, children, pruning and new incumbents. It also has a progress line every ten nodes and
 * a closing summary. Other tests cover behaviour that does not depend on the search path: silence
 * when verbosity is off, numbers that follow the format std::cout carries, that format left as it
 * was found, and which lines end with a flush.
 */
#include "solver/search_report.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "solver/branch_bound_solver.h"
#include "solver_test_support.h"

namespace Quendrake {
namespace {

using testing::AddCon;
using testing::AddVar;
using testing::CoutCapture;
using testing::FlushRecordingBuf;
using testing::SolveVerbose;
constexpr auto MIN = ObjectiveType::MINIMIZE;
constexpr auto MAX = ObjectiveType::MAXIMIZE;
constexpr auto CONT = VariableType::CONTINUOUS;
constexpr auto INT = VariableType::INTEGER;
constexpr auto BIN = VariableType::BINARY;

// The report of a verbose solve that took under a millisecond, so that it
// reads "Solve Time: 0 seconds". A few attempts keep a busy machine from
// failing the test.
std::string FastReport(const Problem& problem, std::int32_t max_iterations = 100000) {
  testing::VerboseRun run = SolveVerbose(problem, max_iterations);
  // The loop reruns the solve at most five more times and then returns the last report even if its
  // time is still not zero, so an exact comparison can still fail on a very slow machine.
  for (int attempt = 0; attempt < 5 && run.solution.get_solve_time() != 0.0; ++attempt) {
    run = SolveVerbose(problem, max_iterations);
  }
  return run.report;
}

// Restores the formatting state of std::cout when the test ends.
class CoutFormatGuard {
 public:
  // saved_ has no stream buffer; it only holds a copy of std::cout's format state (flags,
  // precision, fill and the rest that copyfmt carries).
  CoutFormatGuard() : saved_(nullptr) { saved_.copyfmt(std::cout); }
  // Restoring in the destructor also runs when an assertion ends the test early, so a format one
  // test sets does not reach the next.
  ~CoutFormatGuard() { std::cout.copyfmt(saved_); }
  CoutFormatGuard(const CoutFormatGuard&) = delete;
  CoutFormatGuard& operator=(const CoutFormatGuard&) = delete;

 private:
  std::ios saved_;
};

// Under MINIMIZE, x starts at 2.3. Branching gives [2.3, 2] and [3, 2.9], and both are crossed, so
// the search ends after three nodes with no solution.
Problem NarrowProblem() {
  Problem problem("narrow", MIN);
  AddVar(problem, INT, 2.3, 2.9, 1.0);
  return problem;
}

// x starts at 0 and the repair lifts it to 2.5. The down child [0, 2] cannot reach 2.5 and is
// infeasible, while the up child [3, 10] starts at the integer 3.
Problem ThreeNodeProblem() {
  Problem problem("three", MIN);
  AddVar(problem, INT, 0, 10, 1.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 2.5, {{0, 1.0}});
  return problem;
}

// With no incumbent under MINIMIZE, the objective prints as inf and Variable Values lists nothing;
// Iterations equals the three processed nodes.
TEST(SearchReportTest, SearchWithoutSolution) {
  EXPECT_EQ(FastReport(NarrowProblem()),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: narrow\n"
            "Objective Type: Minimize\n"
            "Number of Variables: 1\n"
            "Number of Constraints: 0\n"
            " - Continuous Variables: 0\n"
            " - Integer Variables: 1\n"
            " - Binary Variables: 0\n"
            "Node 1 at depth 0: LP obj = 2.3\n"
            "Node 1: Branching on x0 = 2.3\n"
            "Node 1: Created 2 children (depths 1, 1)\n"
            "Node 2: LP infeasible, pruned\n"
            "Node 3: LP infeasible, pruned\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 3\n"
            "Nodes pruned: 2\n"
            "Solution Status: Infeasible\n"
            "Objective Value: inf\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 3\n"
            "Variable Values:\n");
}

// Nodes pruned counts only the infeasible node 2; the bracketed list after the objective is the
// full solution vector.
TEST(SearchReportTest, SearchWithAnIntegerSolution) {
  EXPECT_EQ(FastReport(ThreeNodeProblem()),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: three\n"
            "Objective Type: Minimize\n"
            "Number of Variables: 1\n"
            "Number of Constraints: 1\n"
            " - Continuous Variables: 0\n"
            " - Integer Variables: 1\n"
            " - Binary Variables: 0\n"
            "Node 1 at depth 0: LP obj = 2.5\n"
            "Node 1: Branching on x0 = 2.5\n"
            "Node 1: Created 2 children (depths 1, 1)\n"
            "Node 2: LP infeasible, pruned\n"
            "Node 3 at depth 1: LP obj = 3\n"
            "Node 3: New integer solution found! Objective: 3 [3]\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 3\n"
            "Nodes pruned: 1\n"
            "Solution Status: Optimal\n"
            "Objective Value: 3\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 3\n"
            "Variable Values:\n"
            " - Variable 0: 3\n");
}

// The start point (0, 0, 1, -0.5) has a left side of 3, which is 0.5 short. The repair adds 0.5/9
// to each of x0, x1 and x2, giving an LP obj of 0.0556 + 3*0.0556 + 1.0556 = 1.27778. Node 7's
// bound 2 equals the incumbent 2 and is pruned, so a tie prunes under MINIMIZE. The summary leaves
// out x1 because its value is 0.
TEST(SearchReportTest, SearchWithEveryKindOfNodeLine) {
  // 3 x0 + 3 x1 + 3 x2 >= 3.5; x3 is fixed at -0.5 and has no cost.
  Problem problem("mix", MIN);
  AddVar(problem, INT, 0, 3, 1.0);
  AddVar(problem, BIN, 0, 4, 3.0);
  AddVar(problem, INT, 1, 4, 1.0);
  AddVar(problem, CONT, -0.5, -0.5, 0.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 3.5, {{0, 3.0}, {1, 3.0}, {2, 3.0}});
  EXPECT_EQ(FastReport(problem),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: mix\n"
            "Objective Type: Minimize\n"
            "Number of Variables: 4\n"
            "Number of Constraints: 1\n"
            " - Continuous Variables: 1\n"
            " - Integer Variables: 2\n"
            " - Binary Variables: 1\n"
            "Node 1 at depth 0: LP obj = 1.27778\n"
            "Node 1: Branching on x2 = 1.05556\n"
            "Node 1: Created 2 children (depths 1, 1)\n"
            "Node 2 at depth 1: LP obj = 1.33333\n"
            "Node 2: Branching on x0 = 0.0833333\n"
            "Node 2: Created 2 children (depths 2, 2)\n"
            "Node 3 at depth 2: LP obj = 1.5\n"
            "Node 3: Branching on x1 = 0.166667\n"
            "Node 3: Created 2 children (depths 3, 3)\n"
            "Node 4: LP infeasible, pruned\n"
            "Node 5 at depth 3: LP obj = 4\n"
            "Node 5: New integer solution found! Objective: 4 [0, 1, 1, -0.5]\n"
            "Node 6 at depth 2: LP obj = 2\n"
            "Node 6: New integer solution found! Objective: 2 [1, 0, 1, -0.5]\n"
            "Node 7 at depth 1: LP obj = 2\n"
            "Node 7: Bound 2 pruned (current best: 2)\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 7\n"
            "Nodes pruned: 2\n"
            "Solution Status: Optimal\n"
            "Objective Value: 2\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 7\n"
            "Variable Values:\n"
            " - Variable 0: 1\n"
            " - Variable 2: 1\n"
            " - Variable 3: -0.5\n");
}

// Twelve INTEGER variables on [0.5, 1.5] with no cost start at 1.5. Each
// node branches on the next one: its down child (value 1) goes on, its up
// child [2, 1.5] is crossed. 1 + 12 + 12 = 25 nodes.
Problem ChainProblem(ObjectiveType sense) {
  Problem problem("chain", sense);
  // Cost 0 keeps every LP obj at 0 whatever values the chain takes.
  for (int j = 0; j < 12; ++j) AddVar(problem, INT, 0.5, 1.5, 0.0);
  return problem;
}

// Progress lines appear just before the lines for nodes 10 and 20, and best shows the incumbent at
// that moment: inf before node 13's solution, 0 after it. The 12 pruned nodes are the twelve
// crossed up children.
TEST(SearchReportTest, TwentyFiveNodesGiveProgressLinesAtTenAndTwenty) {
  EXPECT_EQ(FastReport(ChainProblem(MIN)),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: chain\n"
            "Objective Type: Minimize\n"
            "Number of Variables: 12\n"
            "Number of Constraints: 0\n"
            " - Continuous Variables: 0\n"
            " - Integer Variables: 12\n"
            " - Binary Variables: 0\n"
            "Node 1 at depth 0: LP obj = 0\n"
            "Node 1: Branching on x0 = 1.5\n"
            "Node 1: Created 2 children (depths 1, 1)\n"
            "Node 2 at depth 1: LP obj = 0\n"
            "Node 2: Branching on x1 = 1.5\n"
            "Node 2: Created 2 children (depths 2, 2)\n"
            "Node 3 at depth 2: LP obj = 0\n"
            "Node 3: Branching on x2 = 1.5\n"
            "Node 3: Created 2 children (depths 3, 3)\n"
            "Node 4 at depth 3: LP obj = 0\n"
            "Node 4: Branching on x3 = 1.5\n"
            "Node 4: Created 2 children (depths 4, 4)\n"
            "Node 5 at depth 4: LP obj = 0\n"
            "Node 5: Branching on x4 = 1.5\n"
            "Node 5: Created 2 children (depths 5, 5)\n"
            "Node 6 at depth 5: LP obj = 0\n"
            "Node 6: Branching on x5 = 1.5\n"
            "Node 6: Created 2 children (depths 6, 6)\n"
            "Node 7 at depth 6: LP obj = 0\n"
            "Node 7: Branching on x6 = 1.5\n"
            "Node 7: Created 2 children (depths 7, 7)\n"
            "Node 8 at depth 7: LP obj = 0\n"
            "Node 8: Branching on x7 = 1.5\n"
            "Node 8: Created 2 children (depths 8, 8)\n"
            "Node 9 at depth 8: LP obj = 0\n"
            "Node 9: Branching on x8 = 1.5\n"
            "Node 9: Created 2 children (depths 9, 9)\n"
            "Processed 10 nodes, best: inf\n"
            "Node 10 at depth 9: LP obj = 0\n"
            "Node 10: Branching on x9 = 1.5\n"
            "Node 10: Created 2 children (depths 10, 10)\n"
            "Node 11 at depth 10: LP obj = 0\n"
            "Node 11: Branching on x10 = 1.5\n"
            "Node 11: Created 2 children (depths 11, 11)\n"
            "Node 12 at depth 11: LP obj = 0\n"
            "Node 12: Branching on x11 = 1.5\n"
            "Node 12: Created 2 children (depths 12, 12)\n"
            "Node 13 at depth 12: LP obj = 0\n"
            "Node 13: New integer solution found! Objective: 0 "
            "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]\n"
            "Node 14: LP infeasible, pruned\n"
            "Node 15: LP infeasible, pruned\n"
            "Node 16: LP infeasible, pruned\n"
            "Node 17: LP infeasible, pruned\n"
            "Node 18: LP infeasible, pruned\n"
            "Node 19: LP infeasible, pruned\n"
            "Processed 20 nodes, best: 0\n"
            "Node 20: LP infeasible, pruned\n"
            "Node 21: LP infeasible, pruned\n"
            "Node 22: LP infeasible, pruned\n"
            "Node 23: LP infeasible, pruned\n"
            "Node 24: LP infeasible, pruned\n"
            "Node 25: LP infeasible, pruned\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 25\n"
            "Nodes pruned: 12\n"
            "Solution Status: Optimal\n"
            "Objective Value: 0\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 25\n"
            "Variable Values:\n"
            " - Variable 0: 1\n"
            " - Variable 1: 1\n"
            " - Variable 2: 1\n"
            " - Variable 3: 1\n"
            " - Variable 4: 1\n"
            " - Variable 5: 1\n"
            " - Variable 6: 1\n"
            " - Variable 7: 1\n"
            " - Variable 8: 1\n"
            " - Variable 9: 1\n"
            " - Variable 10: 1\n"
            " - Variable 11: 1\n");
}

// Collects each line of text that begins with prefix. rfind from position 0 can only match at the
// start of the line, and getline has already stripped the newline.
std::vector<std::string> LinesStartingWith(const std::string& text,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

// best is still -inf at both progress lines because the only solution comes at node 25. The find
// calls check that each progress line is directly followed by its node's own line. No timing text
// is compared, so a single run is enough.
TEST(SearchReportTest, ProgressBeforeAnySolutionShowsMinusInfinityUnderMaximize) {
  // Under MAXIMIZE the chain starts at 0.5 and the solution comes last.
  const std::string report = SolveVerbose(ChainProblem(MAX)).report;
  EXPECT_EQ(LinesStartingWith(report, "Processed "),
            (std::vector<std::string>{"Processed 10 nodes, best: -inf",
                                      "Processed 20 nodes, best: -inf"}));
  EXPECT_NE(report.find("Processed 10 nodes, best: -inf\nNode 10: "), std::string::npos);
  EXPECT_NE(report.find("Processed 20 nodes, best: -inf\nNode 20: "), std::string::npos);
  EXPECT_NE(report.find("Node 25: New integer solution found!"), std::string::npos);
}

// With no variables the root point is empty and counts as integral, so one node gives an Optimal
// solution of 0, printed as [].
TEST(SearchReportTest, ProblemWithoutVariables) {
  EXPECT_EQ(FastReport(Problem("nothing", MAX)),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: nothing\n"
            "Objective Type: Maximize\n"
            "Number of Variables: 0\n"
            "Number of Constraints: 0\n"
            " - Continuous Variables: 0\n"
            " - Integer Variables: 0\n"
            " - Binary Variables: 0\n"
            "Node 1 at depth 0: LP obj = 0\n"
            "Node 1: New integer solution found! Objective: 0 []\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 1\n"
            "Nodes pruned: 0\n"
            "Solution Status: Optimal\n"
            "Objective Value: 0\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 1\n"
            "Variable Values:\n");
}

// Each variable is fixed at its value with no cost, so the root is the solution. The bracketed
// list prints all six values, but the summary keeps only values whose magnitude exceeds 1e-6: 1e-6
// itself and ±5e-7 are dropped, while -2 and 1.1e-6 stay.
TEST(SearchReportTest, SummaryListsOnlyValuesAboveOneMillionth) {
  Problem problem("tiny", MIN);
  for (const double value : {0.0, 5e-7, -5e-7, -2.0, 1e-6, 1.1e-6}) {
    AddVar(problem, CONT, value, value, 0.0);
  }
  EXPECT_EQ(FastReport(problem),
            "\n"
            "------- Branch & Bound Solver -------\n"
            "Problem Name: tiny\n"
            "Objective Type: Minimize\n"
            "Number of Variables: 6\n"
            "Number of Constraints: 0\n"
            " - Continuous Variables: 6\n"
            " - Integer Variables: 0\n"
            " - Binary Variables: 0\n"
            "Node 1 at depth 0: LP obj = 0\n"
            "Node 1: New integer solution found! Objective: 0 "
            "[0, 5e-07, -5e-07, -2, 1e-06, 1.1e-06]\n"
            "\n"
            "------- Branch & Bound Complete -------\n"
            "Nodes processed: 1\n"
            "Nodes pruned: 0\n"
            "Solution Status: Optimal\n"
            "Objective Value: 0\n"
            "Solve Time: 0 seconds\n"
            "Iterations: 1\n"
            "Variable Values:\n"
            " - Variable 3: -2\n"
            " - Variable 5: 1.1e-06\n");
}

// max_iterations = 1 lets only the root run. Its start point (1, 2) is 7 short of 10, and the
// repair adds 3.5 to each, giving (4.5, 5.5) and an objective of 4.5 + 2*5.5 = 15.5. Since a
// solution exists when the limit is reached, the status reads Iteration Limit Reached.
TEST(SearchReportTest, NodeLimitWithASolutionReadsIterationLimitReached) {
  Problem problem("lp", MIN);
  AddVar(problem, CONT, 1, 5, 1.0);
  AddVar(problem, CONT, 2, 8, 2.0);
  AddCon(problem, ConstraintType::GREATER_EQUAL, 10.0, {{0, 1.0}, {1, 1.0}});
  const std::string report = FastReport(problem, 1);
  const std::string tail =
      "Node 1 at depth 0: LP obj = 15.5\n"
      "Node 1: New integer solution found! Objective: 15.5 [4.5, 5.5]\n"
      "\n"
      "------- Branch & Bound Complete -------\n"
      "Nodes processed: 1\n"
      "Nodes pruned: 0\n"
      "Solution Status: Iteration Limit Reached\n"
      "Objective Value: 15.5\n"
      "Solve Time: 0 seconds\n"
      "Iterations: 1\n"
      "Variable Values:\n"
      " - Variable 0: 4.5\n"
      " - Variable 1: 5.5\n";
  // Only the tail is compared. The size check ends the test before substr could be given a
  // wrapped-around start position.
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(SearchReportTest, EmptyNameLeavesTheLabelAlone) {
  // The label is still printed and is followed straight by its newline.
  const std::string report = SolveVerbose(Problem("", MIN)).report;
  EXPECT_NE(report.find("\nProblem Name: \nObjective Type: Minimize\n"),
            std::string::npos);
}

// The crossed variable rules out any incumbent, so the summary shows the no-solution objective.
// That value is -inf, as under MAXIMIZE, while the header names the sense Minimize.
TEST(SearchReportTest, SenseOtherThanMaximizeReadsMinimizeButSearchesAsMaximize) {
  Problem problem("odd", static_cast<ObjectiveType>(2));
  AddVar(problem, CONT, 1, 0, 1.0);  // crossed: no solution
  const std::string report = SolveVerbose(problem).report;
  EXPECT_NE(report.find("\nObjective Type: Minimize\n"), std::string::npos);
  EXPECT_NE(report.find("\nObjective Value: -inf\n"), std::string::npos);
}

// Turning verbosity on and then off again must leave the solver silent across two solves, one that
// finds a solution and one that does not.
TEST(SearchReportTest, QuietSolverWritesNothing) {
  BranchBoundSolver solver;
  solver.set_verbose(true);
  solver.set_verbose(false);
  CoutCapture capture;
  solver.solve(ChainProblem(MIN));
  solver.solve(NarrowProblem());
  EXPECT_EQ(capture.str(), "");
}

// Every SearchReport method is called once on a report built with false as its second argument;
// none of them may write to out.
TEST(SearchReportTest, DisabledReportWritesNothing) {
  std::ostringstream out;
  const SearchReport report(out, false);
  Problem problem("p", MIN);
  report.header(problem);
  report.progress(10, 1.0);
  report.infeasible(1);
  report.node(1, 0, 1.0);
  report.pruned(1, 1.0, 1.0);
  report.incumbent(1, 1.0, {1.0});
  report.branching(1, 0, 0.5);
  report.children(1, 1, 1);
  report.summary(Solution(1), 1, 0);
  EXPECT_EQ(out.str(), "");
}

TEST(SearchReportTest, LeavesTheStreamFormatAsItFoundIt) {
  CoutFormatGuard guard;
  // These are read after the guard is made, so they are the format this test starts with. width
  // must be 0 afterwards, since a leftover width would pad the next thing written.
  const std::ios::fmtflags flags = std::cout.flags();
  const std::streamsize precision = std::cout.precision();
  const char fill = std::cout.fill();
  SolveVerbose(ThreeNodeProblem());
  EXPECT_EQ(std::cout.flags(), flags);
  EXPECT_EQ(std::cout.precision(), precision);
  EXPECT_EQ(std::cout.fill(), fill);
  EXPECT_EQ(std::cout.width(), 0);
}

// fixed with precision 2 applies to every double in the report, Solve Time included, while counts
// such as Nodes processed stay plain integers. The last two checks show the report does not reset
// the format it was given.
TEST(SearchReportTest, NumbersFollowTheFormatTheStreamWasGiven) {
  CoutFormatGuard guard;
  std::cout << std::fixed << std::setprecision(2);
  const std::string report = FastReport(ThreeNodeProblem());
  EXPECT_NE(report.find("\nNode 1 at depth 0: LP obj = 2.50\n"), std::string::npos);
  EXPECT_NE(report.find("\nNode 1: Branching on x0 = 2.50\n"), std::string::npos);
  EXPECT_NE(report.find("\nNode 3: New integer solution found! Objective: 3.00 [3.00]\n"),
            std::string::npos);
  EXPECT_NE(report.find("\nNodes processed: 3\n"), std::string::npos);
  EXPECT_NE(report.find("\nObjective Value: 3.00\nSolve Time: 0.00 seconds\n"),
            std::string::npos);
  EXPECT_NE(report.find("\n - Variable 0: 3.00\n"), std::string::npos);
  EXPECT_TRUE(std::cout.flags() & std::ios::fixed);
  EXPECT_EQ(std::cout.precision(), 2);
}

TEST(SearchReportTest, OnlyTheMarkedLinesFlush) {
  // The report of ThreeNodeProblem, line by line, with whether the line
  // ends with a flush.
  const std::vector<std::pair<std::string, bool>> lines = {
      {"\n------- Branch & Bound Solver -------\n", true},
      {"Problem Name: three\n", false},
      {"Objective Type: Minimize\n", false},
      {"Number of Variables: 1\n", false},
      {"Number of Constraints: 1\n", false},
      {" - Continuous Variables: 0\n", false},
      {" - Integer Variables: 1\n", false},
      {" - Binary Variables: 0\n", false},
      {"Node 1 at depth 0: LP obj = 2.5\n", true},
      {"Node 1: Branching on x0 = 2.5\n", true},
      {"Node 1: Created 2 children (depths 1, 1)\n", true},
      {"Node 2: LP infeasible, pruned\n", true},
      {"Node 3 at depth 1: LP obj = 3\n", true},
      {"Node 3: New integer solution found! Objective: 3 [3]\n", true},
      {"\n------- Branch & Bound Complete -------\n", true},
      {"Nodes processed: 3\n", true},
      {"Nodes pruned: 1\n", true},
      {"Solution Status: Optimal\n", false},
  };
  // Each flush is expected at the length of the text up to the end of its line, which is the form
  // buffer.flushes() returns.
  std::string expected_text;
  std::vector<std::size_t> expected_flushes;
  for (const auto& [line, flushes] : lines) {
    expected_text += line;
    if (flushes) expected_flushes.push_back(expected_text.size());
  }

  FlushRecordingBuf buffer;
  {
    // The inner scope destroys the solver and the capture before the buffer is read.
    BranchBoundSolver solver;
    solver.set_verbose(true);
    CoutCapture capture(&buffer);
    solver.solve(ThreeNodeProblem());
  }
  const std::string text = buffer.str();
  // Only the text up to the status line is compared exactly; the status line ends without a flush,
  // and the lines after it are only checked for presence.
  ASSERT_EQ(text.substr(0, expected_text.size()), expected_text);
  EXPECT_EQ(buffer.flushes(), expected_flushes);
  EXPECT_NE(text.find("\nSolve Time: "), std::string::npos);  // written, not flushed
}

}  // namespace
}  // namespace Quendrake
