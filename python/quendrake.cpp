// The Python module `quendrake`: registers the library's enumerations and
// classes with pybind11, which does the conversions and error translation.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

namespace PYBIND11_NAMESPACE {
namespace detail {

// pybind11 gives a method the storage of an instance that never ran
// `__init__` (made by `__new__` alone, or whose `__init__` raised), allocated
// lazily and never constructed. The casters of the module's seven types
// refuse such an instance before pybind11's own caster sees it.

/// Whether `src` is an instance of the class registered as `registered` that
/// owns no library object.
inline bool owns_no_object(handle src, const type_info* registered) {
  if (!src || registered == nullptr || !PyObject_TypeCheck(src.ptr(), registered->type)) {
    return false;
  }
  const value_and_holder v_h =
      reinterpret_cast<instance*>(src.ptr())->get_value_and_holder(registered, false);
  return v_h.inst == nullptr || !v_h.holder_constructed();
}

/// Refuses an instance that owns no library object. A Problem or a Solver is
/// refused as None is, with pybind11's message for a call that matches no
/// signature. That message shows the repr of every argument, and the repr of a
/// Solution or of an enumeration instance runs through this same caster:
/// refused in turn, it would recurse until the C stack overflows. Those raise
/// a TypeError of their own instead.
template <typename T, bool kReprIsRefusedToo>
class constructed_only_caster : public type_caster_base<T> {
 public:
  bool load(handle src, bool convert) {
    if (owns_no_object(src, this->typeinfo)) {
      if constexpr (kReprIsRefusedToo) {
        throw type_error(get_fully_qualified_tp_name(Py_TYPE(src.ptr())) +
                         " object owns no library object (made by __new__ alone, "
                         "or its __init__ failed)");
      }
      return false;
    }
    return type_caster_base<T>::load(src, convert);
  }
};

// The enumerations are registered with `enum_`, whose instances pybind11's
// enumeration caster hands to this same base caster.
template <>
class type_caster<Quendrake::VariableType>
    : public constructed_only_caster<Quendrake::VariableType, true> {};
template <>
class type_caster<Quendrake::ObjectiveType>
    : public constructed_only_caster<Quendrake::ObjectiveType, true> {};
template <>
class type_caster<Quendrake::ConstraintType>
    : public constructed_only_caster<Quendrake::ConstraintType, true> {};
template <>
class type_caster<Quendrake::Solution::Status>
    : public constructed_only_caster<Quendrake::Solution::Status, true> {};
template <>
class type_caster<Quendrake::Solution>
    : public constructed_only_caster<Quendrake::Solution, true> {};
template <>
class type_caster<Quendrake::Problem>
    : public constructed_only_caster<Quendrake::Problem, false> {};
template <>
class type_caster<Quendrake::BranchBoundSolver>
    : public constructed_only_caster<Quendrake::BranchBoundSolver, false> {};

}  // namespace detail
}  // namespace PYBIND11_NAMESPACE

namespace py = pybind11;

namespace {

/// The allocation slot of pybind11's instance base type. pybind11's own throws
/// a C++ exception, which ends the process at the C boundary, for a type with
/// no registered class: the base itself, a Python subclass of it, and what
/// copyreg calls under pickle protocols 0 and 1, the base applied to the
/// object being pickled. This one raises TypeError instead, in copyreg's case
/// with the text that the later protocols give.
PyObject* new_instance(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  try {
    if (py::detail::all_type_info(type).empty()) {
      PyObject* const only =
          PyTuple_GET_SIZE(args) == 1 ? PyTuple_GET_ITEM(args, 0) : nullptr;
      if (only != nullptr && PyObject_TypeCheck(only, type)) {
        PyErr_Format(PyExc_TypeError, "cannot pickle '%.200s' object",
                     Py_TYPE(only)->tp_name);
      } else {
        PyErr_Format(PyExc_TypeError, "cannot create '%.200s' instances", type->tp_name);
      }
      return nullptr;
    }
    return py::detail::pybind11_object_new(type, args, kwargs);
  } catch (...) {
    py::detail::try_translate_exceptions();
    return nullptr;
  }
}

/// Makes the class registered for T immutable, as the interpreter's own
/// extension types are, and keeps it for the life of the interpreter. A
/// mutable one lets `__class__` be assigned between two of the module's
/// classes, which share a layout, so that a method runs on the wrong library
/// type; and deleting `value` of an enumeration makes pybind11 free a name it
/// never allocated. The reference taken here is never released: a method kept
/// after its class was deleted would check `self` against a freed type.
template <typename T>
void seal_class() {
  auto* const type = reinterpret_cast<PyTypeObject*>(py::type::of<T>().release().ptr());
  type->tp_flags |= Py_TPFLAGS_IMMUTABLETYPE;
  PyType_Modified(type);
}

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

  // Before the classes, so that they and their Python subclasses inherit it;
  // CPython refuses `X.__new__(X)` where X's slot differs from its base's.
  auto* const instance_base =
      reinterpret_cast<PyTypeObject*>(py::detail::get_internals().instance_base);
  instance_base->tp_new = &new_instance;
  PyType_Modified(instance_base);

  py::enum_<VariableType>(m, "VariableType")
      .value("CONTINUOUS", VariableType::CONTINUOUS)
      .value("INTEGER", VariableType::INTEGER)
      .value("BINARY", VariableType::BINARY)
      .export_values();

  py::enum_<ObjectiveType>(m, "ObjectiveType")
      .value("MAXIMIZE", ObjectiveType::MAXIMIZE)
      .value("MINIMIZE", ObjectiveType::MINIMIZE)
      .export_values();

  py::enum_<ConstraintType>(m, "ConstraintType")
      .value("LESS_EQUAL", ConstraintType::LESS_EQUAL)
      .value("GREATER_EQUAL", ConstraintType::GREATER_EQUAL)
      .value("EQUAL", ConstraintType::EQUAL)
      .export_values();

  py::enum_<Solution::Status>(m, "SolutionStatus")
      .value("OPTIMAL", Solution::Status::OPTIMAL)
      .value("INFEASIBLE", Solution::Status::INFEASIBLE)
      .export_values();

  py::class_<Solution>(m, "Solution")
      .def("get_status", &solution_status)
      .def("get_objective_value", &solution_objective_value)
      .def("get_values", &solution_values,
           "Returns the solution values as a list of floats.")
      .def("__repr__", &solution_repr);

  py::class_<Problem>(m, "Problem")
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
  py::class_<BranchBoundSolver>(m, "Solver")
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
