"""corvel.Quaternion, the Euler sequences, interpolation and the bulk
conversions, against SciPy's Rotation (which the module itself does not
need) and against the per-element calls."""

import math
import pickle

import numpy as np
import pytest
from scipy.spatial.transform import Rotation, Slerp

import corvel
from corvel import EulerSequence, Matrix3, Quaternion, Vector3

U = 2.0 ** -53

# SciPy's names of the sequences: lower case extrinsic, upper case intrinsic.
SEQUENCES = [(getattr(EulerSequence, ("Extrinsic" if kind == "e" else "Intrinsic") + axes.upper()),
              axes if kind == "e" else axes.upper())
             for kind in "ei"
             for axes in ["xyz", "xzy", "yxz", "yzx", "zxy", "zyx", "xyx", "xzx", "yxy", "yzy", "zxz", "zyz"]]


def random_quaternions(count, seed=27):
    rng = np.random.default_rng(seed)
    q = rng.standard_normal((count, 4))
    # float32-rounded unit quaternions, as glTF and ROS hold them
    unit = q / np.linalg.norm(q, axis=1, keepdims=True)
    return np.vstack([q, unit.astype(np.float32).astype(np.float64), [[0, 0, 0, 1], [1, 0, 0, 0], [0, 0, 0, -1]]])


def test_matrices_are_scipys_and_the_per_element_ones():
    q = random_quaternions(500)
    matrices = corvel.quaternionsToMatrices(q)
    assert matrices.shape == (len(q), 3, 3)
    assert np.max(np.abs(matrices - Rotation.from_quat(q).as_matrix())) <= 8 * U
    for row, m in zip(q, matrices):
        assert np.array_equal(Quaternion(*row).asMatrix3().asArray(), m)
    scalar_first = corvel.quaternionsToMatrices(q[:, [3, 0, 1, 2]], scalarFirst=True)
    assert np.array_equal(scalar_first, matrices)


def test_quaternions_of_matrices_go_back_into_scipy_unchanged():
    matrices = Rotation.random(500, random_state=4).as_matrix()
    q = corvel.matricesToQuaternions(matrices)
    assert q.shape == (500, 4)
    theirs = Rotation.from_matrix(matrices).as_quat()
    sign = np.where(np.sum(q * theirs, axis=1) < 0, -1.0, 1.0)[:, None]
    assert np.max(np.abs(q - sign * theirs)) <= 8 * U
    assert np.max(np.abs(Rotation.from_quat(q).as_matrix() - matrices)) <= 8 * U
    for m, row in zip(matrices, q):
        assert np.array_equal(Quaternion(Matrix3(m)).asArray(), row)


@pytest.mark.parametrize("sequence, letters", SEQUENCES, ids=[s for _, s in SEQUENCES])
def test_every_euler_sequence_both_ways(sequence, letters):
    rng = np.random.default_rng(len(letters) + sum(map(ord, letters)))
    repeated = letters[0].lower() == letters[2].lower()
    for _ in range(50):
        a = rng.uniform(-math.pi, math.pi, 3)
        a[1] = rng.uniform(0.01, math.pi - 0.01) if repeated else rng.uniform(-1.56, 1.56)
        m = corvel.eulerMatrix(sequence, *a).asArray()
        assert np.max(np.abs(m - Rotation.from_euler(letters, a).as_matrix())) <= 16 * U
        locked, *angles = corvel.askEulerAngles(Matrix3(m), sequence)
        assert not locked
        tolerance = 1e-9 if sequence == EulerSequence.ExtrinsicXYZ else 1e-12
        assert np.allclose(angles, Rotation.from_matrix(m).as_euler(letters), rtol=0, atol=tolerance)


@pytest.mark.parametrize("sequence, letters", SEQUENCES, ids=[s for _, s in SEQUENCES])
def test_gimbal_lock_sets_the_third_angle_to_zero(sequence, letters):
    repeated = letters[0].lower() == letters[2].lower()
    middle = 0.0 if repeated else math.pi / 2
    m = corvel.eulerMatrix(sequence, 0.4, middle, -0.3).asArray()
    locked, a1, a2, a3 = corvel.askEulerAngles(Matrix3(m), sequence)
    assert locked and a3 == 0.0 and a2 == middle
    with pytest.warns(UserWarning):
        theirs = Rotation.from_matrix(m).as_euler(letters)
    assert theirs[2] == 0.0
    assert math.isclose(a1, theirs[0], abs_tol=1e-12)
    # SciPy takes the middle angle from an arc cosine, which at the lock is
    # off by up to about sqrt(2 * 2**-53) = 1.5e-8; the exact angle here is
    # the middle one given.
    assert math.isclose(a2, theirs[1], abs_tol=3e-8)


