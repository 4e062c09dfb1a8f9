"""The value classes: the results of the C++ tests, operators, indexing and
the Python forms of the C++ members."""

import copyreg
import enum
import fractions
import math
import os
import re

import numpy as np
import pytest

import corvel
from corvel import (CoordSys, Matrix3, Point2, Point3, Point4, Vector2,
                    Vector3, VectorMathBadIndex)
from support import (HALF_PI, QUARTER_TURN_COSINE, QUARTER_TURN_Z,
                     io_reference, outcome_alone, same_bits, systems)


# --- Results shared with the C++ tests -------------------------------------

def test_quarter_turn_keeps_the_cosine_as_computed():
    yaw = Matrix3(0.0, 0.0, HALF_PI)
    c = QUARTER_TURN_COSINE
    assert same_bits(yaw.asArray().ravel(), [c, -1, 0, 1, c, 0, -0.0, 0, 1])
    assert repr(Vector3(1, 0, 0) * yaw) == "Vector3(6.123233995736766e-17, 1, 0)"


def test_one_to_nine_is_rebuilt_as_a_yaw_of_atan2_4_1():
    m = Matrix3(range(1, 10))
    expected = [0.2425356250, -0.9701425001, 0, 0.9701425001, 0.2425356250, 0, 0, 0, 1]
    assert np.allclose(m.asArray().ravel(), expected, rtol=0, atol=5e-11)
    roll, pitch, yaw = m.askRollPitchYaw()
    assert (roll, pitch) == (0.0, 0.0)
    assert yaw == pytest.approx(math.atan2(4, 1), abs=1e-12)


@pytest.mark.parametrize("source, target, p, expected", [
    ("a", "b", (1, 0, 0), (-2, 2, 3)),
    ("b", "a", (-2, 2, 3), (1, 0, 0)),
    ("a", "world", (1, 0, 0), (2, 2, 3)),
    ("c", "world", (1, 5, -1), (6, 1, 2)),
    ("world", "c", (6, 1, 2), (1, 5, -1)),
])
def test_points_map_exactly_through_absolute_coordinates(source, target, p, expected):
    s = systems()
    assert same_bits(s[source].map(Point3(*p), s[target]).asArray(), expected)


def test_vectors_map_without_the_origins():
    s = systems()
    assert same_bits(s["a"].map(Vector3(1, 0, 0), s["b"]).asArray(), [0, 1, 0])


# --- Operators --------------------------------------------------------------

def test_operators_give_the_types_and_values_of_cpp():
    v, w = Vector3(1, 2, 3), Vector3(4, 5, 6)
    p, q = Point3(1, 2, 3), Point3(0.5, 0, -1)
    m = Matrix3(QUARTER_TURN_Z)
    cases = [
        (v + w, Vector3, (5, 7, 9)),
        (v - w, Vector3, (-3, -3, -3)),
        (-v, Vector3, (-1, -2, -3)),
        (v * 2, Vector3, (2, 4, 6)),
        (2 * v, Vector3, (2, 4, 6)),
        (np.float64(2) * v, Vector3, (2, 4, 6)),
        (v / 4, Vector3, (0.25, 0.5, 0.75)),
        (v * m, Vector3, (-2, 1, 3)),
        (v + p, Point3, (2, 4, 6)),
        (p + v, Point3, (2, 4, 6)),
        (p - v, Point3, (0, 0, 0)),
        (p - q, Vector3, (0.5, 2, 4)),
        (p * 2, Point3, (2, 4, 6)),
        (2 * p, Point3, (2, 4, 6)),
        (p / 2, Point3, (0.5, 1, 1.5)),
        (p * m, Point3, (-2, 1, 3)),
        (Vector2(1, 2) + Point2(3, 4), Point2, (4, 6)),
        (Point2(3, 4) - Point2(1, 1), Vector2, (2, 3)),
        (-Vector2(1, -2), Vector2, (-1, 2)),
        (3 * Point2(1, 2), Point2, (3, 6)),
    ]
    for result, kind, expected in cases:
        assert type(result) is kind
        assert same_bits(result.asArray(), expected), (result, expected)
    assert same_bits((m * m).asArray().ravel(), [-1, 0, 0, 0, -1, 0, 0, 0, 1])


