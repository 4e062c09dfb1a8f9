#include <corvel/batch.h>

#include "batch/Ranges.h"
#include "batch/kernels/Kernels.h"
#include "detail/OrthoNormalTest.h"
#include "rotations/Bulk.h"
#include "rotations/QuaternionMath.h"

namespace corvel {

namespace detail {

namespace {

/// The loop both directions share: prepare(i, values) reads element i and
/// says whether it converts, finish(i, values) writes it. Returns the index
/// of the first element that does not convert, or count, with every element
/// before it written.
///
/// Four elements a step: each is one long chain of dependent operations (a
/// square root and a division or two), and several side by side keep the
/// processor busy while each waits. All four are prepared before any is
/// written, and written in order up to the first that fails.
template <std::size_t N, class Prepare, class Finish>
std::size_t convertFourAtATime(std::size_t count, Prepare prepare, Finish finish)
{
    constexpr std::size_t step = 4;
    std::size_t i = 0;
    for (; i + step <= count; i += step) {
        double values[step][N];
        bool converts[step];
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            converts[k] = prepare(i + k, values[k]);
        }
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            if (!converts[k]) {
                return i + k;
            }
            finish(i + k, values[k]);
        }
    }
    for (; i < count; ++i) {
        double values[N];
        if (!prepare(i, values)) {
            return i;
        }
        finish(i, values);
    }
    return count;
}

std::size_t writeMatricesOneByOne(const double* q, std::size_t count, double* m, QuaternionOrder order)
{
    // What Quaternion(q + 4 * i, order) stores and asMatrix3 computes, from
    // the same inline arithmetic. asMatrix3 hands its entries to Matrix3's
    // array constructor, whose orthonormality test keeps them: the
    // quaternion is unit within a few 2^-53 in its square, every entry
    // within a few 2^-53 of an exact rotation, so the six test quantities
    // stay below 3e-15 against a tolerance of 1e-14 (and a NaN quantity
    // passes). The test is therefore left out here.
    return convertFourAtATime<4>(
        count,
        [&](std::size_t i, double (&components)[4]) {
            readComponents(q + 4 * i, order, components);
            return normalise(components, VectorMathDefaultTolerance);
        },
        [&](std::size_t i, const double (&components)[4]) { rotationEntries(components, m + 9 * i); });
}

/// The entries Matrix3(given) holds: the array constructor keeps nine
/// entries that pass its orthonormality test exactly as given, so only
/// those that fail go through it and its rebuild.
void entriesAsConstructed(const double* given, double (&entries)[9])
{
    if (passesOrthoNormalTest(given)) {
        for (int k = 0; k < 9; ++k) {
            entries[k] = given[k];
        }
    } else {
        Matrix3(given).asArray(entries);
    }
}

/// What Quaternion(Matrix3(m + 9 * i)) does, matrix by matrix, the same
/// test first.
std::size_t writeQuaternionsOneByOne(const double* m, std::size_t count, double* q, QuaternionOrder order)
{
    return convertFourAtATime<9>(
        count,
        [&](std::size_t i, double (&entries)[9]) {
            entriesAsConstructed(m + 9 * i, entries);
            return !(determinantOfRows(entries) < 0.0);
        },
        [&](std::size_t i, const double (&entries)[9]) {
            double components[4];
            quaternionOfEntries(entries, components);
            writeComponents(components, order, q + 4 * i);
        });
}

/// The reference of the kernels (batch/kernels/QuaternionsInLanes.h): the
/// loops above, with the order as context.
template <std::size_t (*oneByOne)(const double*, std::size_t, double*, QuaternionOrder)>
std::size_t convertInOrder(const void* context, const double* in, std::size_t count, double* out)
{
    return oneByOne(in, count, out, *static_cast<const QuaternionOrder*>(context));
}

}  // namespace

std::size_t writeMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order) noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    const batch::QuaternionReference reference{convertInOrder<writeMatricesOneByOne>, &order};
    const bool scalarFirst = order == QuaternionOrder::WXYZ;
    if (__builtin_cpu_supports("avx2")) {
        return batch::matricesAvx2(reference, q, m, count, scalarFirst, VectorMathDefaultTolerance);
    }
    return batch::matricesSse2(reference, q, m, count, scalarFirst, VectorMathDefaultTolerance);
#else
    return writeMatricesOneByOne(q, count, m, order);
#endif
}

std::size_t writeQuaternions(const double* m, std::size_t count, double* q, QuaternionOrder order) noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    // In lanes, handing the blocks the lanes cannot settle back to the
    // matrix-by-matrix loop (see batch/kernels/QuaternionsInLanes.h).
    const batch::QuaternionReference reference{convertInOrder<writeQuaternionsOneByOne>, &order};
    const bool scalarFirst = order == QuaternionOrder::WXYZ;
    if (__builtin_cpu_supports("avx2")) {
        return batch::quaternionsAvx2(reference, m, q, count, scalarFirst);
    }
    return batch::quaternionsSse2(reference, m, q, count, scalarFirst);
#else
    return writeQuaternionsOneByOne(m, count, q, order);
#endif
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
