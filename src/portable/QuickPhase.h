#pragma once

// The quick phase of sine and cosine (Sine.cpp gives its bounds), written
// once over the type that carries the arguments: a double, for the
// library's sin, cos and sincos, or a vector of doubles, for the batch
// kernels that evaluate several arguments at once, each lane doing exactly
// the operations of a double in the same order (contraction off). Whatever
// carries them, an argument gets the same bits.
//
// Everything here has internal linkage: each unit that includes the header
// (the kernels are compiled for their own instruction sets) keeps its own
// copy, so that no copy compiled for one instruction set can stand in for
// another unit's.

#include "DoubleDouble.h"
#include "SineTables.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace corvel {
namespace portable {
namespace {

// Whether sin x (cosine false) or cos x is, for x = quadrant pi/2 + r,
// +-cos r rather than +-sin r, and whether the sign is minus.
inline bool usesCosine(int quadrant, bool cosine) { return cosine != ((quadrant & 1) != 0); }

inline bool isNegative(int quadrant, bool cosine)
{
    return cosine ? (((quadrant + 1) & 2) != 0) : ((quadrant & 2) != 0);
}

constexpr double roundingShift = 0x1.8p52; // adding and removing it rounds to an integer

// Taylor coefficients rounded to nearest (relative error <= u each).
constexpr double cos4 = 0x1.5555555555555p-5;   // 1/4!
constexpr double cos6 = -0x1.6c16c16c16c17p-10; // -1/6!
constexpr double cos8 = 0x1.a01a01a01a01ap-16;  // 1/8!
constexpr double sin5 = 0x1.1111111111111p-7;   // 1/5!
constexpr double sin7 = -0x1.a01a01a01a01ap-13; // -1/7!
constexpr double sin9 = 0x1.71de3a556c734p-19;  // 1/9!
constexpr DoubleDouble minusSixth = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};

// The quick phase reduces by pi/128 directly below quickLimit.
constexpr double quickLimit = 0x1p12;
constexpr double invPiOver128 = 0x1.45f306dc9c883p+5; // RN(128/pi)

// pi/128 = q1 + q2 + q3 + tail: q1, q2 with 35 significant bits (k q1, k q2
// exact for |k| < 2^18), q3 rounded to nearest, |tail| < 2^-136.4.
// Computed with MPFR.
constexpr double piOver128_1 = 0x1.921fb5444p-6;
constexpr double piOver128_2 = 0x1.68c234c4cp-45;
constexpr double piOver128_3 = 0x1.98a2e03707345p-83;

// The reduction's absolute error, and the test's threshold on t1 below
// which it leaves the argument to another reduction (see reduceQuickly).
constexpr double quickReductionError = 0x1p-116;
constexpr double quickReductionFloor = 0x1p-27;

// The quick phase's bound on its relative error (Sine.cpp, quickSinAndCos,
// with its margin).
constexpr double quickEvaluationError = 0x1p-62;

// |x| < 2^-26: sin x rounds to x. |x| < 2^-27: cos x rounds to 1 (Sine.cpp).
constexpr double sineIsArgumentBelow = 0x1p-26;
constexpr double cosineIsOneBelow = 0x1p-27;

// The steps of Cody and Waite's reduction by pi/128 for |x| < 2^12 (see
// reduceQuickly in Sine.cpp): shifted, whose significand ends in N, the
// nearest integer to RN(x RN(128/pi)), in two's complement; N as a number;
// t1 = x - N q1, which decides whether the reduction serves; and t.
template <class Number>
struct QuickReductionOf {
    Number shifted;
    Number n;
    Number t1;
    PartsOf<Number> t;
};

template <class Number>
QuickReductionOf<Number> reduceByPiOver128(Number x)
{
    const Number shifted = x * invPiOver128 + roundingShift;
    const Number n = shifted - roundingShift;
    const Number t1 = x - n * piOver128_1;
    const PartsOf<Number> h = fastTwoSumParts(t1, -(n * piOver128_2));
    return {shifted, n, t1, {h.hi, h.lo - n * piOver128_3}};
}

// N modulo 256 from the bits of shifted (its ulp is 1).
inline unsigned quickIndex(std::uint64_t shiftedBits) { return static_cast<unsigned>(shiftedBits & 255u); }

// t.hi rounded to a multiple of 2^-31 (25 bits at most), the head of the
// split t.hi = t1 + t2 for table points j >= 1; for j = 0 the head is t.hi.
template <class Number>
Number headOf(Number th)
{
    constexpr double headShift = 0x1.8p21; // its ulp is 2^-31
    return (th + headShift) - headShift;
}

// What sine and cosine of one argument share in the quick phase: t, the
// split t.hi = t1 + t2, the series pc and ps and the product t.hi t.lo.
template <class Number>
struct QuickSeriesOf {
    Number th;
    Number tl;
    Number t1;
    Number t2;
    Number pc;
    Number ps;
    Number thTl;
};

template <class Number>
QuickSeriesOf<Number> quickSeries(PartsOf<Number> t, Number head)
{
    const Number th = t.hi;
    const Number tl = t.lo;
    const Number z = th * th;
    const Number z2 = z * z;
    return {th,
            tl,
            head,
            th - head,
            -0.5 * z + z2 * ((cos4 + z * cos6) + z2 * cos8),
            z * minusSixth.hi + z2 * ((sin5 + z * sin7) + z2 * sin9),
            th * tl};
}

// A and B of v = A cos t + B sin t, each a pair (hi, lo), with the signs of
// the quadrant applied (Sine.cpp, quickSinAndCos).
template <class Number>
struct QuickFormOf {
    PartsOf<Number> a;
    PartsOf<Number> b;
};

// One double as a lane type (see SineInLanes.h for what a lane type gives):
// the quick phase of the library's sin, cos and sincos, and of the scalar
// batch kernel, runs in it.
struct ScalarLanes {
    using Reg = double;
    using Mask = bool;
    using Bits = std::uint64_t;
    static constexpr std::size_t width = 1;
    static double set(double value) { return value; }
    static double loadLanes(const double* src) { return *src; }
    static void storeLanes(double* dst, double value) { *dst = value; }
    static double abs(double value) { return std::fabs(value); }
    static bool less(double a, double b) { return a < b; }
    static bool equal(double a, double b) { return a == b; }
    static unsigned bits(bool mask) { return mask ? 1u : 0u; }
    static Bits bitsOf(double value)
    {
        Bits bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static bool anyBitSet(Bits bits, std::uint64_t mask) { return (bits & mask) != 0; }
    static double select(bool mask, double a, double b) { return mask ? a : b; }
    static void gatherRows(const DoubleDouble (*table)[2], Bits index, std::uint64_t indexMask, double row[4])
    {
        const DoubleDouble* entries = table[index & indexMask];
        row[0] = entries[0].hi;
        row[1] = entries[0].lo;
        row[2] = entries[1].hi;
        row[3] = entries[1].lo;
    }
};

// The row of the quick table at j = index mod 64, lane by lane: sin theta
// and cos theta, each hi and lo. Lanes gives gatherRows (lane by lane, the
// four doubles of table[index & indexMask]).
template <class Lanes>
void quickRow(typename Lanes::Bits index, typename Lanes::Reg (&row)[4])
{
    Lanes::gatherRows(quickTable, index, 63, row);
}

// A and B of sin x (cosine false) or cos x for the quick index of x in the
// low bits of index, j = index mod 64 and the quadrant index div 64 mod 4,
// from the row of the table at j (quickRow). Lanes gives anyBitSet (the
// lanes where index has a bit of the mask) and select. The choices by the quadrant are selections, never branches: the
// quadrant of varied arguments is as good as random. They follow
// usesCosine and isNegative: sin x wants the cosine of theta + t in odd
// quadrants and is negative in quadrants 2 and 3; cos x wants it in even
// quadrants and is negative in quadrants 1 and 2. The signs go on by exact
// multiplications by +-1, so that every value below is negated exactly
// where the sign is negative (each operation rounds symmetrically).
template <class Lanes, bool cosine>
QuickFormOf<typename Lanes::Reg> quickForm(typename Lanes::Bits index, const typename Lanes::Reg (&row)[4])
{
    using Reg = typename Lanes::Reg;
    const PartsOf<Reg> sinTheta = {row[0], row[1]};
    const PartsOf<Reg> cosTheta = {row[2], row[3]};
    const auto odd = Lanes::anyBitSet(index, 64);
    const auto upperHalf = Lanes::anyBitSet(index, 128);
    const Reg plus = Lanes::set(1.0);
    const Reg minus = Lanes::set(-1.0);
    // In odd quadrants the sine takes (C, -S), the cosine (S, C); in even
    // ones the sine (S, C), the cosine (C, -S).
    const PartsOf<Reg>& oddA = cosine ? sinTheta : cosTheta;
    const PartsOf<Reg>& evenA = cosine ? cosTheta : sinTheta;
    const Reg sign = cosine ? Lanes::select(odd, Lanes::select(upperHalf, plus, minus), Lanes::select(upperHalf, minus, plus))
                            : Lanes::select(upperHalf, minus, plus);
    const Reg bSign = (cosine ? Lanes::select(odd, plus, minus) : Lanes::select(odd, minus, plus)) * sign;
    const PartsOf<Reg> a = {Lanes::select(odd, oddA.hi, evenA.hi), Lanes::select(odd, oddA.lo, evenA.lo)};
    const PartsOf<Reg> b = {Lanes::select(odd, evenA.hi, oddA.hi), Lanes::select(odd, evenA.lo, oddA.lo)};
    return {{a.hi * sign, a.lo * sign}, {b.hi * bSign, b.lo * bSign}};
}

// v = A cos t + B sin t as an unnormalized pair (Sine.cpp, quickSinAndCos,
// gives the order of the operations and its bound). Value carries the
// results, Term the series: the same type, or several results (a sine and
// a cosine) of one argument's series.
template <class Value, class Term>
PartsOf<Value> quickValue(const QuickSeriesOf<Term>& s, const PartsOf<Value>& a, const PartsOf<Value>& b)
{
    const PartsOf<Value> bSplit = splitParts(b.hi);
    const PartsOf<Value> h = fastTwoSumParts(a.hi, bSplit.hi * s.t1);
    const Value rest = (bSplit.lo * s.t1 + b.hi * s.t2) + (b.lo * s.th + b.hi * s.tl);
    const Value small = (h.lo + a.lo) + (rest - a.hi * s.thTl);
    const Value lo = (small + a.hi * s.pc) + (b.hi * s.th) * s.ps;
    return {h.hi, lo};
}

// The two ends of the test that decides the rounding of y = hi + lo (see
// decides in Sine.cpp): y rounds to `lower` for certain when it equals
// `upper`. magnitudeOfHi is |hi|.
template <class Number>
PartsOf<Number> roundingEnds(Number hi, Number lo, Number magnitudeOfHi, double evaluationError, double absoluteError)
{
    const Number err = magnitudeOfHi * evaluationError + absoluteError;
    return {hi + (lo - err), hi + (lo + err)};
}

} // namespace
} // namespace portable
} // namespace corvel
