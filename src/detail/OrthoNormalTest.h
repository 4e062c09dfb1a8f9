#ifndef CORVEL_SRC_DETAIL_ORTHONORMALTEST_H
#define CORVEL_SRC_DETAIL_ORTHONORMALTEST_H

// Private to the library: Matrix3's orthonormality test and determinant on
// nine entries row by row, shared by Matrix3 and the bulk conversions, so
// that a bulk loop decides exactly as the array constructor does without a
// call per matrix.

#include <cmath>

namespace corvel::detail {

/// Rows whose six test quantities stay at or below this count as orthonormal.
constexpr double orthoNormalTolerance = 1e-14;

/// The dot product of two rows of three, summed from z to x as
/// Vector3::dot sums it.
inline double rowDot(const double* r, const double* s)
{
    return r[2] * s[2] + r[1] * s[1] + r[0] * s[0];
}

/// Whether the rows of the nine entries pass the orthonormality test: the
/// squared lengths within the tolerance of 1, the dot products of the pairs
/// within it of 0. Written as "fails when greater", so that a NaN quantity
/// does not fail.
inline bool passesOrthoNormalTest(const double* e)
{
    const double quantities[6] = {
        std::fabs(rowDot(e, e) - 1.0),
        std::fabs(rowDot(e + 3, e + 3) - 1.0),
        std::fabs(rowDot(e + 6, e + 6) - 1.0),
        std::fabs(rowDot(e, e + 3)),
        std::fabs(rowDot(e, e + 6)),
        std::fabs(rowDot(e + 3, e + 6)),
    };
    // All six compared before one branch: matrices that pass are the rule.
    bool fails = false;
    for (double quantity : quantities) {
        fails = fails | (quantity > orthoNormalTolerance);
    }
    return !fails;
}

/// The determinant of the nine entries, row by row, expanded along the
/// first column.
inline double determinantOfRows(const double* e)
{
    return (e[4] * e[8] - e[5] * e[7]) * e[0] - (e[1] * e[8] - e[2] * e[7]) * e[3] +
           (e[1] * e[5] - e[2] * e[4]) * e[6];
}

}  // namespace corvel::detail

#endif
