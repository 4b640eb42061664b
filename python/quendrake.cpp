// The Python module `quendrake`: registers the library's enumerations and
// classes with pybind11, which does the conversions and error translation.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "class_guards.h"
#include "solver/branch_bound_solver.h"
#include "solver/constraint.h"
#include "solver/problem.h"
#include "solver/solution.h"
#include "solver/variable.h"

// Functions new in CPython 3.13 that pybind11 calls. As weak references they
// let an interpreter of another version load the file, so that
// PyInit_quendrake refuses it with its version message instead of the loader
// failing on a missing symbol; the refusal comes before any of them is used.
#pragma weak PyDict_GetItemStringRef
#pragma weak PyObject_ClearManagedDict
#pragma weak PyObject_VisitManagedDict
#pragma weak PyThreadState_GetUnchecked

namespace py = pybind11;

namespace {

using Quendrake::Problem;
using Quendrake::Solution;

/// "<quendrake.Solution objective=...>", the objective in "%f" notation.
std::string solution_repr(const Solution& solution) {
  constexpr const char* kFormat = "<quendrake.Solution objective=%f>";
  const double objective = solution.get_objective_value();
  const int length = std::snprintf(nullptr, 0, kFormat, objective);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), kFormat, objective);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

/// Replaces both bounds of a variable; an index that names no variable is
/// ignored.
void set_variable_bounds(Problem& problem, std::int32_t var_index, double lower,
                         double upper) {
  if (var_index < 0 || static_cast<std::size_t>(var_index) >= problem.variables.size()) {
    return;
  }
  auto& variable = problem.variables[static_cast<std::size_t>(var_index)];
  variable.lower = lower;
  variable.upper = upper;
}

/// Stores one coefficient in a constraint's row; an index that names no
/// constraint is ignored. The variable index is a key only and is not checked.
void add_constraint_coefficient(Problem& problem, std::int32_t constraint_index,
                                std::int32_t var_index, double coeff) {
  if (constraint_index < 0 ||
      static_cast<std::size_t>(constraint_index) >= problem.constraints.size()) {
    return;
  }
  problem.constraints[static_cast<std::size_t>(constraint_index)]
      .coefficients.insert_or_assign(var_index, coeff);
}

// The Solution methods take the record by reference: a `self` of None then
// fails to convert instead of reaching the library as a null pointer.
Solution::Status solution_status(const Solution& solution) {
  return solution.get_status();
}

double solution_objective_value(const Solution& solution) {
  return solution.get_objective_value();
}

const std::vector<double>& solution_values(const Solution& solution) {
  return solution.get_values();
}

}  // namespace

PYBIND11_MODULE(quendrake, m, py::multiple_interpreters::not_supported()) {
  using Quendrake::BranchBoundSolver;
  using Quendrake::ConstraintType;
  using Quendrake::ObjectiveType;
  using Quendrake::VariableType;

  m.doc() = "Python bindings for the Quendrake C++ library";
  using quendrake_python::own_allocation_slot;
  using quendrake_python::seal_class;

  py::enum_<VariableType>(m, "VariableType", own_allocation_slot())
      .value("CONTINUOUS", VariableType::CONTINUOUS)
      .value("INTEGER", VariableType::INTEGER)
      .value("BINARY", VariableType::BINARY)
      .export_values();

  py::enum_<ObjectiveType>(m, "ObjectiveType", own_allocation_slot())
      .value("MAXIMIZE", ObjectiveType::MAXIMIZE)
      .value("MINIMIZE", ObjectiveType::MINIMIZE)
      .export_values();

  py::enum_<ConstraintType>(m, "ConstraintType", own_allocation_slot())
      .value("LESS_EQUAL", ConstraintType::LESS_EQUAL)
      .value("GREATER_EQUAL", ConstraintType::GREATER_EQUAL)
      .value("EQUAL", ConstraintType::EQUAL)
      .export_values();

  py::enum_<Solution::Status>(m, "SolutionStatus", own_allocation_slot())
      .value("OPTIMAL", Solution::Status::OPTIMAL)
      .value("INFEASIBLE", Solution::Status::INFEASIBLE)
      .export_values();

  py::class_<Solution>(m, "Solution", own_allocation_slot())
      .def("get_status", &solution_status)
      .def("get_objective_value", &solution_objective_value)
      .def("get_values", &solution_values,
           "Returns the solution values as a list of floats.")
      .def("__repr__", &solution_repr);

  py::class_<Problem>(m, "Problem", own_allocation_slot())
      .def(py::init<const std::string&, ObjectiveType>(), py::arg("name"),
           py::arg("objective_type"))
      .def("add_variable", &Problem::add_variable, py::arg("name"),
           py::arg("type") = VariableType::CONTINUOUS)
      .def("set_objective_coefficient", &Problem::set_objective_coefficient,
           py::arg("var_index"), py::arg("coeff"))
      .def("add_constraint", &Problem::add_constraint, py::arg("name"), py::arg("type"),
           py::arg("rhs"))
      .def("add_constraint_coefficient", &add_constraint_coefficient,
           py::arg("constraint_index"), py::arg("var_index"), py::arg("coeff"))
      .def("set_variable_bounds", &set_variable_bounds, py::arg("var_index"),
           py::arg("lower"), py::arg("upper"));

  // Both methods are virtual: calls through the member pointers dispatch to
  // the object's own implementation.
  py::class_<BranchBoundSolver>(m, "Solver", own_allocation_slot())
      .def(py::init<>())
      .def("set_verbose", &BranchBoundSolver::set_verbose, py::arg("verbose"))
      .def("solve", &BranchBoundSolver::solve, py::arg("problem"),
           "Solves the given optimization problem.");

  seal_class<VariableType>();
  seal_class<ObjectiveType>();
  seal_class<ConstraintType>();
  seal_class<Solution::Status>();
  seal_class<Solution>();
  seal_class<Problem>();
  seal_class<BranchBoundSolver>();
}
