#ifndef CORVEL_BENCH_EIGENSAME_H
#define CORVEL_BENCH_EIGENSAME_H

// The deliberate peer "eigen_same": Eigen types doing the arithmetic the
// library's contract requires, operation for operation and in the same
// order, so that the table can tell the contract's cost from the cost of the
// library's calls. For everything but the matrix product (where Eigen's own
// product is used) it gives the very bits the library gives; checkSame() in
// bench.cpp verifies that on all inputs before anything is timed.

#include <cmath>

#include <Eigen/Dense>

// The library's own choice of sine, cosine and arc tangent (src/detail/Trig.h), so
// that the peer's trigonometry is the library's too.
#include "detail/Trig.h"


namespace same {

using Eigen::Matrix3d;
using Eigen::Vector3d;

constexpr double kTol = 1e-10;        // axis and (cosine, sine) tolerance
constexpr double kOrthoTol = 1e-14;   // orthonormality test

struct ZeroVector {};

// z·z + y·y + x·x, in that order.
inline double dot(const Vector3d& a, const Vector3d& b) { return a.z() * b.z() + a.y() * b.y() + a.x() * b.x(); }
inline double dotRows(const Matrix3d& m, int i, int j) { return m(i, 2) * m(j, 2) + m(i, 1) * m(j, 1) + m(i, 0) * m(j, 0); }
inline double dotRow(const Matrix3d& m, int i, const Vector3d& v) { return m(i, 2) * v.z() + m(i, 1) * v.y() + m(i, 0) * v.x(); }

// v * M: (v · row 0, v · row 1, v · row 2).
inline Vector3d times(const Vector3d& v, const Matrix3d& m) { return Vector3d(dotRow(m, 0, v), dotRow(m, 1, v), dotRow(m, 2, v)); }

inline Vector3d cross(const Vector3d& a, const Vector3d& b)
{
    return Vector3d(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}

inline double magnitude(const Vector3d& v) { return std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z()); }

// As askUnit decides: true and u = v / |v| when |v| >= tol, else false.
inline bool assignUnit(const Vector3d& v, double tol, Vector3d& u)
{
    const double m = magnitude(v);
    if (m >= tol) {
        const double r = 1.0 / m;
        u = Vector3d(r * v.x(), r * v.y(), r * v.z());
        return true;
    }
    return false;
}

inline Vector3d unit(const Vector3d& v, double tol)
{
    Vector3d u;
    if (assignUnit(v, tol, u)) {
        return u;
    }
    throw ZeroVector();
}

// The six quantities, in order; the first above the tolerance fails.
inline bool isOrthoNormal(const Matrix3d& m)
{
    const double q[6] = {
        std::fabs(dotRows(m, 0, 0) - 1.0), std::fabs(dotRows(m, 1, 1) - 1.0), std::fabs(dotRows(m, 2, 2) - 1.0),
        std::fabs(dotRows(m, 0, 1)),       std::fabs(dotRows(m, 0, 2)),       std::fabs(dotRows(m, 1, 2)),
    };
    for (double x : q) {
        if (x > kOrthoTol) {
            return false;
        }
    }
    return true;
}

struct Pair {
    double c;
    double s;
};

inline double signOf(double x) { return x > 0 ? 1.0 : -1.0; }

// A (cosine, sine) pair snapped onto an axis or brought back to c² + s² = 1.
inline Pair adjusted(double c, double s)
{
    const double nearOne = 1.0 - kTol;
    if (std::fabs(c) > nearOne || !(std::fabs(s) > kTol)) {
        return {signOf(c), 0.0};
    }
    if (std::fabs(s) > nearOne || !(std::fabs(c) > kTol)) {
        return {0.0, signOf(s)};
    }
    const double c2 = c * c;
    const double s2 = s * s;
    if (std::fabs(c2 + s2 - 1.0) < kTol * kTol) {
        return {c, s};
    }
    if (std::fabs(c) > std::fabs(s)) {
        return {c, signOf(s) * std::sqrt(1.0 - c2)};
    }
    return {signOf(c) * std::sqrt(1.0 - s2), s};
}

inline Pair raw(double angle)
{
    Pair pair{};
    corvel::detail::sineAndCosine(angle, pair.s, pair.c);
    return pair;
}

// Rz(yaw) · Ry(pitch) · Rx(roll), grouped as the library groups it.
inline Matrix3d fromPairs(const Pair& r, const Pair& p, const Pair& y)
{
    Matrix3d m;
    m << y.c * p.c, (y.c * p.s) * r.s - y.s * r.c, (y.c * p.s) * r.c + y.s * r.s,
         y.s * p.c, (y.s * p.s) * r.s + y.c * r.c, (y.s * p.s) * r.c - y.c * r.s,
         -p.s,      p.c * r.s,                     p.c * r.c;
    return m;
}

inline void angleCosines(const Matrix3d& m, Pair* roll, Pair* pitch, Pair* yaw)
{
    const double b = m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0);
    if (std::fabs(b) > kTol * kTol) {
        const double q = std::sqrt(b);
        *pitch = adjusted(q, -m(2, 0));
        const double r = 1.0 / q;
        *roll = adjusted(r * m(2, 2), r * m(2, 1));
        *yaw = adjusted(r * m(0, 0), r * m(1, 0));
        return;
    }
    *yaw = adjusted(1.0, 0.0);
    if (m(2, 0) < 0) {
        *pitch = adjusted(0.0, 1.0);
        *roll = adjusted(m(1, 1), m(0, 1));
    } else {
        *pitch = adjusted(0.0, -1.0);
        *roll = adjusted(m(1, 1), -m(0, 1));
    }
}

