#!/usr/bin/python3
"""The estimators beside SciPy's Rotation.align_vectors and Rotation.mean,
and beside the exact solution of the same double data (mpmath).

    compare_scipy.py DRIVER [--table]

DRIVER is estimation_driver. Fails when, on well-conditioned data, a fit
or a mean differs from SciPy's by more than 1e-14 rad and the exact answer
does not side with the library; prints which one is right either way.
--table also prints how the error grows as the data approach degeneracy.
"""
import subprocess
import sys

import mpmath
import numpy as np
from scipy.spatial.transform import Rotation

mpmath.mp.prec = 200
BOUND = 1e-14


def run(driver, requests):
    """The driver's answer lines for the request text."""
    done = subprocess.run([driver], input=requests, capture_output=True, text=True, check=True)
    return done.stdout.splitlines()


def fit_request(kind, a, b, weights=None, tol=0.0):
    lines = [f"{kind} {len(a)} {0 if weights is None else 1} {tol.hex()}"]
    for i in range(len(a)):
        row = [float(v).hex() for v in (*a[i], *b[i])]
        if weights is not None:
            row.append(float(weights[i]).hex())
        lines.append(" ".join(row))
    return "\n".join(lines) + "\n"


def doubles(line):
    return [float.fromhex(word) for word in line.split()]


def angle(m1, m2):
    """The angle of the rotation between two rotation matrices."""
    d = np.linalg.norm(np.asarray(m1) - np.asarray(m2))
    return 2.0 * np.arcsin(min(1.0, d / np.sqrt(8.0)))


def exact_fit(a, b, weights):
    """The exact best rotation matrix (as mpmath numbers) of the double data:
    the top eigenvector of Davenport's matrix, with its eigenvalue gap."""
    w = [mpmath.mpf(1)] * len(a) if weights is None else [mpmath.mpf(float(x)) for x in weights]
    B = mpmath.zeros(3, 3)
    for i in range(len(a)):
        for j in range(3):
            for k in range(3):
                B[j, k] += w[i] * mpmath.mpf(float(b[i][j])) * mpmath.mpf(float(a[i][k]))
    s = B[0, 0] + B[1, 1] + B[2, 2]
    z = [B[2, 1] - B[1, 2], B[0, 2] - B[2, 0], B[1, 0] - B[0, 1]]
    K = mpmath.zeros(4, 4)
    for j in range(3):
        for k in range(3):
            K[j, k] = B[j, k] + B[k, j] - (s if j == k else 0)
        K[j, 3] = K[3, j] = z[j]
    K[3, 3] = s
    values, vectors = mpmath.eigsy(K)
    order = sorted(range(4), key=lambda i: values[i])
    x, y, zz, ww = (vectors[r, order[-1]] for r in range(4))
    R = [[1 - 2 * (y * y + zz * zz), 2 * (x * y - zz * ww), 2 * (x * zz + y * ww)],
         [2 * (x * y + zz * ww), 1 - 2 * (x * x + zz * zz), 2 * (y * zz - x * ww)],
         [2 * (x * zz - y * ww), 2 * (y * zz + x * ww), 1 - 2 * (x * x + y * y)]]
    scale = mpmath.sqrt(sum(w[i] * sum(mpmath.mpf(float(v)) ** 2 for v in a[i]) for i in range(len(a)))
                        * sum(w[i] * sum(mpmath.mpf(float(v)) ** 2 for v in b[i]) for i in range(len(a))))
    return R, (values[order[-1]] - values[order[-2]]) / scale


def exact_residual(a, b, weights, exact):
    """sqrt(Σ wᵢ ‖R aᵢ − bᵢ‖²) for the exact rotation R."""
    total = mpmath.mpf(0)
    for i in range(len(a)):
        w = mpmath.mpf(1) if weights is None else mpmath.mpf(float(weights[i]))
        for j in range(3):
            r = sum(exact[j][k] * mpmath.mpf(float(a[i][k])) for k in range(3)) - mpmath.mpf(float(b[i][j]))
            total += w * r * r
    return mpmath.sqrt(total)


