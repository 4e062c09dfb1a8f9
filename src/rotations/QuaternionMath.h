#ifndef CORVEL_SRC_ROTATIONS_QUATERNIONMATH_H
#define CORVEL_SRC_ROTATIONS_QUATERNIONMATH_H

// Private to the library: the arithmetic of a quaternion on plain arrays,
// shared by corvel::Quaternion and the bulk conversions, so that both give
// the same bits from one definition.

#include <cmath>
#include <cstddef>
#include <utility>

#include <corvel/rotations.h>

#include "portable/DoubleDouble.h"

namespace corvel::detail {

/// The exponent e of the largest magnitude among the N values (2^(e−1) <=
/// it < 2^e), through which they scale exactly; false, with the length
/// itself in length, when that largest is zero, infinite or NaN.
template <std::size_t N>
bool scalingExponent(const double (&v)[N], int& exponent, double& length)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const double a = std::fabs(v[i]);
        if (a != a) {
            length = a;
            return false;
        }
        if (a > largest) {
            largest = a;
        }
    }
    if (largest == 0.0 || std::isinf(largest)) {
        length = largest;
        return false;
    }
    std::frexp(largest, &exponent);
    return true;
}

/// ((0 + v0²) + v1²) + ..., in that order.
template <std::size_t N, std::size_t... I>
inline double squaresFrom(const double (&v)[N], std::index_sequence<I...>)
{
    double sum = 0.0;
    ((sum += v[I] * v[I]), ...);
    return sum;
}

/// The length of the N values scaled by a power of two first (exactly), for
/// sums of squares outside the range where squaring is safe. Kept out of
/// line, so that the common case inlines.
template <std::size_t N>
[[gnu::noinline]] double scaledLength(const double (&v)[N])
{
    int exponent = 0;
    double length = 0.0;
    if (!scalingExponent(v, exponent, length)) {
        return length;
    }
    double scaled = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const double t = std::ldexp(v[i], -exponent);
        scaled += t * t;
    }
    return std::ldexp(std::sqrt(scaled), exponent);
}

/// The Euclidean length of the N values, with no overflow or underflow on
/// the way: when the plain sum of squares leaves the range where squaring
/// is safe, the values are scaled by a power of two first (exactly), so
/// both ways give the same bits wherever both work. NaN for a NaN value,
/// infinity for an infinite one.
template <std::size_t N>
inline double euclideanLength(const double (&v)[N])
{
    // A fold, not a loop: the loop vectorizer would load the values in
    // pairs straight after they were stored one by one, and wait for the
    // stores to reach the cache.
    const double sum = squaresFrom(v, std::make_index_sequence<N>{});
    if (sum >= 0x1p-900 && sum <= 0x1p900) {
        return std::sqrt(sum);
    }
    return scaledLength(v);
}

/// The Euclidean length of the N values to within about half an ulp: the
/// squares summed in double-double after an exact scaling by a power of
/// two, and the square root corrected once. For the angles, whose relative
/// error it bounds. NaN for a NaN value, infinity for an infinite one.
template <std::size_t N>
double preciseLength(const double (&v)[N])
{
    int exponent = 0;
    double length = 0.0;
    if (!scalingExponent(v, exponent, length)) {
        return length;
    }
    portable::DoubleDouble sum{0.0, 0.0};
    for (std::size_t i = 0; i < N; ++i) {
        const double t = std::ldexp(v[i], -exponent);
        sum = portable::add(sum, portable::twoProduct(t, t));
    }
    const double root = std::sqrt(sum.hi);
    const portable::DoubleDouble rootSquared = portable::twoProduct(root, root);
    const double residual = ((sum.hi - rootSquared.hi) - rootSquared.lo) + sum.lo;
    return std::ldexp(root + residual / (root + root), exponent);
}

