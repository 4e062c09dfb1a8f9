"""corvel.alignVectors, alignPoints, meanRotation and randomRotations beside
SciPy's align_vectors and Rotation.mean, and the errors they raise."""

import numpy as np
import pytest
from scipy.spatial.transform import Rotation

import corvel

BOUND = 1e-14


def angle(m1, m2):
    """The angle of the rotation between two rotation matrices."""
    d = np.linalg.norm(np.asarray(m1) - np.asarray(m2))
    return 2.0 * np.arcsin(min(1.0, d / np.sqrt(8.0)))


def rows(matrix):
    return np.array([[matrix[i][j] for j in range(3)] for i in range(3)])


@pytest.mark.parametrize("n, noise, weighted", [(3, 0.0, False), (10, 1e-3, True), (1000, 1e-2, True)])
def test_align_vectors_is_scipys_with_the_arguments_exchanged(n, noise, weighted):
    rng = np.random.default_rng(n)
    r = Rotation.random(random_state=rng)
    a = rng.normal(size=(n, 3))
    b = r.apply(a) + noise * rng.normal(size=(n, 3))
    weights = rng.uniform(0.1, 2.0, size=n) if weighted else None
    m, rssd = corvel.alignVectors(a, b, weights)
    theirs, their_rssd = Rotation.align_vectors(b, a, weights)
    assert angle(rows(m), theirs.as_matrix()) <= BOUND
    # SciPy 1.10 forms rssd from a difference of sums, which cancels; the
    # library sums the residuals (compare_scipy.py checks it against mpmath).
    assert rssd == pytest.approx(their_rssd, rel=1e-8, abs=1e-12)


def test_align_points_maps_from_onto_to():
    rng = np.random.default_rng(3)
    r = Rotation.random(random_state=rng)
    a = rng.normal(size=(50, 3)) * [3.0, 2.0, 0.0]
    b = r.apply(a) + [1.0, -2.0, 0.5]
    frame, rmsd = corvel.alignPoints(a, b)
    assert rmsd < 1e-14
    np.testing.assert_allclose(corvel.mapPoints(frame, corvel.CoordSys(), a), b, atol=1e-14)


def test_mean_rotation_is_scipys():
    rng = np.random.default_rng(4)
    centre = Rotation.random(random_state=rng)
    q = (Rotation.from_rotvec(0.4 * rng.normal(size=(100, 3))) * centre).as_quat()
    q[::2] = -q[::2]
    weights = rng.uniform(0.0, 2.0, size=100)
    for w in (None, weights):
        mean = corvel.meanRotation(q, w)
        theirs = Rotation.from_quat(q).mean(w)
        assert angle(Rotation.from_quat(mean.asArray()).as_matrix(), theirs.as_matrix()) <= BOUND


def test_random_rotations_are_unit_and_repeatable():
    q = corvel.randomRotations(7, 1000)
    assert q.shape == (1000, 4)
    np.testing.assert_allclose(np.linalg.norm(q, axis=1), 1.0, atol=1e-15)
    assert np.array_equal(q, corvel.randomRotations(7, 1000))
    assert np.array_equal(q[:10], corvel.randomRotations(7, 10))
    assert corvel.uniformRotation(1.0, 0.25, 0.0).asArray().tolist() == [0.0, 0.0, 0.0, 1.0]


def test_degenerate_and_bad_arguments_raise():
    with pytest.raises(corvel.DegenerateData):
        corvel.alignVectors([[1.0, 2.0, 3.0]], [[3.0, 2.0, 1.0]])
    with pytest.raises(corvel.DegenerateData):
        corvel.alignPoints([[0, 0, 0], [1, 1, 1], [2, 2, 2]], [[0, 0, 0], [1, 1, 1], [2, 2, 2]])
    with pytest.raises(corvel.DegenerateData):
        corvel.meanRotation([[0, 0, 0, 1], [1, 0, 0, 0]])
    assert issubclass(corvel.DegenerateData, corvel.VectorMathException)
    with pytest.raises(ValueError):
        corvel.alignVectors(np.zeros((3, 2)), np.zeros((3, 2)))
    with pytest.raises(ValueError):
        corvel.alignVectors(np.eye(3), np.eye(3), weights=[1.0, -1.0, 1.0])
    with pytest.raises(ValueError):
        corvel.uniformRotation(1.5, 0.0, 0.0)

