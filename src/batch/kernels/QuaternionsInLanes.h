#ifndef CORVEL_SRC_BATCH_KERNELS_QUATERNIONSINLANES_H
#define CORVEL_SRC_BATCH_KERNELS_QUATERNIONSINLANES_H

// The loops of the quaternion kernels, instantiated by each with its own
// registers.
//
// From matrices to quaternions, every lane performs, in their order, the operations of the
// per-element conversion: Matrix3's orthonormality test and determinant on
// the nine entries as given (detail/OrthoNormalTest.h), then the extraction
// of rotations/QuaternionMath.h from the largest of trace, m00, m11, m22.
// A block in which a matrix fails the test (the array constructor would
// rebuild it), has a negative determinant (no quaternion) or gives a NaN
// component (whose bits depend on the order of operands) goes to the
// reference, the per-element conversion itself.
//
// From quaternions to matrices, every lane performs the normalisation (a
// length within 2^-51 of 1 keeps its components) and
// the entries of rotations/QuaternionMath.h in their order. A block in
// which a sum of squares leaves the range where squaring is safe (the
// per-element code then scales first) or a length is at most the tolerance
// (no quaternion) goes to the reference; no other input gives a NaN.

#include <cstddef>

#include "Kernels.h"
#include "detail/OrthoNormalTest.h"