def test_rotation_vectors_and_angles_agree_with_scipy():
    rng = np.random.default_rng(5)
    directions = rng.standard_normal((200, 3))
    directions /= np.linalg.norm(directions, axis=1, keepdims=True)
    for v in directions * 10.0 ** rng.uniform(-12, math.log10(3.14), (200, 1)):
        q = Quaternion.fromRotationVector(Vector3(*v))
        theirs = Rotation.from_rotvec(v).as_quat()
        assert np.max(np.abs(q.asArray() - math.copysign(1, np.dot(q.asArray(), theirs)) * theirs)) <= 4 * U
        assert np.allclose(q.askRotationVector().asArray(), v, rtol=1e-15, atol=0)
        assert math.isclose(q.askAngle(), np.linalg.norm(v), rel_tol=4 * U)


def test_slerp_agrees_with_scipy():
    rng = np.random.default_rng(6)
    for _ in range(100):
        a, b = Rotation.random(2, random_state=rng.integers(1 << 31)).as_quat()
        b = b if np.dot(a, b) >= 0 else -b  # SciPy's Slerp keeps the given signs
        t = rng.uniform()
        ours = corvel.slerp(Quaternion(*a), Quaternion(*b), t).asArray()
        theirs = Slerp([0, 1], Rotation.from_quat([a, b]))([t]).as_quat()[0]
        assert np.max(np.abs(ours - math.copysign(1, np.dot(ours, theirs)) * theirs)) <= 16 * U


def test_composition_order_is_scipys_reversed():
    a, b = Rotation.from_quat([0.1, -0.2, 0.3, 0.9]), Rotation.from_quat([0.5, 0.5, -0.5, 0.5])
    ours = (Quaternion(*a.as_quat()) * Quaternion(*b.as_quat())).asArray()
    assert np.allclose(ours, (b * a).as_quat(), rtol=0, atol=4 * U)
    v = np.array([0.25, -4.0, 2.0])
    turned = Vector3(*v) * Quaternion(*a.as_quat()).asMatrix3()
    assert np.allclose(turned.asArray(), a.apply(v), rtol=0, atol=1e-15)


def test_arrays_orders_equality_and_errors():
    q = Quaternion.fromArray([4, 1, 2, 2], scalarFirst=True)
    assert list(q.asArray()) == [0.2, 0.4, 0.4, 0.8]
    assert list(q.asArray(scalarFirst=True)) == [0.8, 0.2, 0.4, 0.4]
    assert q[corvel.VectorMathCoordType.VectorMathCoordW] == 0.8 and len(q) == 4
    assert q == Quaternion(-0.2, -0.4, -0.4, -0.8)
    assert "Quaternion(x=0.2" in repr(q)
    with pytest.raises(corvel.VectorMathZeroVector):
        Quaternion(0, 0, 0, 0)
    with pytest.raises(corvel.VectorMathZeroVector):
        corvel.quaternionsToMatrices(np.zeros((2, 4)))
    with pytest.raises(corvel.NotARotation) as raised:
        Quaternion(Matrix3([1, 0, 0, 0, 1, 0, 0, 0, -1]))
    assert isinstance(raised.value, ValueError)
    with pytest.raises(corvel.NotARotation):
        corvel.matricesToQuaternions(np.array([np.diag([1.0, -1.0, 1.0])]))
    with pytest.raises(ValueError):
        corvel.quaternionsToMatrices(np.zeros((2, 3)))
    with pytest.raises(ValueError):
        corvel.matricesToQuaternions(np.zeros((2, 9)))


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_quaternions_pickle_and_read_back_to_the_bit(protocol):
    rng = np.random.default_rng(3)
    for components in rng.uniform(-1, 1, (200, 4)).astype(np.float32):
        q = Quaternion(*map(float, components))
        back = pickle.loads(pickle.dumps(q, protocol))
        assert back.asArray().tobytes() == q.asArray().tobytes()
        assert Quaternion(*q.asArray()).asArray().tobytes() == q.asArray().tobytes()
