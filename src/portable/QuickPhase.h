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
constexpr bool usesCosine(int quadrant, bool cosine) { return cosine != ((quadrant & 1) != 0); }

constexpr bool isNegative(int quadrant, bool cosine)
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

// A and B of sin x for each quick index N mod 256 (j = N mod 64, the
// quadrant N div 64 mod 4), hi and lo of each, with the signs of the
// quadrant applied: by the quadrant's rule (usesCosine, isNegative), sin x
// is +-sin(theta + t) = +-(S cos t + C sin t) or +-cos(theta + t) =
// +-(C cos t - S sin t), S, C the quick table's sin theta, cos theta. The
// signs go on by exact multiplications by +-1, so that every value is
// negated exactly where the sign is negative. cos x = sin(x + pi/2) takes
// the forms of index N + 64: the rule gives it the same entries and signs.
// Computed once, at compile time, so that the quick phase chooses by the
// quadrant without a branch or a selection: the quadrant of varied
// arguments is as good as random.
struct QuickForms {
    double entries[256][4];
};

constexpr QuickForms makeQuickForms()
{
    QuickForms forms{};
    for (unsigned index = 0; index < 256; ++index) {
        const unsigned j = index & 63u;
        const int quadrant = static_cast<int>(index >> 6);
        const unsigned wantsCosine = usesCosine(quadrant, false) ? 1u : 0u;
        const double sign = isNegative(quadrant, false) ? -1.0 : 1.0;
        const double bSign = (wantsCosine != 0 ? -1.0 : 1.0) * sign;
        const DoubleDouble a = quickTable[j][wantsCosine];
        const DoubleDouble b = quickTable[j][1 - wantsCosine];
        forms.entries[index][0] = a.hi * sign;
        forms.entries[index][1] = a.lo * sign;
        forms.entries[index][2] = b.hi * bSign;
        forms.entries[index][3] = b.lo * bSign;
    }
    return forms;
}

inline constexpr QuickForms quickForms = makeQuickForms();

// The quick index of cos x, from that of x.
constexpr unsigned cosineIndexOffset = 64;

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
    static void gatherRows(const double (*rows)[4], Bits index, unsigned offset, double row[4])
    {
        const double* entries = rows[(index + offset) & 255u];
        for (int k = 0; k < 4; ++k) {
            row[k] = entries[k];
        }
    }
};

// A and B of sin x (cosine false) or cos x for the quick index of x in the
// low bits of index. Lanes gives gatherRows (lane by lane, the four doubles
// of rows[(index + offset) mod 256]).
template <class Lanes, bool cosine>
QuickFormOf<typename Lanes::Reg> quickForm(typename Lanes::Bits index)
{
    typename Lanes::Reg row[4];
    Lanes::gatherRows(quickForms.entries, index, cosine ? cosineIndexOffset : 0u, row);
    return {{row[0], row[1]}, {row[2], row[3]}};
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