def test_negation_flips_the_sign_of_zero():
    assert repr(-Vector3()) == "Vector3(-0, -0, -0)"


@pytest.mark.parametrize("expression", [
    lambda: Point3() + Point3(),
    lambda: -Point3(),
    lambda: Vector3() - Point3(),
    lambda: Matrix3() * Vector3(),
    lambda: Matrix3() * Point3(),
    lambda: Vector3() * Vector3(),
    lambda: Vector2() * Matrix3(),
    lambda: Vector3() + Vector2(),
    lambda: Point4() + Point4(),
    lambda: Matrix3() + Matrix3(),
    lambda: CoordSys() * 2,
    lambda: 2 / Vector3(),
    lambda: Vector3() + 1,
    lambda: Vector3() * np.ones(3),
])
def test_expressions_cpp_forbids_raise_type_error(expression):
    with pytest.raises(TypeError):
        expression()


def test_in_place_operators_change_the_object_itself():
    v = Vector3(1, 2, 3)
    alias = v
    v += Vector3(1, 1, 1)
    v *= Matrix3(QUARTER_TURN_Z)
    v /= 2
    assert v is alias
    assert same_bits(v.asArray(), [-1.5, 1, 2])
    p = Point2(1, 1)
    alias = p
    p -= Vector2(1, 0)
    p *= 4
    assert p is alias and same_bits(p.asArray(), [0, 4])
    m = Matrix3(QUARTER_TURN_Z)
    alias = m
    m *= m
    assert m is alias and same_bits(m.asArray().ravel(), [-1, 0, 0, 0, -1, 0, 0, 0, 1])
    with pytest.raises(TypeError):
        p += Point2()


def test_equality_uses_the_default_tolerance():
    assert Vector3(1e-10, 0, 0) == Vector3()
    assert Vector3(2e-10, 0, 0) != Vector3()
    assert Vector3(2e-10, 0, 0).isEqual(Vector3(), 1e-9)
    assert Point4(2, 4, 6, 2) != Point4(1, 2, 3, 1)
    assert CoordSys(Point3(1, 2, 3)) == CoordSys(Point3(1, 2, 3 + 1e-11))
    # A foreign operand compares unequal, as with Python's own types.
    assert Vector3() != Point3()
    assert not Vector3() == (0, 0, 0)
    # Approximate equality has no hash to match it.
    with pytest.raises(TypeError):
        hash(Vector3())


def test_tolerances_default_to_one_e_minus_ten():
    assert corvel.VectorMathDefaultTolerance == 1e-10
    assert Vector3(1e-10, 0, 0).askUnit() == Vector3(1, 0, 0)
    with pytest.raises(corvel.VectorMathZeroVector):
        Vector3(1e-11, 0, 0).askUnit()
    assert Vector3(1e-11, 0, 0).askUnit(1e-12) == Vector3(1, 0, 0)


# --- Indexing, len and iteration --------------------------------------------

@pytest.mark.parametrize("value, components", [
    (Vector2(1, 2), (1, 2)),
    (Point2(1, 2), (1, 2)),
    (Vector3(1, 2, 3), (1, 2, 3)),
    (Point3(1, 2, 3), (1, 2, 3)),
    (Point4(1, 2, 3, 4), (1, 2, 3, 4)),
])
def test_components_by_int_and_by_enumerator(value, components):
    names = [corvel.VectorMathCoordX, corvel.VectorMathCoordY,
             corvel.VectorMathCoordZ, corvel.VectorMathCoordW]
    assert len(value) == len(components)
    assert list(value) == list(components)
    assert tuple(value) == components
    for i, expected in enumerate(components):
        assert value[i] == value[names[i]] == expected
    with pytest.raises(VectorMathBadIndex) as raised:
        value[len(components)]
    assert raised.value.askIndex() == len(components)
    value[names[0]] = 9.5
    value[len(components) - 1] = -1.0
    assert value[0] == 9.5 and value[len(components) - 1] == -1.0