inline void adjustAxes(Matrix3d& m)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double a = m(i, j);
            if (std::fabs(a) <= kTol) {
                m(i, j) = a != 0 ? 0.0 : a;
                continue;
            }
            if (std::fabs(std::fabs(a) - 1.0) <= kTol) {
                for (int k = 0; k < 3; ++k) {
                    m(i, k) = k == j ? (a > 0 ? 1.0 : -1.0) : (m(i, k) != 0 ? 0.0 : m(i, k));
                }
                break;
            }
        }
    }
}

inline void orthoNormalize(Matrix3d& m)
{
    bool first = true;
    while (!isOrthoNormal(m)) {
        if (first) {
            adjustAxes(m);
        }
        Pair r{1.0, 0.0};
        Pair p{1.0, 0.0};
        Pair y{1.0, 0.0};
        angleCosines(m, &r, &p, &y);
        m = fromPairs(r, p, y);
        if (first) {
            adjustAxes(m);
        }
        first = false;
    }
}

inline Matrix3d fromRollPitchYaw(double roll, double pitch, double yaw)
{
    const Pair y = raw(yaw);
    const Pair p = raw(pitch);
    const Pair r = raw(roll);
    Matrix3d m = fromPairs(r, p, y);
    orthoNormalize(m);
    return m;
}

inline Matrix3d fromAngleAxis(double angle, const Vector3d& axis)
{
    Vector3d u(0.0, 0.0, 0.0);
    double s = 0.0;
    double c = 1.0;
    if (assignUnit(axis, kTol, u)) {
        corvel::detail::sineAndCosine(angle, s, c);
    }
    const double x = u.x();
    const double y = u.y();
    const double z = u.z();
    const double t = 1.0 - c;
    Matrix3d m;
    m << (t * x) * x + c,     (t * x) * y - z * s, y * s + (t * x) * z,
         z * s + (t * x) * y, (t * y) * y + c,     (t * y) * z - x * s,
         (t * x) * z - y * s, x * s + (t * y) * z, (t * z) * z + c;
    orthoNormalize(m);
    return m;
}

inline Vector3d rollPitchYaw(const Matrix3d& m)
{
    Pair r{1.0, 0.0};
    Pair p{1.0, 0.0};
    Pair y{1.0, 0.0};
    angleCosines(m, &r, &p, &y);
    using corvel::detail::arcTangent2;
    return Vector3d(arcTangent2(r.s, r.c), arcTangent2(p.s, p.c), arcTangent2(y.s, y.c));
}

// The library's a * b (a applied first) is Eigen's b * a; Eigen's own
// product, then the orthonormalization every product ends with.
inline Matrix3d product(const Matrix3d& a, const Matrix3d& b)
{
    Matrix3d m = b * a;
    orthoNormalize(m);
    return m;
}

inline Matrix3d transpose(const Matrix3d& a)
{
    Matrix3d m = a.transpose();
    orthoNormalize(m);
    return m;
}

// The entries Quaternion::asMatrix3 computes from q, before any test:
// divided by the squared length, the diagonal as (w² + x²) − (y² + z²).
inline Matrix3d entriesOfQuaternion(const Eigen::Quaterniond& q)
{
    const double x = q.x();
    const double y = q.y();
    const double z = q.z();
    const double w = q.w();
    const double xx = x * x;
    const double yy = y * y;
    const double zz = z * z;
    const double ww = w * w;
    const double h = 1.0 / ((xx + yy) + (zz + ww));
    const double s = h + h;
    Matrix3d m;
    m << ((ww + xx) - (yy + zz)) * h, (x * y - w * z) * s, (x * z + w * y) * s,
         (x * y + w * z) * s, ((ww + yy) - (xx + zz)) * h, (y * z - w * x) * s,
         (x * z - w * y) * s, (y * z + w * x) * s, ((ww + zz) - (xx + yy)) * h;
    return m;
}

// Quaternion::asMatrix3 in Eigen: those entries, then the orthonormality
// test of the array constructor, which they always pass.
inline Matrix3d fromQuaternion(const Eigen::Quaterniond& q)
{
    Matrix3d m = entriesOfQuaternion(q);
    if (!isOrthoNormal(m)) {
        orthoNormalize(m);
    }
    return m;
}

}  // namespace same

#endif
