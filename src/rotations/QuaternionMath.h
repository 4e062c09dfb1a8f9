#ifndef CORVEL_SRC_ROTATIONS_QUATERNIONMATH_H
#define CORVEL_SRC_ROTATIONS_QUATERNIONMATH_H

// Private to the library: the arithmetic of a quaternion on plain arrays,
// shared by corvel::Quaternion and the bulk conversions, so that both give
// the same bits from one definition.

#include <cmath>
#include <cstddef>

#include <corvel/rotations.h>

namespace corvel::detail {

/// The Euclidean length of the N values, with no overflow or underflow on
/// the way: when the plain sum of squares leaves the range where squaring
/// is safe, the values are scaled by a power of two first (exactly), so
/// both ways give the same bits wherever both work. NaN for a NaN value,
/// infinity for an infinite one.
template <std::size_t N>
double euclideanLength(const double (&v)[N])
{
    double sum = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        sum += v[i] * v[i];
    }
    if (sum >= 0x1p-900 && sum <= 0x1p900) {
        return std::sqrt(sum);
    }
    if (sum != sum) {
        return sum;
    }
    double largest = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const double a = std::fabs(v[i]);
        if (a > largest) {
            largest = a;
        }
    }
    if (largest == 0.0 || std::isinf(largest)) {
        return largest;
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    double scaled = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const double t = std::ldexp(v[i], -exponent);
        scaled += t * t;
    }
    return std::ldexp(std::sqrt(scaled), exponent);
}

/// Divides the four components by their length when it exceeds tol and is
/// finite, and returns true; otherwise returns false and leaves them.
inline bool normalise(double (&q)[4], double tol)
{
    const double length = euclideanLength(q);
    if (!(length > tol) || std::isinf(length)) {
        return false;
    }
    for (double& c : q) {
        c = c / length;
    }
    return true;
}

/// The four components (x, y, z, w) from an array in the given order.
inline void readComponents(const double* in, QuaternionOrder order, double (&q)[4])
{
    if (order == QuaternionOrder::WXYZ) {
        q[0] = in[1];
        q[1] = in[2];
        q[2] = in[3];
        q[3] = in[0];
    } else {
        q[0] = in[0];
        q[1] = in[1];
        q[2] = in[2];
        q[3] = in[3];
    }
}

/// Writes the components (x, y, z, w) to an array in the given order.
inline void writeComponents(const double (&q)[4], QuaternionOrder order, double* out)
{
    if (order == QuaternionOrder::WXYZ) {
        out[0] = q[3];
        out[1] = q[0];
        out[2] = q[1];
        out[3] = q[2];
    } else {
        out[0] = q[0];
        out[1] = q[1];
        out[2] = q[2];
        out[3] = q[3];
    }
}

/// The nine entries, row by row, of the rotation of the unit quaternion q
/// (x, y, z, w): v * M turns v as q v q*. Each entry takes at most three
/// roundings; the diagonal leans on q being of unit length.
inline void rotationEntries(const double (&q)[4], double (&m)[9])
{
    const double x = q[0];
    const double y = q[1];
    const double z = q[2];
    const double w = q[3];
    const double x2 = x + x;
    const double y2 = y + y;
    const double z2 = z + z;
    const double xx = x * x2;
    const double yy = y * y2;
    const double zz = z * z2;
    const double xy = x * y2;
    const double xz = x * z2;
    const double yz = y * z2;
    const double wx = w * x2;
    const double wy = w * y2;
    const double wz = w * z2;
    m[0] = 1.0 - (yy + zz);
    m[1] = xy - wz;
    m[2] = xz + wy;
    m[3] = xy + wz;
    m[4] = 1.0 - (xx + zz);
    m[5] = yz - wx;
    m[6] = xz - wy;
    m[7] = yz + wx;
    m[8] = 1.0 - (xx + yy);
}

/// True when (x, y, z, w) is the canonical one of ±q: w > 0, or w zero and
/// the first non-zero of x, y, z positive.
inline bool isCanonical(const double (&q)[4])
{
    if (q[3] != 0.0) {
        return q[3] > 0.0;
    }
    if (q[0] != 0.0) {
        return q[0] > 0.0;
    }
    if (q[1] != 0.0) {
        return q[1] > 0.0;
    }
    return q[2] > 0.0;
}

/// The canonical unit quaternion (x, y, z, w) of the rotation matrix m
/// (entries row by row), from the largest of 4x², 4y², 4z², 4w²: the
/// column of the symmetric 4×4 form that it heads, normalised. The caller
/// has checked the determinant. NaN entries give NaN components.
inline void quaternionOfEntries(const double (&m)[9], double (&q)[4])
{
    const double m00 = m[0];
    const double m11 = m[4];
    const double m22 = m[8];
    const double trace = m00 + m11 + m22;
    // The largest of trace, m00, m11, m22 picks the largest component;
    // ties go to the first in that order.
    int branch = 3;
    double largest = trace;
    if (m00 > largest) {
        branch = 0;
        largest = m00;
    }
    if (m11 > largest) {
        branch = 1;
        largest = m11;
    }
    if (m22 > largest) {
        branch = 2;
    }
    switch (branch) {
    case 0:
        q[0] = 1.0 + m00 - m11 - m22;
        q[1] = m[1] + m[3];
        q[2] = m[2] + m[6];
        q[3] = m[7] - m[5];
        break;
    case 1:
        q[0] = m[1] + m[3];
        q[1] = 1.0 - m00 + m11 - m22;
        q[2] = m[5] + m[7];
        q[3] = m[2] - m[6];
        break;
    case 2:
        q[0] = m[2] + m[6];
        q[1] = m[5] + m[7];
        q[2] = 1.0 - m00 - m11 + m22;
        q[3] = m[3] - m[1];
        break;
    default:
        q[0] = m[7] - m[5];
        q[1] = m[2] - m[6];
        q[2] = m[3] - m[1];
        q[3] = 1.0 + trace;
        break;
    }
    // The leading value is at least 1, the length at most 4: no scaling.
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (double& c : q) {
        c = c / length;
    }
    if (!isCanonical(q)) {
        for (double& c : q) {
            c = -c;
        }
    }
}

/// The library's own way in: components kept exactly as given.
struct QuaternionAccess {
    static Quaternion fromComponents(const double (&q)[4])
    {
        return Quaternion(Quaternion::Unnormalised{}, q[0], q[1], q[2], q[3]);
    }
};

}  // namespace corvel::detail

#endif