def test_bad_indices_are_handed_back():
    for index in (-1, 7, 2**31, -2**40):
        with pytest.raises(VectorMathBadIndex) as raised:
            Vector3()[index]
        assert raised.value.askIndex() == index
    with pytest.raises(VectorMathBadIndex):
        Vector2()[corvel.VectorMathCoordZ]
    with pytest.raises(VectorMathBadIndex):
        Matrix3()[corvel.VectorMathCoordW]
    with pytest.raises(TypeError):
        Vector3()[0.0]
    with pytest.raises(TypeError):
        Vector3()["x"]
    with pytest.raises(TypeError):
        Vector3()[Matrix3.OneVectorY]
    v = Vector3(1, 2, 3)
    with pytest.raises(VectorMathBadIndex):
        v[3] = 0.0
    assert v == Vector3(1, 2, 3)


def test_matrix_rows_and_unpacking():
    m = Matrix3(QUARTER_TURN_Z)
    assert len(m) == 3
    assert isinstance(m[0], Vector3)
    assert m[corvel.VectorMathCoordX] == Vector3(0, -1, 0)
    x_axis, y_axis, z_axis = m
    assert (x_axis, y_axis, z_axis) == (Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1))
    assert m[1][0] == 1.0
    with pytest.raises(TypeError):
        m[0] = Vector3()


def test_a_row_refuses_assignment_and_a_copy_of_it_does_not():
    m = Matrix3(QUARTER_TURN_Z)
    with pytest.raises(TypeError):
        m[1][0] = 5.0
    with pytest.raises(TypeError):
        m[corvel.VectorMathCoordY][corvel.VectorMathCoordX] += 1.0
    assert m == Matrix3(QUARTER_TURN_Z)
    row = Vector3(m[1])
    row[0] = 5.0
    assert row == Vector3(5, 0, 0) and m[1] == Vector3(1, 0, 0)
    assert m[1] + Vector3(1, 1, 1) == Vector3(2, 1, 1)


CLASSES = [Vector3, Point3, Point4, Matrix3, CoordSys, Vector2, Point2, Matrix3.Row, corvel.Quaternion,
           corvel.Version]
VALUE_CLASSES = CLASSES[:-1]
ENUMERATIONS = [corvel.VectorMathCoordType, Matrix3.OneVectorInput, Matrix3.TwoVectorInput, corvel.EulerSequence]


def test_the_lists_above_hold_every_class_the_module_binds():
    bound = set()
    for value in vars(corvel._corvel).values():
        if isinstance(value, type) and not issubclass(value, BaseException):
            bound.add(value)
            bound.update(v for v in vars(value).values() if isinstance(v, type) and v is not type)
    assert bound - {object} == set(CLASSES + ENUMERATIONS)


@pytest.mark.parametrize("cls", CLASSES + ENUMERATIONS, ids=lambda c: c.__qualname__)
def test_new_alone_is_refused(cls):
    with pytest.raises(TypeError, match="__new__"):
        cls.__new__(cls)
    # Through pickle's default path for protocol 2 as well.
    with pytest.raises(TypeError):
        copyreg.__newobj__(cls)


@pytest.mark.parametrize("cls", VALUE_CLASSES + ENUMERATIONS, ids=lambda c: c.__qualname__)
def test_no_route_allocates_without_a_constructor(cls):
    # The __new__ of a base class: pybind11's own, object's, and Vector3's
    # for its subclass Row.
    for base in cls.__mro__[1:]:
        with pytest.raises(TypeError):
            base.__new__(cls)
    with pytest.raises(TypeError, match="not an acceptable base type"):
        type("Subclass", (cls,), {})


# A class of the same layout would read and write the memory of one C++
# class as another's: in an interpreter of its own.
@pytest.mark.parametrize("value, other", [
    ("Matrix3()", "CoordSys"),
    ("Vector3(1, 2, 3)", "Point3"),
    ("Matrix3()[0]", "Vector3"),
    ("Vector3()", "Matrix3.Row"),
    ("VectorMathCoordX", "CoordSys"),
])
def test_an_object_keeps_its_class(value, other):
    program = f"""
    value = {value}
    kept = type(value)
    try:
        value.__class__ = {other}
    finally:
        assert type(value) is kept and value.__class__ is kept
    """
    assert outcome_alone(program) == "TypeError"


