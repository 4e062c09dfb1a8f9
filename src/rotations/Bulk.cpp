#include <corvel/batch.h>

#include "batch/Ranges.h"
#include "rotations/QuaternionMath.h"

namespace corvel {

void quaternionsToMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order)
{
    batch::checkRanges(q, 4, m, 9, count);
    for (std::size_t i = 0; i < count; ++i) {
        Quaternion(q + 4 * i, order).asMatrix3().asArray(m + 9 * i);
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
