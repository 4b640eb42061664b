// Guards for the module's seven classes against what plain pybind11 allows
// on them: instances that own no library object reaching a method, the
// interpreter's fallback pickling calling pybind11's shared instance base
// type, and classes changed or freed while the module still uses them.
//
// The casters below must be seen before any binding of the seven types.

#pragma once

#include <pybind11/pybind11.h>

#include "solver/branch_bound_solver.h"
#include "solver/constraint.h"
#include "solver/problem.h"
#include "solver/solution.h"
#include "solver/variable.h"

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

namespace quendrake_python {

/// Gives a class its own allocation slot, pybind11's own function, instead of
/// inheriting it from pybind11's instance base type, which every pybind11
/// module built with the same internals shares and so is left as it is. With
/// a slot of its own the class gets its own `__new__`, where the
/// interpreter's fallback pickling (protocols 0 and 1) stops: it raises
/// "cannot pickle '<class>' object" instead of calling the base type on the
/// object, which pybind11 answers by ending the process.
inline pybind11::custom_type_setup own_allocation_slot() {
  return pybind11::custom_type_setup([](PyHeapTypeObject* heap_type) {
    heap_type->ht_type.tp_new = &pybind11::detail::pybind11_object_new;
  });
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
  auto* const type =
      reinterpret_cast<PyTypeObject*>(pybind11::type::of<T>().release().ptr());
  type->tp_flags |= Py_TPFLAGS_IMMUTABLETYPE;
  PyType_Modified(type);
}

}  // namespace quendrake_python