# Each of these once ended the interpreter, as pybind11 threw a C++ exception
# through its C frames: run in interpreters of their own. A constructor
# called again on a row, a value made already, changes nothing, as on any
# other value, whatever the overload.
@pytest.mark.parametrize("program, raised", [
    pytest.param("Vector3.__base__()", "TypeError", id="the base of every class"),
    pytest.param("type('Bare', (Vector3.__base__,), {})()", "TypeError", id="a subclass of the base"),
    pytest.param("row = Matrix3()[1]\nVector3.__init__(row)\nassert row == Vector3(0, 1, 0)", None,
                 id="Vector3() on a row"),
    pytest.param("row = Matrix3()[1]\nVector3.__init__(row, 5, 6, 7)\nassert row == Vector3(0, 1, 0)", None,
                 id="Vector3(x, y, z) on a row"),
    pytest.param("row = Matrix3()[1]\nVector3.__init__(row, [5, 6, 7])\nassert row == Vector3(0, 1, 0)", None,
                 id="Vector3(array) on a row"),
    pytest.param("row = Matrix3()[1]\nVector3.__init__(row, row)\nassert row == Vector3(0, 1, 0)", None,
                 id="Vector3(other) on a row"),
])
def test_no_call_ends_the_interpreter(program, raised):
    assert outcome_alone(program) == raised


def test_a_row_is_a_vector3_to_every_member():
    m = Matrix3(0.3, -1.1, 2.5)
    row = m[2]
    assert type(row) is Matrix3.Row and isinstance(row, Vector3)
    assert same_bits(Vector3(row).asArray(), m.asArray()[2])
    assert same_bits(row.cross(m[0]).asArray(), Vector3(row).cross(Vector3(m[0])).asArray())
    assert same_bits((row * m).asArray(), (Vector3(row) * m).asArray())


# --- Constructors, arrays and the Python forms of out-parameters -------------

def test_constructors_take_any_sequence_or_array():
    expected = (1.0, 2.0, 3.0)
    for values in ([1, 2, 3], (1.0, 2.0, 3.0), range(1, 4), np.array([1, 2, 3], np.int32),
                   np.array([1, 2, 3], np.float32), np.array([1.0, 0, 2.0, 0, 3.0, 0])[::2]):
        assert tuple(Vector3(values)) == expected
        assert tuple(Point3(values)) == expected
    assert tuple(Point4([1, 2, 3, 4])) == (1, 2, 3, 4)
    assert tuple(Vector2(np.array([1.5, 2.5]))) == (1.5, 2.5)
    assert Matrix3(np.arange(9.0).reshape(3, 3)) == Matrix3(range(9))
    assert Matrix3(QUARTER_TURN_Z) == Matrix3([QUARTER_TURN_Z[0:3], QUARTER_TURN_Z[3:6], QUARTER_TURN_Z[6:9]])
    assert tuple(Point4(Point3(1, 2, 3), 2)) == (2, 4, 6, 2)


@pytest.mark.parametrize("make, values, error", [
    (Vector3, [1, 2], ValueError),
    (Vector3, [1, 2, 3, 4], ValueError),
    (Vector3, [[1, 2, 3]], ValueError),
    (Vector3, 5.0, ValueError),
    (Point4, [1, 2, 3], ValueError),
    (Matrix3, [1, 2, 3], ValueError),
    (Matrix3, np.zeros((9, 1)), ValueError),
    (Vector3, "abc", TypeError),
    (Vector3, ["1", "2", "3"], TypeError),
    (Vector3, [1, None, 3], TypeError),
    (Vector3, [1j, 2, 3], TypeError),
    (Vector3, [True, False, True], TypeError),
    (Vector3, np.ma.array([1.0, 2, 3], mask=[0, 1, 0]), TypeError),
    (Point3, Vector3(1, 2, 3), TypeError),
    (Vector2, Point2(1, 2), TypeError),
])
def test_constructors_reject_wrong_lengths_and_non_numbers(make, values, error):
    with pytest.raises(error):
        make(values)


