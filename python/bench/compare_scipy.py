#!/usr/bin/env python3
"""Times corvel.alignVectors beside SciPy's Rotation.align_vectors on the
same 10^3 pairs, corvel.meanRotation beside Rotation.mean on 10^3
quaternions about one orientation, and the bulk conversions of 10^6
rotations beside Rotation.from_quat(q).as_matrix() and
Rotation.from_matrix(m).as_quat(), with a NumPy copy of each output's bytes
for the memory floor. Prints the best of several runs of each; nothing is
asserted.

Usage: PYTHONPATH=build/python/python /usr/bin/python3 python/bench/compare_scipy.py
"""

import timeit

import numpy as np
from scipy.spatial.transform import Rotation

import corvel


def best(statement, number=200, repeat=7):
    return min(timeit.repeat(statement, number=number, repeat=repeat)) / number


def main():
    rng = np.random.default_rng(5)
    a = rng.normal(size=(1000, 3))
    b = Rotation.random(random_state=rng).apply(a) + 1e-3 * rng.normal(size=(1000, 3))
    ours = best(lambda: corvel.alignVectors(a, b))
    theirs = best(lambda: Rotation.align_vectors(b, a))
    print(f"alignVectors 1e3 pairs: corvel {ours * 1e6:.1f} us, SciPy {theirs * 1e6:.1f} us, "
          f"SciPy / corvel {theirs / ours:.1f}")
    # Estimates of one orientation, spread by about 0.3 rad.
    centre = Rotation.random(random_state=rng)
    q = (Rotation.from_rotvec(0.3 * rng.normal(size=(1000, 3))) * centre).as_quat()
    ours = best(lambda: corvel.meanRotation(q))
    rotations = Rotation.from_quat(q)
    theirs = best(lambda: rotations.mean())
    print(f"meanRotation 1e3: corvel {ours * 1e6:.1f} us, SciPy (from Rotation) {theirs * 1e6:.1f} us, "
          f"SciPy / corvel {theirs / ours:.1f}")
    bulk_rows()


def bulk_rows():
    rng = np.random.default_rng(6)
    q = rng.normal(size=(1_000_000, 4))
    m = corvel.quaternionsToMatrices(q)
    rows = [
        ("quaternionsToMatrices", lambda: corvel.quaternionsToMatrices(q),
         lambda: Rotation.from_quat(q).as_matrix(), m),
        ("matricesToQuaternions", lambda: corvel.matricesToQuaternions(m),
         lambda: Rotation.from_matrix(m).as_quat(), q),
    ]
    for name, ours, theirs, output in rows:
        ours_time = best(ours, number=3)
        theirs_time = best(theirs, number=3)
        copy_time = best(output.copy, number=3)
        print(f"{name} 1e6: corvel {ours_time * 1e3:.1f} ms, SciPy {theirs_time * 1e3:.1f} ms, "
              f"SciPy / corvel {theirs_time / ours_time:.1f}; NumPy copy of the output "
              f"{copy_time * 1e3:.1f} ms, corvel / copy {ours_time / copy_time:.2f}")


if __name__ == "__main__":
    main()