namespace corvel::batch {

/// The body of every matrix-to-quaternion kernel, for a register type of
/// Lanes::width lanes. Lanes gives, besides set, add, sub, mul: div, sqrt,
/// abs, gather (entry k of width matrices nine doubles apart), the lane
/// masks greater, less, notEqual (true for NaN), bitAnd, bitOr, andNot
/// (not a, and b), select (mask ? a : b), lanes (a mask as bits), nanLanes
/// and storeLanes. gather<stride> reads entry 0 of width groups stride
/// doubles apart.
template <typename Lanes>
std::size_t quaternionsInLanes(const QuaternionReference& reference, const double* m, double* q,
                               std::size_t count, bool scalarFirst)
{
    using Reg = typename Lanes::Reg;
    using Mask = typename Lanes::Mask;
    constexpr std::size_t width = Lanes::width;
    const Reg zero = Lanes::set(0.0);
    const Reg one = Lanes::set(1.0);
    const Reg tolerance = Lanes::set(corvel::detail::orthoNormalTolerance);
    // (r.z * s.z + r.y * s.y) + r.x * s.x for rows r and s of the entries.
    const auto rowDot = [](const Reg* r, const Reg* s) {
        return Lanes::add(Lanes::add(Lanes::mul(r[2], s[2]), Lanes::mul(r[1], s[1])), Lanes::mul(r[0], s[0]));
    };
    const auto select4 = [](Mask m0, Mask m1, Mask m2, Reg c0, Reg c1, Reg c2, Reg c3) {
        return Lanes::select(m0, c0, Lanes::select(m1, c1, Lanes::select(m2, c2, c3)));
    };

    // A block is prepared up to the square root of its length and finished
    // from there; two blocks a step, the second prepared before the first
    // is finished, so that the two square roots and divisions overlap.
    struct Prepared {
        Reg c[4];
        Reg length;
        unsigned unsure;
    };
    const auto prepare = [&](const double* block) {
        Prepared p;
        Reg* const c = p.c;
        Reg e[9];
        for (int k = 0; k < 9; ++k) {
            e[k] = Lanes::template gather<9>(block + k);
        }
        // The test, failing where a quantity is greater than the tolerance.
        const Mask lengthsOff = Lanes::bitOr(
            Lanes::bitOr(Lanes::greater(Lanes::abs(Lanes::sub(rowDot(e, e), one)), tolerance),
                         Lanes::greater(Lanes::abs(Lanes::sub(rowDot(e + 3, e + 3), one)), tolerance)),
            Lanes::greater(Lanes::abs(Lanes::sub(rowDot(e + 6, e + 6), one)), tolerance));
        const Mask anglesOff =
            Lanes::bitOr(Lanes::bitOr(Lanes::greater(Lanes::abs(rowDot(e, e + 3)), tolerance),
                                      Lanes::greater(Lanes::abs(rowDot(e, e + 6)), tolerance)),
                         Lanes::greater(Lanes::abs(rowDot(e + 3, e + 6)), tolerance));
        // (e4 e8 − e5 e7) e0 − (e1 e8 − e2 e7) e3 + (e1 e5 − e2 e4) e6.
        const Reg determinant = Lanes::add(
            Lanes::sub(Lanes::mul(Lanes::sub(Lanes::mul(e[4], e[8]), Lanes::mul(e[5], e[7])), e[0]),
                       Lanes::mul(Lanes::sub(Lanes::mul(e[1], e[8]), Lanes::mul(e[2], e[7])), e[3])),
            Lanes::mul(Lanes::sub(Lanes::mul(e[1], e[5]), Lanes::mul(e[2], e[4])), e[6]));
        const Mask reflected = Lanes::less(determinant, zero);
        p.unsure = Lanes::bits(Lanes::bitOr(Lanes::bitOr(lengthsOff, anglesOff), reflected));

        // The largest of trace, m00, m11, m22 picks the column; ties go to
        // the first in that order.
        const Reg trace = Lanes::add(Lanes::add(e[0], e[4]), e[8]);
        const Mask overTrace = Lanes::greater(e[0], trace);
        const Reg largestOfTwo = Lanes::select(overTrace, e[0], trace);
        const Mask overTwo = Lanes::greater(e[4], largestOfTwo);
        const Reg largestOfThree = Lanes::select(overTwo, e[4], largestOfTwo);
        const Mask pickZ = Lanes::greater(e[8], largestOfThree);
        const Mask pickY = Lanes::andNot(pickZ, overTwo);
        const Mask pickX = Lanes::andNot(pickZ, Lanes::andNot(overTwo, overTrace));
        const Reg s01 = Lanes::add(e[1], e[3]);
        const Reg s02 = Lanes::add(e[2], e[6]);
        const Reg s12 = Lanes::add(e[5], e[7]);
        const Reg d21 = Lanes::sub(e[7], e[5]);
        const Reg d02 = Lanes::sub(e[2], e[6]);
        const Reg d10 = Lanes::sub(e[3], e[1]);
        const Reg xx = Lanes::sub(Lanes::sub(Lanes::add(one, e[0]), e[4]), e[8]);
        const Reg yy = Lanes::sub(Lanes::add(Lanes::sub(one, e[0]), e[4]), e[8]);
        const Reg zz = Lanes::add(Lanes::sub(Lanes::sub(one, e[0]), e[4]), e[8]);
        const Reg ww = Lanes::add(one, trace);
        c[0] = select4(pickX, pickY, pickZ, xx, s01, s02, d21);
        c[1] = select4(pickX, pickY, pickZ, s01, yy, s12, d02);
        c[2] = select4(pickX, pickY, pickZ, s02, s12, zz, d10);
        c[3] = select4(pickX, pickY, pickZ, d21, d02, d10, ww);
        p.length = Lanes::sqrt(Lanes::add(
            Lanes::add(Lanes::add(Lanes::mul(c[0], c[0]), Lanes::mul(c[1], c[1])), Lanes::mul(c[2], c[2])),
            Lanes::mul(c[3], c[3])));
        return p;
    };
    // Writes the quaternions of block i (or has the reference convert it);
    // false when the reference stopped in it, at *stop.
    const auto finish = [&](Prepared& p, std::size_t i, std::size_t* stop) {
        Reg* const c = p.c;
        // The canonical sign: w > 0, or w zero and the first non-zero of x,
        // y, z positive; a NaN counts as non-zero and not positive.
        const Mask hasW = Lanes::notEqual(c[3], zero);
        const Mask hasX = Lanes::notEqual(c[0], zero);
        const Mask hasY = Lanes::notEqual(c[1], zero);
        const Mask lastPositive =
            Lanes::bitOr(Lanes::bitAnd(hasY, Lanes::greater(c[1], zero)), Lanes::andNot(hasY, Lanes::greater(c[2], zero)));
        const Mask fromX =
            Lanes::bitOr(Lanes::bitAnd(hasX, Lanes::greater(c[0], zero)), Lanes::andNot(hasX, lastPositive));
        const Mask canonical =
            Lanes::bitOr(Lanes::bitAnd(hasW, Lanes::greater(c[3], zero)), Lanes::andNot(hasW, fromX));
        const Reg scale = Lanes::div(Lanes::select(canonical, one, Lanes::set(-1.0)), p.length);
        for (int k = 0; k < 4; ++k) {
            c[k] = Lanes::mul(c[k], scale);
        }
        const unsigned unsure = p.unsure | Lanes::nanLanes(c[0], c[1], c[2]) | Lanes::nanLanes(c[3], c[3], c[3]);
        if (unsure != 0) {
            const std::size_t done = reference.convert(reference.context, m + 9 * i, width, q + 4 * i);
            *stop = i + done;
            return done == width;
        }
        double components[4][width];
        for (int k = 0; k < 4; ++k) {
            Lanes::storeLanes(components[k], c[k]);
        }
        for (std::size_t lane = 0; lane < width; ++lane) {
            double* out = q + 4 * (i + lane);
            const std::size_t first = scalarFirst ? 1 : 0;
            out[first] = components[0][lane];
            out[first + 1] = components[1][lane];
            out[first + 2] = components[2][lane];
            out[scalarFirst ? 0 : 3] = components[3][lane];
        }
        return true;
    };

    std::size_t i = 0;
    std::size_t stop = 0;
    for (; i + 2 * width <= count; i += 2 * width) {
        Prepared first = prepare(m + 9 * i);
        Prepared second = prepare(m + 9 * (i + width));
        if (!finish(first, i, &stop) || !finish(second, i + width, &stop)) {
            return stop;
        }
    }
    if (i + width <= count) {
        Prepared last = prepare(m + 9 * i);
        if (!finish(last, i, &stop)) {
            return stop;
        }
        i += width;
    }
    return i + reference.convert(reference.context, m + 9 * i, count - i, q + 4 * i);
}

/// The body of every quaternion-to-matrix kernel, on the registers of
/// quaternionsInLanes.
template <typename Lanes>
std::size_t matricesInLanes(const QuaternionReference& reference, const double* q, double* m, std::size_t count,
                            bool scalarFirst, double tol)
{
    using Reg = typename Lanes::Reg;
    using Mask = typename Lanes::Mask;
    constexpr std::size_t width = Lanes::width;
    const Reg zero = Lanes::set(0.0);
    const Reg one = Lanes::set(1.0);
    const Reg smallestSum = Lanes::set(0x1p-900);
    const Reg largestSum = Lanes::set(0x1p900);
    const Reg tolerance = Lanes::set(tol);
    // Lengths within 2^-51 of 1 keep their components, as in normalise.
    const Reg unitBelow = Lanes::set(1.0 - 0x1p-51);
    const Reg unitAbove = Lanes::set(1.0 + 0x1p-51);
    const std::size_t xAt = scalarFirst ? 1 : 0;
    const std::size_t wAt = scalarFirst ? 0 : 3;

    std::size_t i = 0;
    for (; i + width <= count; i += width) {
        const double* block = q + 4 * i;
        Reg x = Lanes::template gather<4>(block + xAt);
        Reg y = Lanes::template gather<4>(block + xAt + 1);
        Reg z = Lanes::template gather<4>(block + xAt + 2);
        Reg w = Lanes::template gather<4>(block + wAt);
        // ((0 + x²) + y²) + z²) + w², its root, and one reciprocal.
        const Reg sum = Lanes::add(
            Lanes::add(Lanes::add(Lanes::add(zero, Lanes::mul(x, x)), Lanes::mul(y, y)), Lanes::mul(z, z)),
            Lanes::mul(w, w));
        const Reg length = Lanes::sqrt(sum);
        const Mask settled = Lanes::bitAnd(
            Lanes::bitAnd(Lanes::notLess(sum, smallestSum), Lanes::notLess(largestSum, sum)),
            Lanes::greater(length, tolerance));
        if (Lanes::bits(settled) != (1u << width) - 1u) {
            const std::size_t done = reference.convert(reference.context, block, width, m + 9 * i);
            if (done != width) {
                return i + done;
            }
            continue;
        }
        const Mask unit = Lanes::bitAnd(Lanes::notLess(length, unitBelow), Lanes::notLess(unitAbove, length));
        const Reg reciprocal = Lanes::div(one, length);
        x = Lanes::select(unit, x, Lanes::mul(x, reciprocal));
        y = Lanes::select(unit, y, Lanes::mul(y, reciprocal));
        z = Lanes::select(unit, z, Lanes::mul(z, reciprocal));
        w = Lanes::select(unit, w, Lanes::mul(w, reciprocal));
        const Reg xx = Lanes::mul(x, x);
        const Reg yy = Lanes::mul(y, y);
        const Reg zz = Lanes::mul(z, z);
        const Reg ww = Lanes::mul(w, w);
        const Reg h = Lanes::div(one, Lanes::add(Lanes::add(xx, yy), Lanes::add(zz, ww)));
        const Reg s = Lanes::add(h, h);
        const Reg xy = Lanes::mul(x, y);
        const Reg xz = Lanes::mul(x, z);
        const Reg yz = Lanes::mul(y, z);
        const Reg wx = Lanes::mul(w, x);
        const Reg wy = Lanes::mul(w, y);
        const Reg wz = Lanes::mul(w, z);
        const Reg entries[9] = {
            Lanes::mul(Lanes::sub(Lanes::add(ww, xx), Lanes::add(yy, zz)), h),
            Lanes::mul(Lanes::sub(xy, wz), s),
            Lanes::mul(Lanes::add(xz, wy), s),
            Lanes::mul(Lanes::add(xy, wz), s),
            Lanes::mul(Lanes::sub(Lanes::add(ww, yy), Lanes::add(xx, zz)), h),
            Lanes::mul(Lanes::sub(yz, wx), s),
            Lanes::mul(Lanes::sub(xz, wy), s),
            Lanes::mul(Lanes::add(yz, wx), s),
            Lanes::mul(Lanes::sub(Lanes::add(ww, zz), Lanes::add(xx, yy)), h),
        };
        double lanes[9][width];
        for (int k = 0; k < 9; ++k) {
            Lanes::storeLanes(lanes[k], entries[k]);
        }
        for (std::size_t lane = 0; lane < width; ++lane) {
            double* out = m + 9 * (i + lane);
            for (int k = 0; k < 9; ++k) {
                out[k] = lanes[k][lane];
            }
        }
    }
    return i + reference.convert(reference.context, q + 4 * i, count - i, m + 9 * i);
}

}  // namespace corvel::batch

#endif