def test_as_array_is_a_new_float64_array():
    v = Vector3(1, 2, 3)
    a = v.asArray()
    assert a.dtype == np.float64 and a.shape == (3,)
    a[0] = 99.0
    assert v[0] == 1.0 and v.asArray() is not a
    m = Matrix3(QUARTER_TURN_Z).asArray()
    assert m.dtype == np.float64 and m.shape == (3, 3)
    assert np.array_equal(m, np.reshape(QUARTER_TURN_Z, (3, 3)))
    assert np.array_equal(np.asarray(Point2(1, 2)), [1.0, 2.0])
    assert np.asarray(Point4(), dtype=np.float32).dtype == np.float32


def test_roll_pitch_yaw_as_a_tuple_builds_the_matrix_again():
    m = Matrix3(0.3, -0.7, 2.9)
    angles = m.askRollPitchYaw()
    assert isinstance(angles, tuple) and len(angles) == 3
    assert Matrix3(*angles).isEqual(m, 1e-14)
    # At pitch +90° only roll - yaw is known; yaw is reported as 0.
    assert Matrix3(0.5, HALF_PI, 0.2).askRollPitchYaw()[2] == 0.0


def test_components_as_a_tuple():
    found, s, t = Vector2(3, 4).askComponents(Vector2(1, 0), Vector2(1, 1))
    assert (found, s, t) == (True, -1.0, 4.0)
    assert Vector2(2, 0).askComponents(Vector2(1, 0), Vector2(3, 0)) == (True, 2.0, 0.0)
    assert Vector2(0, 1).askComponents(Vector2(1, 0), Vector2(2, 0)) == (False, math.inf, math.inf)
    assert Vector2(1, 1).askComponents(Vector2(1, 0), Vector2(1, 1e-9), tol=1e-8)[0] is False


class Kind(enum.IntEnum):
    ONE = 1


class Half(float, enum.Enum):
    HALF = 0.5


class OnlyIndex:
    """An integer to operator.index, and no number to the rule."""

    def __index__(self):
        return 2


class LikeAnArray:
    """A dtype and an ndim that are not NumPy's own."""

    dtype = np.dtype(np.float64)
    ndim = "0"

    def __float__(self):
        return 1.0


@pytest.mark.parametrize("make", [
    pytest.param(lambda: Vector3(Kind.ONE, 0, 0), id="IntEnum component"),
    pytest.param(lambda: Vector2(1, 0).rotate(Kind.ONE), id="IntEnum angle"),
    pytest.param(lambda: Matrix3(0.0, Kind.ONE, 0.0), id="IntEnum pitch"),
    pytest.param(lambda: Vector3(Half.HALF, 0, 0), id="float Enum component"),
    pytest.param(lambda: Vector3(OnlyIndex(), 0, 0), id="__index__ component"),
    pytest.param(lambda: Matrix3(OnlyIndex(), Vector3(0, 0, 1)), id="__index__ angle"),
    pytest.param(lambda: Vector3(1, 2, 3) * OnlyIndex(), id="__index__ factor"),
    pytest.param(lambda: Vector3(fractions.Fraction(1, 2), 0, 0), id="Fraction component"),
    pytest.param(lambda: Vector3(LikeAnArray(), 0, 0), id="foreign dtype and ndim"),
    pytest.param(lambda: Vector3(np.ma.masked, 0, 0), id="masked 0-d array"),
    pytest.param(lambda: Vector3(np.timedelta64(1), 0, 0), id="timedelta64"),
    pytest.param(lambda: Vector3(np.complex128(1 + 2j), 0, 0), id="complex128 component"),
    pytest.param(lambda: Vector3(np.complex64(1), 0, 0), id="complex64 component"),
    pytest.param(lambda: Point2(1j, 0), id="complex component"),
    pytest.param(lambda: Vector3(1, 2, 3) * np.complex128(2), id="complex factor"),
    pytest.param(lambda: Vector3(1, 2, 3).__setitem__(0, np.complex128(1)), id="complex assigned"),
    pytest.param(lambda: Matrix3(np.complex128(1), Vector3(0, 0, 1)), id="complex angle"),
    pytest.param(lambda: Matrix3(0.0, np.complex128(1), 0.0), id="complex pitch"),
    pytest.param(lambda: Vector3(True, 0, 0), id="bool component"),
    pytest.param(lambda: Point2(np.True_, 0), id="NumPy bool component"),
    pytest.param(lambda: Vector3(1, 2, 3).__setitem__(0, False), id="bool assigned"),
    pytest.param(lambda: Matrix3(True, 0.0, 0.0), id="bool roll"),
    pytest.param(lambda: Matrix3(Matrix3.TwoVectorYZ, 0.0, 0.0), id="enumerator roll"),
    pytest.param(lambda: Vector2(1, 0).rotate(np.True_), id="NumPy bool angle"),
    pytest.param(lambda: corvel.attitudeFrame(Point3(), corvel.VectorMathCoordZ, 0, 0), id="enumerator angle"),
    pytest.param(lambda: Vector3(1, 2, 3) * corvel.VectorMathCoordY, id="enumerator factor"),
    pytest.param(lambda: Vector3(np.array([1.0]), 0, 0), id="array component"),
    pytest.param(lambda: Vector3(1, 2, 3) / np.array([2.0]), id="array divisor"),
    pytest.param(lambda: Vector3(np.array(1j), 0, 0), id="0-d complex array component"),
])
def test_what_is_no_real_number_is_refused_as_a_double(make):
    # Not only a warning: nothing is made, whatever the warning filters.
    with pytest.raises(TypeError):
        make()


