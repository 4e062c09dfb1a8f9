#include <corvel/batch.h>

#include "batch/Ranges.h"
#include "batch/kernels/Kernels.h"
#include "detail/OrthoNormalTest.h"
#include "rotations/Bulk.h"
#include "rotations/QuaternionMath.h"

namespace corvel {

namespace detail {

namespace {

std::size_t writeMatricesOneByOne(const double* q, std::size_t count, double* m, QuaternionOrder order)
{
    // What Quaternion(q + 4 * i, order) stores and asMatrix3 computes, from
    // the same inline arithmetic. asMatrix3 hands its entries to Matrix3's
    // array constructor, whose orthonormality test keeps them: the
    // quaternion is unit within a few 2^-53 in its square, every entry
    // within a few 2^-53 of an exact rotation, so the six test quantities
    // stay below 3e-15 against a tolerance of 1e-14 (and a NaN quantity
    // passes). The test is therefore left out here.
    //
    // Four rotations a step: each is one long chain of dependent
    // operations (a square root and two divisions), and several side by
    // side keep the processor busy while each waits.
    constexpr std::size_t step = 4;
    std::size_t i = 0;
    for (; i + step <= count; i += step) {
        double components[step][4];
        bool hasLength[step];
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            readComponents(q + 4 * (i + k), order, components[k]);
            hasLength[k] = normalise(components[k], VectorMathDefaultTolerance);
        }
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            if (!hasLength[k]) {
                return i + k;
            }
            rotationEntries(components[k], m + 9 * (i + k));
        }
    }
    for (; i < count; ++i) {
        double components[4];
        readComponents(q + 4 * i, order, components);
        if (!normalise(components, VectorMathDefaultTolerance)) {
            return i;
        }
        rotationEntries(components, m + 9 * i);
    }
    return count;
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
/// test first. Four rotations a step, as in writeMatricesOneByOne: each
/// waits on a square root and a division, and several side by side keep
/// the processor busy.
std::size_t writeQuaternionsOneByOne(const double* m, std::size_t count, double* q, QuaternionOrder order)
{
    constexpr std::size_t step = 4;
    std::size_t i = 0;
    for (; i + step <= count; i += step) {
        double entries[step][9];
        bool isRotation[step];
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            entriesAsConstructed(m + 9 * (i + k), entries[k]);
            isRotation[k] = !(determinantOfRows(entries[k]) < 0.0);
        }
#pragma GCC unroll 4
        for (std::size_t k = 0; k < step; ++k) {
            if (!isRotation[k]) {
                return i + k;
            }
            double components[4];
            quaternionOfEntries(entries[k], components);
            writeComponents(components, order, q + 4 * (i + k));
        }
    }
    for (; i < count; ++i) {
        double entries[9];
        entriesAsConstructed(m + 9 * i, entries);
        if (determinantOfRows(entries) < 0.0) {
            return i;
        }
        double components[4];
        quaternionOfEntries(entries, components);
        writeComponents(components, order, q + 4 * i);
    }
    return count;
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
