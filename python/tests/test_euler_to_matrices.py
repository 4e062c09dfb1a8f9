"""corvel.eulerToMatrices: the bits of eulerMatrix per row for every
sequence, SciPy's from_euler, many threads at once, and the arguments it
refuses."""

import concurrent.futures
import math
import threading

import numpy as np
import pytest

import corvel
from support import same_bits

SEQUENCES = [getattr(corvel.EulerSequence, name) for name in corvel.EulerSequence.__members__]


def scipy_letters(sequence):
    """SciPy's name of a sequence: lower case extrinsic, upper case intrinsic."""
    name = sequence.name
    letters = name[-3:]
    return letters.lower() if name.startswith("Extrinsic") else letters


def angles(count, seed=21):
    """Random rows, then rows of special values and gimbal locks."""
    rng = np.random.default_rng(seed)
    rows = rng.uniform(-math.pi, math.pi, (count, 3)) * 10.0 ** rng.integers(-3, 3, (count, 1))
    special = [[0.0, -0.0, 5e-324], [math.inf, 0, 0], [1, -math.inf, 2], [math.nan, 0, 0],
               [0.3, math.pi / 2, -0.2], [0.3, -math.pi / 2, 0.1], [1.0, math.pi, 2.0], [1e22, 4096.0, -1e300]]
    return np.vstack([rows, special])


@pytest.mark.parametrize("sequence", SEQUENCES, ids=lambda s: s.name)
def test_bits_equal_euler_matrix_per_row(sequence):
    rows = angles(300)
    result = corvel.eulerToMatrices(sequence, rows)
    assert result.dtype == np.float64 and result.shape == (len(rows), 3, 3)
    expected = np.array([corvel.eulerMatrix(sequence, *row).asArray() for row in rows]).reshape(-1, 3, 3)
    assert same_bits(result, expected)


@pytest.mark.parametrize("sequence", SEQUENCES, ids=lambda s: s.name)
def test_matches_scipy_from_euler(sequence):
    transform = pytest.importorskip("scipy.spatial.transform")
    rows = angles(500)[:500]
    expected = transform.Rotation.from_euler(scipy_letters(sequence), rows).as_matrix()
    assert np.max(np.abs(corvel.eulerToMatrices(sequence, rows) - expected)) <= 8 * 2.0 ** -53


def test_threads_convert_at_once():
    jobs = [SEQUENCES[i % len(SEQUENCES)] for i in range(8)]
    inputs = [angles(100_000, seed) for seed in range(len(jobs))]
    expected = [corvel.eulerToMatrices(sequence, rows) for sequence, rows in zip(jobs, inputs)]
    start = threading.Barrier(len(jobs))

    def run(job):
        sequence, rows = job
        start.wait()
        return corvel.eulerToMatrices(sequence, rows)

    with concurrent.futures.ThreadPoolExecutor(len(jobs)) as pool:
        for result, reference in zip(pool.map(run, zip(jobs, inputs)), expected):
            assert same_bits(result, reference)


def test_no_rows_and_other_inputs():
    assert corvel.eulerToMatrices(corvel.EulerSequence.ExtrinsicXYZ, np.zeros((0, 3))).shape == (0, 3, 3)
    rows = angles(20)
    expected = corvel.eulerToMatrices(corvel.EulerSequence.IntrinsicZYZ, rows)
    for converted in (rows.tolist(), np.asfortranarray(rows), np.repeat(rows, 2, axis=0)[::2]):
        assert same_bits(corvel.eulerToMatrices(corvel.EulerSequence.IntrinsicZYZ, converted), expected)


@pytest.mark.parametrize("values, error", [
    (np.zeros((4, 2)), ValueError),
    (np.zeros(3), ValueError),
    (np.zeros((4, 3, 1)), ValueError),
    (np.zeros((4, 3), dtype=np.complex128), TypeError),
    ("angles", TypeError),
    (np.ma.array(np.zeros((2, 3))), TypeError),
])
def test_bad_inputs(values, error):
    with pytest.raises(error):
        corvel.eulerToMatrices(corvel.EulerSequence.ExtrinsicXYZ, values)


def test_a_sequence_is_an_euler_sequence():
    with pytest.raises(TypeError):
        corvel.eulerToMatrices(0, np.zeros((1, 3)))
