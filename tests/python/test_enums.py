"""The four enumerations as Python sees them."""

import copy
import operator
import pickle

import pytest

import quendrake as q
from quendrake import ConstraintType, ObjectiveType, SolutionStatus, VariableType

ENUMERATIONS = [
    (VariableType, [("CONTINUOUS", 0), ("INTEGER", 1), ("BINARY", 2)]),
    (ObjectiveType, [("MAXIMIZE", 0), ("MINIMIZE", 1)]),
    (ConstraintType, [("LESS_EQUAL", 0), ("GREATER_EQUAL", 1), ("EQUAL", 2)]),
    (SolutionStatus, [("OPTIMAL", 2), ("INFEASIBLE", 1)]),
]
ENUM_IDS = [e.__name__ for e, _ in ENUMERATIONS]


@pytest.mark.parametrize("enum, members", ENUMERATIONS, ids=ENUM_IDS)
def test_members_in_order_of_addition(enum, members):
    assert [(name, member.value) for name, member in enum.__members__.items()] == members
    # Each member table entry is (member, docstring) and no member has one.
    entries = getattr(enum, "__entries")
    assert list(entries) == [name for name, _ in members]
    assert all(doc is None for _, doc in entries.values())
    assert all(entries[name][0] is getattr(enum, name) for name, _ in members)


@pytest.mark.parametrize("enum, members", ENUMERATIONS, ids=ENUM_IDS)
def test_members_are_exported_as_the_same_objects(enum, members):
    for name, _ in members:
        assert getattr(q, name) is getattr(enum, name)


@pytest.mark.parametrize("enum, members", ENUMERATIONS, ids=ENUM_IDS)
def test_class_names_and_docstring(enum, members):
    assert enum.__module__ == "quendrake"
    assert enum.__qualname__ == enum.__name__
    assert enum.__doc__ == "Members:" + "".join(f"\n\n  {name}" for name, _ in members)


@pytest.mark.parametrize("enum, members", ENUMERATIONS, ids=ENUM_IDS)
def test_repr_str_int_and_hash(enum, members):
    for name, value in members:
        member = getattr(enum, name)
        assert repr(member) == f"<{enum.__name__}.{name}: {value}>"
        assert str(member) == f"{enum.__name__}.{name}"
        assert member.name == name
        assert int(member) == member.value == operator.index(member) == value
        assert hash(member) == value


def test_members_dict_is_new_each_time():
    first = SolutionStatus.__members__
    first.clear()
    assert list(SolutionStatus.__members__) == ["OPTIMAL", "INFEASIBLE"]


@pytest.mark.parametrize(
    "name", ["FEASIBLE", "UNBOUNDED", "ITERATION_LIMIT", "TIME_LIMIT", "UNKNOWN"]
)
def test_unregistered_statuses_have_no_member_or_module_attribute(name):
    assert not hasattr(SolutionStatus, name)
    assert not hasattr(q, name)


@pytest.mark.parametrize(
    "left, right, equal",
    [
        (VariableType.INTEGER, VariableType.INTEGER, True),
        (VariableType(1), VariableType.INTEGER, True),
        (VariableType.INTEGER, VariableType.BINARY, False),
        # Strict: another enumeration or an int never compares equal.
        (VariableType.CONTINUOUS, ObjectiveType.MAXIMIZE, False),
        (VariableType.INTEGER, 1, False),
        (SolutionStatus.OPTIMAL, 2, False),
        (ConstraintType.LESS_EQUAL, None, False),
        (ConstraintType.LESS_EQUAL, 0.0, False),
    ],
)
def test_comparison_is_strict(left, right, equal):
    assert (left == right) is equal
    assert (left != right) is not equal
    assert (right == left) is equal


def test_value_constructed_instance_is_equal_but_not_the_member():
    made = VariableType(1)
    assert made is not VariableType.INTEGER
    assert made == VariableType.INTEGER
    assert len({made, VariableType.INTEGER}) == 1
    assert VariableType(value=2) == VariableType.BINARY


def test_value_without_member_reads_as_question_marks():
    seven = VariableType(7)
    assert seven.value == 7
    assert seven.name == "???"
    assert repr(seven) == "<VariableType.???: 7>"
    assert str(seven) == "VariableType.???"
    assert seven not in VariableType.__members__.values()


@pytest.mark.parametrize(
    "argument, expected",
    [
        (ObjectiveType.MINIMIZE, VariableType.INTEGER),  # its integer value 1
        (True, VariableType.INTEGER),
        (-(2**31), None),
        (2**31 - 1, None),
    ],
)
def test_construction_from_integer_values(argument, expected):
    made = VariableType(argument)
    assert made.value == int(argument)
    if expected is not None:
        assert made == expected


@pytest.mark.parametrize("argument", [2.0, 2**31, -(2**31) - 1, "1", None, b"\x01"])
def test_construction_refuses_non_integers_and_out_of_range(argument):
    with pytest.raises(TypeError):
        VariableType(argument)


@pytest.mark.parametrize(
    "operation",
    [
        lambda: VariableType.BINARY < VariableType.INTEGER,
        lambda: VariableType.BINARY >= VariableType.INTEGER,
        lambda: sorted([VariableType.BINARY, VariableType.INTEGER]),
        lambda: VariableType.BINARY + 1,
        lambda: VariableType.BINARY - VariableType.INTEGER,
        lambda: VariableType.BINARY | VariableType.INTEGER,
        lambda: VariableType.BINARY & 1,
        lambda: ~VariableType.BINARY,
        lambda: -VariableType.BINARY,
    ],
    ids=["lt", "ge", "sorted", "add", "sub", "or", "and", "invert", "neg"],
)
def test_no_ordering_or_arithmetic(operation):
    with pytest.raises(TypeError):
        operation()


def test_integer_value_supports_arithmetic():
    assert int(VariableType.BINARY) + 1 == 3
    assert [10, 11, 12][VariableType.BINARY] == 12


@pytest.mark.parametrize(
    "member", [ObjectiveType.MAXIMIZE, VariableType.CONTINUOUS, VariableType(0)]
)
def test_every_instance_is_true(member):
    assert bool(member) is True


def test_value_is_read_only():
    with pytest.raises(AttributeError):
        VariableType.INTEGER.value = 2
    assert VariableType.INTEGER.value == 1


@pytest.mark.parametrize(
    "duplicate",
    [lambda x: pickle.loads(pickle.dumps(x)), copy.copy, copy.deepcopy],
    ids=["pickle", "copy", "deepcopy"],
)
def test_pickle_and_copy_give_equal_new_instances(duplicate):
    restored = duplicate(ConstraintType.EQUAL)
    assert type(restored) is ConstraintType
    assert restored == ConstraintType.EQUAL
    assert restored.name == "EQUAL"


def test_getstate_and_setstate_use_the_integer_value():
    assert ConstraintType.EQUAL.__getstate__() == 2
    made = ConstraintType.__new__(ConstraintType)
    ConstraintType.__setstate__(made, 1)
    assert made == ConstraintType.GREATER_EQUAL