/// Scales the four components to unit length when their length exceeds
/// tol and is finite, and returns true; otherwise returns false and leaves
/// them. One division and four products: the square of the result is 1
/// within a few 2^-53, which every use allows for (the matrix divides by
/// it, the angles do not depend on it), and a bulk conversion is not held
/// up by four divisions per rotation. Components whose length is already
/// within 2^-51 of 1 are kept as they are: the result of a normalisation
/// lies in that band, so normalising again (a quaternion handed back
/// through C, JavaScript or a copy of its components) changes no bit.
inline bool normalise(double (&q)[4], double tol)
{
    double length = euclideanLength(q);
    if (!(length > tol) || std::isinf(length)) {
        return false;
    }
    if (length >= 1.0 - 0x1p-51 && length <= 1.0 + 0x1p-51) {
        return true;
    }
    if (length < 0x1p-1000) {
        // The reciprocal of so small a length would overflow: scale up by
        // a power of two first, exactly.
        for (double& c : q) {
            c = c * 0x1p1000;
        }
        length = euclideanLength(q);
    }
    // Written out, not as a loop: the loop vectorizer would load the
    // components in pairs straight after they were stored one by one, and
    // wait for the stores to reach the cache.
    const double reciprocal = 1.0 / length;
    q[0] = q[0] * reciprocal;
    q[1] = q[1] * reciprocal;
    q[2] = q[2] * reciprocal;
    q[3] = q[3] * reciprocal;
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

/// The nine entries, row by row, of the rotation of the quaternion q
/// (x, y, z, w): v * M turns v as q v q* / |q|². Dividing by |q|² takes out
/// what q's length, unit only up to rounding, would leave in the entries,
/// and the diagonal as (w² + x²) − (y² + z²) keeps its roundings on values
/// of at most 1: each entry is within a few 2^-53 of the exact one.
inline void rotationEntries(const double (&q)[4], double* m)
{
    const double x = q[0];
    const double y = q[1];
    const double z = q[2];
    const double w = q[3];
    const double xx = x * x;
    const double yy = y * y;
    const double zz = z * z;
    const double ww = w * w;
    const double h = 1.0 / ((xx + yy) + (zz + ww));
    const double s = h + h;
    const double xy = x * y;
    const double xz = x * z;
    const double yz = y * z;
    const double wx = w * x;
    const double wy = w * y;
    const double wz = w * z;
    m[0] = ((ww + xx) - (yy + zz)) * h;
    m[1] = (xy - wz) * s;
    m[2] = (xz + wy) * s;
    m[3] = (xy + wz) * s;
    m[4] = ((ww + yy) - (xx + zz)) * h;
    m[5] = (yz - wx) * s;
    m[6] = (xz - wy) * s;
    m[7] = (yz + wx) * s;
    m[8] = ((ww + zz) - (xx + yy)) * h;
}

/// True when (x, y, z, w) is the canonical one of ±q: w > 0, or w zero and
/// the first non-zero of x, y, z positive.
inline bool isCanonical(const double (&q)[4])
{
    // Every comparison made and combined without a branch: the sign of a
    // rotation's quaternion is as good as random, and a guessed branch on
    // it would stall each conversion of a bulk loop on the one before.
    // A NaN counts as non-zero and not positive, as it does in a chain of
    // ifs.
    const bool hasW = q[3] != 0.0;
    const bool hasX = q[0] != 0.0;
    const bool hasY = q[1] != 0.0;
    const bool lastPositive = (hasY & (q[1] > 0.0)) | (!hasY & (q[2] > 0.0));
    const bool fromX = (hasX & (q[0] > 0.0)) | (!hasX & lastPositive);
    return (hasW & (q[3] > 0.0)) | (!hasW & fromX);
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
    // ties go to the first in that order. The choice is computed rather
    // than steered by branches: which component is largest is as good as
    // random in a bulk loop, and a guessed branch would stall each
    // conversion on the one before. Each diagonal entry is compared with
    // the other three at once (strictly with those before it, so that a
    // tie goes to the first), not with a running largest, so that the
    // choice waits for one comparison instead of three in a row. A NaN on
    // the diagonal makes the trace NaN: no entry wins, and the trace's
    // column is taken.
    const bool xWins = (m00 > trace) & (m00 >= m11) & (m00 >= m22);
    const bool yWins = (m11 > trace) & (m11 > m00) & (m11 >= m22);
    const bool zWins = (m22 > trace) & (m22 > m00) & (m22 > m11);
    // At most one wins: 0, 1 or 2 for it, 3 for none.
    const int branch = 3 - 3 * int{xWins} - 2 * int{yWins} - int{zWins};
    // The four columns of the symmetric form, each 4·(its component)·q;
    // all are formed and the chosen one read by its index, which a
    // processor does without guessing.
    const double s01 = m[1] + m[3];
    const double s02 = m[2] + m[6];
    const double s12 = m[5] + m[7];
    const double d21 = m[7] - m[5];
    const double d02 = m[2] - m[6];
    const double d10 = m[3] - m[1];
    const double columns[4][4] = {
        {1.0 + m00 - m11 - m22, s01, s02, d21},
        {s01, 1.0 - m00 + m11 - m22, s12, d02},
        {s02, s12, 1.0 - m00 - m11 + m22, d10},
        {d21, d02, d10, 1.0 + trace},
    };
    q[0] = columns[branch][0];
    q[1] = columns[branch][1];
    q[2] = columns[branch][2];
    q[3] = columns[branch][3];
    // The leading value is at least 1, the length at most 4: no scaling.
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // The canonical sign (+1 or −1, exact) goes with the reciprocal, read
    // from a table for the same reason as the branch.
    constexpr double signs[2] = {-1.0, 1.0};
    const double scale = signs[isCanonical(q) ? 1 : 0] / length;
    q[0] = q[0] * scale;
    q[1] = q[1] * scale;
    q[2] = q[2] * scale;
    q[3] = q[3] * scale;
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