def test_real_numbers_of_any_kind_are_taken_as_doubles():
    v = Vector3(np.int8(-2), np.float32(0.5), np.array(3.0))
    assert same_bits(v.asArray(), [-2.0, 0.5, 3.0])
    assert Vector2(1, 0).rotate(np.float64(0.0)) == Vector2(1, 0)

    class Count(int):
        pass

    w = Vector3(Count(7), np.uint64(2**64 - 1), np.float16(0.25))
    assert same_bits(w.asArray(), [7.0, 2.0**64, 0.25])


class Interrupting(int):
    def __float__(self):
        raise KeyboardInterrupt


# An error while a number converts is the caller's to see, not a mismatch
# of the overloads.
@pytest.mark.parametrize("number, error", [
    (Interrupting(1), KeyboardInterrupt),
    (10**400, OverflowError),
], ids=["KeyboardInterrupt from __float__", "an int beyond every double"])
@pytest.mark.parametrize("use", [
    pytest.param(lambda number: Vector3(number, 0, 0), id="component"),
    pytest.param(lambda number: Vector3(1, 2, 3) * number, id="factor"),
    pytest.param(lambda number: Vector2(1, 0).rotate(number), id="angle"),
    pytest.param(lambda number: Matrix3(0.0, number, 0.0), id="pitch"),
])
def test_an_error_while_converting_a_number_propagates(number, error, use):
    with pytest.raises(error):
        use(number)


@pytest.mark.parametrize("call, message", [
    (lambda: Matrix3(1, Vector3(0, 0, 1)), "not an int;"),
    (lambda: Vector3()[1.5], "not a float"),
    (lambda: Vector3()[object()], "not an object"),
    (lambda: Vector3()[Matrix3.OneVectorY], "not a OneVectorInput"),
    (lambda: Point3(Vector3()), "not made from a Vector3"),
    (lambda: corvel.mapPoints(CoordSys(), CoordSys(), [[1, 2, 3]], out=7), "not an int"),
], ids=["angle", "index", "object index", "enumerator index", "sequence", "out"])
def test_messages_name_what_they_were_given(call, message):
    with pytest.raises((TypeError, ValueError)) as raised:
        call()
    assert message in str(raised.value)


def test_matrix_from_an_int_and_an_axis_is_refused():
    axis = Vector3(0, 0, 1)
    for integer in (1, True, np.int64(1), np.True_, np.array(1), corvel.VectorMathCoordZ,
                    Matrix3.TwoVectorYZ):
        with pytest.raises(TypeError):
            Matrix3(integer, axis)
    assert Matrix3(np.float32(1.0), axis) == Matrix3(np.array(1.0), axis) == Matrix3(1.0, axis)
    assert Matrix3(1.0, axis).isEqual(Matrix3(0.0, 0.0, 1.0), 1e-14)
    assert Matrix3(Matrix3.OneVectorX, Vector3(0, 2, 0))[0] == Vector3(0, 1, 0)
    frame = Matrix3(Matrix3.TwoVectorXY, Vector3(0, 1, 0), Vector3(-1, 0, 0))
    assert np.array_equal(frame.asArray().ravel(), [0, 1, 0, -1, 0, 0, 0, 0, 1])