def exact_angle(m, exact):
    d = mpmath.sqrt(sum((mpmath.mpf(float(m[i][j])) - exact[i][j]) ** 2 for i in range(3) for j in range(3)))
    return float(2 * mpmath.asin(d / mpmath.sqrt(8)))


def compare_fits(driver, rng, failures):
    cases = []
    for n, noise, weighted in [(3, 0.0, False), (10, 1e-3, False), (100, 1e-2, True), (1000, 1e-3, True),
                               (4, 0.5, True), (50, 0.0, True)]:
        r = Rotation.random(random_state=rng)
        a = rng.normal(size=(n, 3))
        b = r.apply(a) + noise * rng.normal(size=(n, 3))
        weights = rng.uniform(0.1, 3.0, size=n) if weighted else None
        cases.append((f"vectors n={n} noise={noise} weighted={weighted}", a, b, weights))
    requests = "".join(fit_request("vectors", a, b, w) for _, a, b, w in cases)
    worst = 0.0
    for (name, a, b, weights), line in zip(cases, run(driver, requests)):
        ours = np.array(doubles(line)[:9]).reshape(3, 3)
        # SciPy's first argument is the target: align_vectors(to, from).
        theirs, rssd = Rotation.align_vectors(b, a, weights)
        gap = angle(ours, theirs.as_matrix())
        worst = max(worst, gap)
        ours_rssd = doubles(line)[9]
        if abs(ours_rssd - rssd) > 1e-12 * max(1.0, rssd):
            exact, _ = exact_fit(a, b, weights)
            exact_rssd = exact_residual(a, b, weights, exact)
            e_ours, e_theirs = abs(ours_rssd - exact_rssd), abs(rssd - exact_rssd)
            verdict = "corvel" if e_ours <= e_theirs else "SciPy"
            print(f"{name}: rssd {ours_rssd!r}, SciPy's {rssd!r}, exact {float(exact_rssd)!r}: {verdict} is right")
            if e_ours > 1e-12 * max(1.0, rssd):
                failures.append(f"{name}: rssd {ours_rssd!r} against the exact {float(exact_rssd)!r}")
        if gap > BOUND:
            exact, _ = exact_fit(a, b, weights)
            e_ours, e_theirs = exact_angle(ours, exact), exact_angle(theirs.as_matrix(), exact)
            verdict = "corvel" if e_ours <= e_theirs else "SciPy"
            print(f"{name}: {gap:.3g} rad apart; exact: corvel off {e_ours:.3g}, SciPy off {e_theirs:.3g}:"
                  f" {verdict} is right")
            if e_ours > BOUND:
                failures.append(f"{name}: corvel {e_ours:.3g} rad from the exact fit")
    print(f"alignVectors against SciPy's align_vectors: at most {worst:.3g} rad apart")

    # alignPoints: SciPy's fit of the centred points, and its translation.
    r = Rotation.random(random_state=rng)
    a = rng.normal(size=(200, 3)) * [3.0, 2.0, 0.0] + [5.0, -1.0, 2.0]
    b = r.apply(a) + [0.5, 7.0, -3.0] + 1e-3 * rng.normal(size=(200, 3))
    line = run(driver, fit_request("points", a, b))[0]
    values = doubles(line)
    origin, frame = np.array(values[:3]), np.array(values[3:12]).reshape(3, 3)
    ca, cb = a.mean(axis=0), b.mean(axis=0)
    theirs, _ = Rotation.align_vectors(b - cb, a - ca)
    gap = angle(frame.T, theirs.as_matrix())
    shift = np.abs(origin - (cb - theirs.apply(ca))).max()
    print(f"alignPoints of a planar set against SciPy: {gap:.3g} rad, origins {shift:.3g} apart")
    if gap > BOUND or shift > 1e-13:
        failures.append(f"alignPoints: {gap:.3g} rad, {shift:.3g}")


