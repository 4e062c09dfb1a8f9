"""The helpers of namespace corvel beyond the classes: the frames, the
version, and a binding for every operation the headers declare."""

import json
import os

import pytest

import corvel
from corvel import CoordSys, Matrix3, Point3, Vector3
from support import SOURCE_ROOT, io_reference, same_bits

VEHICLE = (Point3(100.25, -3.5, 7), 0.1, -0.2, 2.9)
SENSOR = (Point3(0.5, 0.1, -1.2), -1.3, 0.7, 0.05)


def test_frames_have_the_bits_of_cpp():
    """The calls of io_reference.cpp's frames, printed to the last bit."""
    vehicle = corvel.attitudeFrame(*VEHICLE)
    sensor = corvel.attitudeFrame(*SENSOR)
    results = [vehicle, corvel.compose(vehicle, sensor), corvel.inverse(vehicle),
               corvel.inverse(corvel.compose(vehicle, sensor))]
    assert [repr(s) for s in results] == io_reference("frames")


def test_attitude_frame_turns_the_way_the_matrix_turns_a_vector():
    origin, roll, pitch, yaw = VEHICLE
    frame = corvel.attitudeFrame(origin, roll, pitch, yaw)
    turn = Matrix3(roll, pitch, yaw)
    assert same_bits(frame.getMatrix().asArray(), turn.transpose().asArray())
    assert same_bits(frame.getOrigin().asArray(), origin.asArray())
    local = Point3(1.5, -2, 0.25)
    expected = origin + local.asVector3() * turn
    assert frame.map(local, CoordSys()).isEqual(expected, 1e-12)
    # The trap the helper avoids: the matrix of the angles as the axes of
    # the frame turns the other way.
    assert not CoordSys(origin, turn).map(local, CoordSys()).isEqual(expected, 1e-3)


def test_compose_and_inverse_agree_with_mapping_twice():
    vehicle = corvel.attitudeFrame(*VEHICLE)
    sensor = corvel.attitudeFrame(*SENSOR)
    world = CoordSys()
    p = Point3(3, -4, 12)
    twice = vehicle.map(sensor.map(p, world), world)
    assert corvel.compose(vehicle, sensor).map(p, world).isEqual(twice, 1e-12)
    assert corvel.inverse(vehicle).map(p, world).isEqual(world.map(p, vehicle), 1e-12)
    assert corvel.compose(vehicle, corvel.inverse(vehicle)).isEqual(world, 1e-12)
    with pytest.raises(TypeError):
        corvel.compose(vehicle, Matrix3())


def test_version_matches_the_version_text():
    version = corvel.version()
    assert version.text == corvel.__version__ == f"{version.major}.{version.minor}.{version.patch}"
    assert version == (version.major, version.minor, version.patch, version.text)
    assert type(version) is corvel.Version and version >= (1, 0)


def interface_model():
    """The model of the public headers that tools/interface writes."""
    with open(os.path.join(SOURCE_ROOT, "tools", "interface", "model.json"), encoding="utf-8") as model:
        return json.load(model)


def test_every_operation_the_model_binds_is_in_the_module():
    # Named members and free functions, by their Python names; constructors
    # and operators are found by the generator's check of their bindings.
    bound = [op for op in interface_model()["operations"]
             if op["python"]["status"] != "not-applicable" and op["kind"] in ("method", "function")]
    assert {"mapPoints", "attitudeFrame", "version", "askUnit", "map"} <= {op["name"] for op in bound}
    missing = []
    for op in bound:
        owner = corvel
        for part in op["scope"].split("::"):
            if part and part != "corvel":
                owner = getattr(owner, part, None)
        target = getattr(owner, op["python"]["name"], None)
        if not callable(target) or not target.__doc__:
            missing.append(op["key"])
    assert missing == [], "operations of the headers without a documented binding (tools/interface/README.md)"