@pytest.mark.parametrize("kinds", [Matrix3.OneVectorInput, Matrix3.TwoVectorInput], ids=lambda c: c.__name__)
def test_an_axis_kind_is_one_of_its_enumerators(kinds):
    assert [kinds(value) for value in range(3)] == list(kinds.__members__.values())
    # Matrix3 would build a wrong frame from a kind that names no axis.
    for value in (-1, 3):
        with pytest.raises(ValueError, match="names no"):
            kinds(value)


def test_coordinate_system_parts():
    s = CoordSys()
    s.setOrigin(Point3(1, 2, 3))
    s.setMatrix(Matrix3(QUARTER_TURN_Z))
    assert s.getOrigin() == Point3(1, 2, 3)
    assert s.getMatrix() == Matrix3(QUARTER_TURN_Z)
    assert s == systems()["c"]


# --- Printed form and docstrings --------------------------------------------

def test_repr_is_the_printed_form_of_io_h():
    cases = [
        (Vector3(1, 2, 3), "Vector3(1, 2, 3)"),
        (Point4(2, 4, 6, 2), "Point4(2, 4, 6, 2)"),
        (Matrix3(QUARTER_TURN_Z), "Matrix3[(0, -1, 0), (1, 0, 0), (0, 0, 1)]"),
        (CoordSys(Point3(1, 2, 3)), "CoordSys(Point3(1, 2, 3), Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)])"),
    ]
    for value, printed in cases:
        assert repr(value) == printed
        assert str(value) == printed
    # Each component parses back to the very same double.
    v = Vector3(0.1, 1 / 3, 2.0**-1074)
    assert same_bits(eval(repr(v), vars(corvel)).asArray(), v.asArray())


def test_repr_prints_what_io_h_prints_in_cpp():
    """The values of io_reference.cpp, built the same way."""
    printed = io_reference()
    values = [
        Vector2(1, 2),
        Point2(0.1, -0.0),
        Vector3(1 / 3, 1e300, -math.inf),
        Point3(0.1, 2, 3),
        Point4(2, 4, 6, math.nan),
        Vector2(-math.nan, 5e-324),
        Matrix3(0.0, 0.0, HALF_PI),
        CoordSys(Point3(1, 2, 3), Matrix3(0.3, -1.1, 2.5)),
    ]
    assert [repr(value) for value in values] == printed


def test_docstrings_come_from_the_header_comments():
    def text(documented):
        return " ".join(documented.__doc__.split())

    assert "Raises VectorMathZeroVector unless m ≥ tol" in text(Vector3.askUnit)
    assert "Raises VectorMathNonOrthogonal when both lengths pass" in text(Matrix3.__init__)
    assert "returns the tuple (roll, pitch, yaw)" in text(Matrix3.askRollPitchYaw)
    assert "returns the tuple (found, s, t)" in text(Vector2.askComponents)
    assert "the rows are the axes of a frame" in text(Matrix3)
    assert "Only the three subclasses are ever created" in text(corvel.VectorMathException)
    assert "Triple i of out is, bit for bit" in text(corvel.mapPoints)
    assert "component w (only Point4 has one)" in text(corvel.VectorMathCoordType)
    for cls in (Vector3, Point3, Point4, Matrix3, CoordSys, Vector2, Point2):
        assert cls.__doc__ and cls.isEqual.__doc__ and cls.__eq__.__doc__


def test_version_is_that_of_the_shared_library_and_the_project():
    top = os.path.join(os.path.dirname(__file__), os.pardir, os.pardir, "CMakeLists.txt")
    with open(top, encoding="utf-8") as cmake:
        declared = re.search(r"project\(corvel VERSION (\d+\.\d+\.\d+)", cmake.read()).group(1)
    assert corvel.__version__ == declared
