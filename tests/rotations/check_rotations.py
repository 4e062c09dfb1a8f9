#!/usr/bin/python3
"""Checks the rotations of the library against exact values (mpmath) and
against SciPy, through the driver RotationsDriver (see its source).

    /usr/bin/python3 check_rotations.py DRIVER [--count N] [--seed S]

Bounds checked, on the same double inputs:
  - every entry of asMatrix3 and every component of Quaternion(Matrix3)
    within 8 * 2**-53 of the exact conversion;
  - askAngle and the length of askRotationVector within 2 ulp of the exact
    angle, 2 atan2(|(x, y, z)|, |w|), for angles from 1e-300 to pi;
  - SciPy's matrices, quaternions, Euler angles (all 24 sequences, both
    ways), rotation vectors and slerp within small bounds of ours.
Prints the largest errors found; exits with 1 when a bound fails.
"""

import argparse
import math
import subprocess
import sys

import mpmath
import numpy as np
from scipy.spatial.transform import Rotation, Slerp

mpmath.mp.prec = 200
U = 2.0 ** -53
SEQUENCES = ["xyz", "xzy", "yxz", "yzx", "zxy", "zyx", "xyx", "xzx", "yxy", "yzy", "zxz", "zyz"]
SEQUENCES = SEQUENCES + [s.upper() for s in SEQUENCES]


