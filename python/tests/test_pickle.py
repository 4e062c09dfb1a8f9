"""Copies and pickles keep every bit, for multiprocessing among others."""

import copy
import math
import multiprocessing
import operator
import pickle
import struct

import pytest

import corvel
from corvel import CoordSys, Matrix3, Point2, Point3, Point4, Vector2, Vector3
from support import outcome_alone, same_bits

def nan_with_payload(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


# -0.0, a NaN of each sign with a payload of its own, an infinity, a
# subnormal.
ODD = (-0.0, math.inf, nan_with_payload(0xFFF8_0000_0000_0123), 0.1, 5e-324,
       nan_with_payload(0x7FF8_DEAD_BEEF_0001))

VALUES = [
    Vector3(*ODD[:3]),
    Point3(*ODD[2:5]),
    Point4(*ODD[1:5]),
    Point3(*ODD[3:]),
    Vector2(-0.0, math.nan),
    Point2(1 / 3, -math.inf),
    Matrix3(0.3, -1.1, 2.5),
    Matrix3(math.nan, 0, 0),
    CoordSys(Point3(*ODD[:3]), Matrix3(0.0, 0.0, math.pi / 2)),
]


def state(value):
    """Every double a value holds, in a fixed order."""
    if isinstance(value, CoordSys):
        return list(value.getOrigin().asArray()) + list(value.getMatrix().asArray().ravel())
    return list(value.asArray().ravel())


@pytest.mark.parametrize("value", VALUES, ids=lambda v: type(v).__name__)
def test_round_trips_keep_every_bit(value):
    copies = [copy.copy(value), copy.deepcopy(value)]
    # Protocol 0 writes floats as text; a NaN's sign and payload survive all
    # the same.
    copies += [pickle.loads(pickle.dumps(value, protocol)) for protocol in range(pickle.HIGHEST_PROTOCOL + 1)]
    copies.append(type(value)(value))
    for duplicate in copies:
        assert type(duplicate) is type(value)
        assert duplicate is not value
        assert same_bits(state(duplicate), state(value))


def test_the_version_round_trips_as_a_named_tuple():
    version = corvel.version()
    copies = [copy.copy(version), copy.deepcopy(version)]
    copies += [pickle.loads(pickle.dumps(version, protocol)) for protocol in range(pickle.HIGHEST_PROTOCOL + 1)]
    for duplicate in copies:
        assert type(duplicate) is corvel.Version and duplicate == version


def test_enumerators_round_trip_by_every_protocol():
    # Protocols 0 and 1 once ended the interpreter: in one of its own.
    program = """
    import copy
    for kind in (corvel.VectorMathCoordW, Matrix3.OneVectorZ, Matrix3.TwoVectorYZ, corvel.EulerSequence.IntrinsicZYX):
        copies = [copy.copy(kind), copy.deepcopy(kind)]
        copies += [pickle.loads(pickle.dumps(kind, protocol)) for protocol in range(pickle.HIGHEST_PROTOCOL + 1)]
        for duplicate in copies:
            assert type(duplicate) is type(kind) and duplicate == kind and duplicate.name == kind.name
    """
    assert outcome_alone(program) is None


# Enumerators pickled by protocols 2 and 4 with pybind11's own state
# functions, as release 1.3.0 wrote them.
@pytest.mark.parametrize("written", [
    b"\x80\x02]q\x00(ccorvel\nVectorMathCoordType\nq\x01)\x81q\x02K\x02bc__builtin__\ngetattr\nq\x03ccorvel"
    b"\nMatrix3\nq\x04X\x0e\x00\x00\x00OneVectorInputq\x05\x86q\x06Rq\x07)\x81q\x08K\x01bh\x03h\x04X\x0e"
    b"\x00\x00\x00TwoVectorInputq\t\x86q\nRq\x0b)\x81q\x0cK\x02be.",
    b"\x80\x04\x95\x80\x00\x00\x00\x00\x00\x00\x00]\x94(\x8c\x06corvel\x94\x8c\x13VectorMathCoordType\x94"
    b"\x93\x94)\x81\x94K\x02b\x8c\x06corvel\x94\x8c\x16Matrix3.OneVectorInput\x94\x93\x94)\x81\x94K\x01b"
    b"\x8c\x06corvel\x94\x8c\x16Matrix3.TwoVectorInput\x94\x93\x94)\x81\x94K\x02be.",
], ids=["protocol 2", "protocol 4"])
def test_enumerators_pickled_by_earlier_releases_load(written):
    assert pickle.loads(written) == [corvel.VectorMathCoordZ, Matrix3.OneVectorY, Matrix3.TwoVectorZX]


def allocated_alone(cls):
    """What a pickle makes that allocates an object of cls and gives it no
    state (NEWOBJ without BUILD): pickle calls the allocation slot itself."""
    module, name = cls.__module__.encode(), cls.__qualname__.encode()
    return pickle.loads(b"\x80\x04\x8c%c%s\x8c%c%s\x93)\x81." % (len(module), module, len(name), name))


# Such an object holds no value: memory no constructor has written would
# reach C++.
@pytest.mark.parametrize("cls, use", [
    pytest.param(Vector3, lambda hollow: hollow.askMagnitude(), id="member"),
    pytest.param(Vector3, lambda hollow: Vector3(hollow), id="copy"),
    pytest.param(Vector3, lambda hollow: Vector3(1, 2, 3) + hollow, id="operand"),
    pytest.param(Matrix3, repr, id="repr"),
    pytest.param(CoordSys, lambda hollow: corvel.mapPoints(hollow, CoordSys(), [[1.0, 2.0, 3.0]]), id="mapPoints"),
    pytest.param(Matrix3.OneVectorInput, lambda hollow: Matrix3(hollow, Vector3(1, 0, 0)), id="one-vector kind"),
    pytest.param(Matrix3.TwoVectorInput, lambda hollow: Matrix3(hollow, Vector3(1, 0, 0), Vector3(0, 1, 0)),
                 id="two-vector kind"),
    pytest.param(corvel.VectorMathCoordType, lambda hollow: Vector3()[hollow], id="index"),
    pytest.param(corvel.VectorMathCoordType, int, id="int"),
    pytest.param(corvel.Quaternion, repr, id="quaternion"),
    pytest.param(corvel.EulerSequence, lambda hollow: corvel.eulerMatrix(hollow, 0.1, 0.2, 0.3), id="sequence"),
])
def test_an_object_allocated_without_its_state_is_no_value(cls, use):
    with pytest.raises(TypeError):
        use(allocated_alone(cls))


def test_a_copy_is_independent():
    v = Vector3(1, 2, 3)
    c = copy.copy(v)
    c[0] = 5.0
    assert v[0] == 1.0
    s = CoordSys(Point3(1, 2, 3))
    d = copy.deepcopy({"s": s})["s"]
    d.setOrigin(Point3())
    assert s.getOrigin() == Point3(1, 2, 3)


@pytest.mark.parametrize("state, error", [
    ((Vector3, (1, 2)), ValueError),
    ((Vector3, (1.0, 2.0, 3.0)), TypeError),
    ((Vector3, (-1, 0, 0)), TypeError),
    ((int, (1, 2, 3)), TypeError),
])
def test_a_wrong_state_is_refused(state, error):
    restore, _ = Vector3().__reduce__()
    with pytest.raises(error):
        restore(*state)


def test_a_row_of_a_matrix_pickles_as_a_vector():
    row = Matrix3(0.3, -1.1, 2.5)[1]
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        copied = pickle.loads(pickle.dumps(row, protocol))
        assert type(copied) is Vector3 and same_bits(copied.asArray(), row.asArray())


def map_points(source, target, points):
    """Run in another process: the systems arrive pickled."""
    return corvel.mapPoints(source, target, points)


def test_values_travel_to_other_processes():
    vectors = [Vector3(3, 4, 0), Vector3(0, 0, -2), Vector3(1, 1, 1)]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        units = pool.map(operator.methodcaller("askUnit"), vectors)
        mapped = pool.apply(map_points, (CoordSys(Point3(1, 2, 3)), CoordSys(), [[1, 0, 0]]))
    for unit, vector in zip(units, vectors):
        assert same_bits(unit.asArray(), vector.askUnit().asArray())
    assert same_bits(mapped, [[2, 2, 3]])
