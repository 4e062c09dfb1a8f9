#include <corvel/batch.h>

#include "batch/Ranges.h"
#include "rotations/Bulk.h"
#include "rotations/QuaternionMath.h"

namespace corvel {

namespace detail {

std::size_t writeMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        // What Quaternion(q + 4 * i, order) stores and asMatrix3 computes,
        // from the same inline arithmetic. asMatrix3 hands its entries to
        // Matrix3's array constructor, whose orthonormality test keeps them:
        // the quaternion is unit within 4·2^-53 in its square, every entry
        // within a few 2^-53 of an exact rotation, so the six test
        // quantities stay below 3e-15 against a tolerance of 1e-14 (and a
        // NaN quantity passes). The test is therefore left out here.
        double components[4];
        readComponents(q + 4 * i, order, components);
        if (!normalise(components, VectorMathDefaultTolerance)) {
            return i;
        }
        double entries[9];
        rotationEntries(components, entries);
        for (int k = 0; k < 9; ++k) {
            m[9 * i + k] = entries[k];
        }
    }
    return count;
}

std::size_t writeQuaternions(const double* m, std::size_t count, double* q, QuaternionOrder order) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        const Matrix3 matrix(m + 9 * i);
        // Quaternion(const Matrix3&) throws for exactly these.
        if (matrix.askDeterminant() < 0.0) {
            return i;
        }
        Quaternion(matrix).asArray(q + 4 * i, order);
    }
    return count;
}

}  // namespace detail

void quaternionsToMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order)
{
    batch::checkRanges(q, 4, m, 9, count);
    if (detail::writeMatrices(q, count, m, order) != count) {
        throw VectorMathZeroVector();
    }
}

void matricesToQuaternions(const double* m, std::size_t count, double* q, QuaternionOrder order)
{
    batch::checkRanges(m, 9, q, 4, count);
    if (detail::writeQuaternions(m, count, q, order) != count) {
        throw NotARotation();
    }
}

}  // namespace corvel