def run(driver, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout
    return [[float.fromhex(word) for word in line.split()] for line in out.splitlines()]


def hexes(values):
    return " ".join(float(v).hex() for v in values)


def ulp(x):
    x = abs(float(x))
    return math.ulp(x) if x > 0 else math.ulp(0.0)


class Report:
    def __init__(self):
        self.failures = []
        self.largest = {}

    def note(self, name, value, bound):
        value = float(value)
        if value > self.largest.get(name, (-1.0, bound))[0]:
            self.largest[name] = (value, bound)
        if not value <= bound:
            self.failures.append(f"{name}: {value} above {bound}")

    def show(self):
        for name, (value, bound) in sorted(self.largest.items()):
            print(f"{name:48s} {value:10.3g}  (bound {bound:g})")
        for failure in self.failures[:20]:
            print("FAIL", failure)
        return 1 if self.failures else 0


def exact_matrix(q):
    x, y, z, w = (mpmath.mpf(c) for c in q)
    n = x * x + y * y + z * z + w * w
    return [
        (w * w + x * x - y * y - z * z) / n, 2 * (x * y - z * w) / n, 2 * (x * z + y * w) / n,
        2 * (x * y + z * w) / n, (w * w - x * x + y * y - z * z) / n, 2 * (y * z - x * w) / n,
        2 * (x * z - y * w) / n, 2 * (y * z + x * w) / n, (w * w - x * x - y * y + z * z) / n,
    ]


def exact_quaternion(m):
    m = [mpmath.mpf(v) for v in m]
    trace = m[0] + m[4] + m[8]
    columns = [
        [1 + m[0] - m[4] - m[8], m[1] + m[3], m[2] + m[6], m[7] - m[5]],
        [m[1] + m[3], 1 - m[0] + m[4] - m[8], m[5] + m[7], m[2] - m[6]],
        [m[2] + m[6], m[5] + m[7], 1 - m[0] - m[4] + m[8], m[3] - m[1]],
        [m[7] - m[5], m[2] - m[6], m[3] - m[1], 1 + trace],
    ]
    best = max(range(4), key=lambda i: columns[i][i])
    c = columns[best]
    n = mpmath.sqrt(sum(v * v for v in c))
    return [v / n for v in c]


def exact_angle(q):
    x, y, z, w = (mpmath.mpf(c) for c in q)
    return 2 * mpmath.atan2(mpmath.sqrt(x * x + y * y + z * z), abs(w))


def random_quaternions(rng, count):
    qs = list(rng.normal(size=(count, 4)))
    # float32-rounded inputs, off unit by about 1e-7, as glTF and ROS hold them
    qs += [np.float64(np.float32(q / np.linalg.norm(q))) for q in rng.normal(size=(count // 4, 4))]
    # angles from 1e-300 up to pi, and near a half turn
    for e in rng.uniform(-300, math.log10(math.pi), size=count // 2):
        axis = rng.normal(size=3)
        axis /= np.linalg.norm(axis)
        h = 10.0 ** e / 2
        qs.append(np.array([*(axis * math.sin(h)), math.cos(h)]))
    for e in rng.uniform(-16, -1, size=count // 4):
        axis = rng.normal(size=3)
        qs.append(np.array([*axis, 10.0 ** e]))
    return qs


def check(driver, count, seed):
    rng = np.random.default_rng(seed)
    report = Report()

    # Quaternion to matrix, against exact values and SciPy.
    qs = random_quaternions(rng, count)
    out = run(driver, ["q2m " + hexes(q) for q in qs])
    stored = [out[2 * i] for i in range(len(qs))]
    matrices = [out[2 * i + 1] for i in range(len(qs))]
    for q, s, m in zip(qs, stored, matrices):
        exact = exact_matrix(s)
        report.note("asMatrix3 vs exact, units of 2^-53", max(abs(mpmath.mpf(a) - b) for a, b in zip(m, exact)) / U, 8)
        theirs = Rotation.from_quat(q).as_matrix().reshape(9)
        report.note("asMatrix3 vs SciPy, units of 2^-53", max(abs(np.array(m) - theirs)) / U, 16)

    # Matrix to quaternion: SciPy's matrices, orthonormal within 1e-15.
    rotations = Rotation.random(count, random_state=seed)
    ms = [r.as_matrix().reshape(9) for r in rotations]
    ms += [Rotation.from_quat(q).as_matrix().reshape(9) for q in qs[:count // 2]]
    out = run(driver, ["m2q " + hexes(m) for m in ms])
    for m, q in zip(ms, out):
        exact = exact_quaternion(m)
        sign = 1 if sum(a * float(b) for a, b in zip(q, exact)) >= 0 else -1
        report.note("Quaternion(Matrix3) vs exact, units of 2^-53",
                    max(abs(sign * mpmath.mpf(a) - b) for a, b in zip(q, exact)) / U, 8)
        theirs = Rotation.from_matrix(m.reshape(3, 3)).as_quat()
        sign = 1 if np.dot(q, theirs) >= 0 else -1
        report.note("Quaternion(Matrix3) vs SciPy, units of 2^-53", max(abs(sign * np.array(q) - theirs)) / U, 16)

    # Angle and rotation vector, 2 ulp relative.
    out = run(driver, ["log " + hexes(q) for q in qs])
    for i, q in enumerate(qs):
        s, (angle,), v = out[3 * i], out[3 * i + 1], out[3 * i + 2]
        exact = exact_angle(s)
        if exact == 0:
            continue
        report.note("askAngle vs exact, ulp", float(abs(mpmath.mpf(angle) - exact) / ulp(exact)), 2)
        length = mpmath.sqrt(sum(mpmath.mpf(c) ** 2 for c in v))
        report.note("|askRotationVector| vs exact, ulp", float(abs(length - exact) / ulp(exact)), 2)
        if exact > 1e-150 and exact < 3.14159:
            theirs = Rotation.from_quat(q).as_rotvec()
            report.note("askRotationVector vs SciPy, relative", float(np.linalg.norm(np.array(v) - theirs) / exact), 1e-14)

    # Rotation vector to quaternion, against SciPy.
    vs = [rng.normal(size=3) * 10.0 ** rng.uniform(-12, 0.5) for _ in range(count)]
    out = run(driver, ["exp " + hexes(v) for v in vs])
    for v, q in zip(vs, out):
        theirs = Rotation.from_rotvec(v).as_quat()
        sign = 1 if np.dot(q, theirs) >= 0 else -1
        report.note("fromRotationVector vs SciPy, units of 2^-53", max(abs(sign * np.array(q) - theirs)) / U, 16)

    # All 24 Euler sequences, both ways.
    lines = []
    cases = []
    for index, sequence in enumerate(SEQUENCES):
        proper = sequence[0].lower() == sequence[2].lower()
        for _ in range(max(count // 24, 8)):
            a = rng.uniform(-math.pi, math.pi, size=3)
            a[1] = rng.uniform(0, math.pi) if proper else rng.uniform(-math.pi / 2, math.pi / 2)
            cases.append((index, sequence, a))
            lines.append(f"e2m {index} " + hexes(a))
    out = run(driver, lines)
    back = []
    for (index, sequence, a), m in zip(cases, out):
        theirs = Rotation.from_euler(sequence, a).as_matrix().reshape(9)
        report.note("eulerMatrix vs SciPy, units of 2^-53", max(abs(np.array(m) - theirs)) / U, 16)
        back.append(f"m2e {index} " + hexes(m))
    out = run(driver, back)
    for (index, sequence, a), (m, result) in zip(cases, zip([line for line in back], out)):
        matrix = np.array([float.fromhex(w) for w in m.split()[2:]]).reshape(3, 3)
        theirs = Rotation.from_matrix(matrix).as_euler(sequence)
        ours = np.array(result[:3])
        difference = np.abs((ours - theirs + math.pi) % (2 * math.pi) - math.pi)
        # Near a lock each angle alone is ill-conditioned; the matrix is not.
        middle = abs(math.sin(a[1])) if sequence[0].lower() != sequence[2].lower() else abs(math.cos(a[1]))
        if 1 - middle > 1e-6:
            report.note("askEulerAngles vs SciPy, radians", float(max(difference)), 1e-12)
        again = Rotation.from_euler(sequence, ours).as_matrix()
        if sequence == "xyz":
            # askRollPitchYaw recomputes the smaller of each (cosine, sine)
            # pair from the larger, which costs digits at small angles.
            report.note("xyz: eulerMatrix(askEulerAngles(m)) vs m", float(np.max(abs(again - matrix))), 1e-8)
        else:
            report.note("eulerMatrix(askEulerAngles(m)) vs m", float(np.max(abs(again - matrix))), 1e-14)

    # Slerp, against SciPy, on pairs with a . b >= 0 (SciPy's Slerp does not
    # take the short way).
    lines = []
    pairs = []
    for _ in range(count):
        a, b = Rotation.random(2, random_state=rng.integers(1 << 31)).as_quat()
        if np.dot(a, b) < 0:
            b = -b
        t = rng.uniform(0, 1)
        pairs.append((a, b, t))
        lines.append("slerp " + hexes([*a, *b, t]))
    out = run(driver, lines)
    for (a, b, t), q in zip(pairs, out):
        theirs = Slerp([0, 1], Rotation.from_quat([a, b]))([t]).as_quat()[0]
        sign = 1 if np.dot(q, theirs) >= 0 else -1
        report.note("slerp vs SciPy, units of 2^-53", max(abs(sign * np.array(q) - theirs)) / U, 64)
    return report.show()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--count", type=int, default=400)
    parser.add_argument("--seed", type=int, default=27)
    args = parser.parse_args()
    sys.exit(check(args.driver, args.count, args.seed))


if __name__ == "__main__":
    main()
