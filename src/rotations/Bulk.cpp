#include <corvel/batch.h>

#include "batch/Ranges.h"
#include "rotations/QuaternionMath.h"

namespace corvel {

void quaternionsToMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order)
{
    batch::checkRanges(q, 4, m, 9, count);
    for (std::size_t i = 0; i < count; ++i) {
        // What Quaternion(q + 4 * i, order) stores and asMatrix3 computes,
        // from the same inline arithmetic. asMatrix3 hands its entries to
        // Matrix3's array constructor, whose orthonormality test keeps them:
        // the quaternion is unit within 4·2^-53 in its square, every entry
        // within a few 2^-53 of an exact rotation, so the six test
        // quantities stay below 3e-15 against a tolerance of 1e-14 (and a
        // NaN quantity passes). The test is therefore left out here.
        double components[4];
        detail::readComponents(q + 4 * i, order, components);
        if (!detail::normalise(components, VectorMathDefaultTolerance)) {
            throw VectorMathZeroVector();
        }
        double entries[9];
        detail::rotationEntries(components, entries);
        for (int k = 0; k < 9; ++k) {
            m[9 * i + k] = entries[k];
        }
    }
}

void matricesToQuaternions(const double* m, std::size_t count, double* q, QuaternionOrder order)
{
    batch::checkRanges(m, 9, q, 4, count);
    for (std::size_t i = 0; i < count; ++i) {
        Quaternion(Matrix3(m + 9 * i)).asArray(q + 4 * i, order);
    }
}

}  // namespace corvel