def compare_means(driver, rng, failures):
    worst = 0.0
    requests, cases = "", []
    for n, spread, weighted in [(2, 0.3, False), (10, 0.5, True), (100, 1.0, False), (1000, 0.2, True)]:
        centre = Rotation.random(random_state=rng)
        q = (Rotation.from_rotvec(spread * rng.normal(size=(n, 3))) * centre).as_quat()
        q[::3] = -q[::3]
        weights = rng.uniform(0.0, 2.0, size=n) if weighted else None
        cases.append((f"mean n={n} spread={spread} weighted={weighted}", q, weights))
        lines = [f"mean {n} {int(weighted)} {0.0.hex()}"]
        for i in range(n):
            row = [float(v).hex() for v in q[i]] + ([float(weights[i]).hex()] if weighted else [])
            lines.append(" ".join(row))
        requests += "\n".join(lines) + "\n"
    for (name, q, weights), line in zip(cases, run(driver, requests)):
        ours = Rotation.from_quat(doubles(line))
        theirs = Rotation.from_quat(q).mean(weights)
        gap = angle(ours.as_matrix(), theirs.as_matrix())
        worst = max(worst, gap)
        if gap > BOUND:
            failures.append(f"{name}: {gap:.3g} rad from SciPy's mean")
    print(f"meanRotation against SciPy's Rotation.mean: at most {worst:.3g} rad apart")


def compare_random(driver, failures):
    """randomRotations against its documented generator, evaluated here with
    the C runtime's sine and cosine (so within rounding, not to the bit)."""
    mask = (1 << 64) - 1
    state, draws = 0x0123456789ABCDEF, []
    for _ in range(3 * 100):
        state = (state + 0x9E3779B97F4A7C15) & mask
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
        draws.append(((z ^ (z >> 31)) >> 11) * 2.0 ** -53)
    u = np.array(draws).reshape(100, 3)
    a, b = np.sqrt(1 - u[:, 0]), np.sqrt(u[:, 0])
    s, t = 2 * np.pi * u[:, 1], 2 * np.pi * u[:, 2]
    expected = np.stack([a * np.sin(s), a * np.cos(s), b * np.sin(t), b * np.cos(t)], axis=1)
    ours = np.array(doubles(run(driver, f"random {0x0123456789ABCDEF} 100\n")[0])).reshape(100, 4)
    gap = np.abs(ours - expected).max()
    print(f"randomRotations against the documented generator: components within {gap:.3g}")
    if gap > 1e-15:
        failures.append(f"randomRotations: {gap:.3g}")


def degeneracy_table(driver, rng):
    """Vectors spread about one direction by a shrinking angle: the relative
    gap, and how far corvel's and SciPy's fits lie from the exact fit of the
    same doubles and from the rotation that made them."""
    r = Rotation.random(random_state=rng)
    base = rng.normal(size=(20, 3))
    # Spread along the coordinate axes, then about a general direction.
    for name, turn in [("along x", np.eye(3)), ("general", Rotation.random(random_state=rng).as_matrix())]:
        print(f"spread ({name})  rel. gap   corvel-exact  SciPy-exact   exact-true")
        degeneracy_rows(driver, base, r, turn)


def degeneracy_rows(driver, base, r, turn):
    for spread in [1e-1, 1e-2, 1e-3, 3e-4, 1e-4, 3e-5, 1e-5, 3e-6, 1e-6, 3e-7]:
        a = (base * [1.0, spread, spread]) @ turn.T
        b = r.apply(a)
        line = run(driver, fit_request("vectors", a, b))[0]
        exact, gap = exact_fit(a, b, None)
        if line == "degenerate":
            print(f"{spread:16.1e}  {float(gap):9.2e}   degenerate")
            continue
        ours = np.array(doubles(line)[:9]).reshape(3, 3)
        theirs, _ = Rotation.align_vectors(b, a)
        print(f"{spread:16.1e}  {float(gap):9.2e}   {exact_angle(ours, exact):11.2e}  "
              f"{exact_angle(theirs.as_matrix(), exact):11.2e}  {exact_angle(r.as_matrix(), exact):11.2e}")


def main():
    driver = sys.argv[1]
    rng = np.random.default_rng(20270103)
    failures = []
    compare_fits(driver, rng, failures)
    compare_means(driver, rng, failures)
    compare_random(driver, failures)
    if "--table" in sys.argv:
        degeneracy_table(driver, rng)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
