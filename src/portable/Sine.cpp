// Correctly rounded sine and cosine.
//
// Three phases, each with a proven bound on its error; a phase's result is
// kept when every real number within that bound of it rounds to the same
// double (Ziv's test), else the next phase computes again:
// - the quick phase reduces x = N pi/128 + t and evaluates mostly in double
//   (relative error below 2^-62.6; decides all but about 0.3% of calls);
// - the accurate phase reduces x = k pi/2 + r in double-double (Cody and
//   Waite below 2^20, Payne and Hanek above) and evaluates in double-double
//   (below 2^-80);
// - the slow path (SineSlowPath.cpp) reduces and sums the Taylor series in
//   fixed point with 256, 512 and then 1024 fraction bits.
//
// Notation: u = 2^-53; "exact" means without rounding error.

#include "PortableMath.h"

#include "BigFixed.h"
#include "DoubleDouble.h"
#include "FloatBits.h"
#include "QuickPhase.h"
#include "SineSlowPath.h"
#include "SlowPaths.h"
#include "SineTables.h"

#include <cstdint>

namespace corvel {
namespace portable {
namespace {

// Sign changes through the bits, without branches.
DoubleDouble negate(DoubleDouble x) { return {-x.hi, -x.lo}; }

DoubleDouble negateIf(DoubleDouble x, bool negative)
{
    const std::uint64_t flip = static_cast<std::uint64_t>(negative) << 63;
    return {fromBits(bitsOf(x.hi) ^ flip), fromBits(bitsOf(x.lo) ^ flip)};
}

// ---------------------------------------------------------------------------
// Argument reduction for the accurate phase (and the quick phase beyond
// 2^12).

// x = quadrant pi/2 + r + e (modulo 2 pi), |e| <= absoluteError +
// 2^-104 |r|, |r| <= pi/4 + 2^-30.
struct Reduction {
    DoubleDouble r;
    int quadrant;
    double absoluteError;
};

constexpr double invPiOverTwo = 0x1.45f306dc9c883p-1; // RN(2/pi)
constexpr double codyWaiteLimit = 0x1p20;
constexpr double quarterPi = 0x1.921fb54442d18p-1;    // RN(pi/4) < pi/4

// pi/2 = piOverTwo1 + piOverTwo2 + piOverTwo3 + piOverTwo4 + tail, the first
// three with 33 significant bits at most (so that k times each is exact for
// |k| < 2^20), the fourth rounded to nearest, |tail| < 2^-159.
// Computed with MPFR.
constexpr double piOverTwo1 = 0x1.921fb544p+0;
constexpr double piOverTwo2 = 0x1.0b4611a6p-34;
constexpr double piOverTwo3 = 0x1.3198a2ep-69;
constexpr double piOverTwo4 = 0x1.b839a252049c1p-104;

// Cody and Waite's reduction for pi/4 < |x| < 2^20.
//
// k = nearest integer to RN(x * RN(2/pi)): |x 2/pi - k| <= 1/2 + 2^-31, so
// |r| <= pi/4 + 2^-30, and |k| < 2^20 (20 bits).
// t1 = x - k p1 is exact: k p1 is exact (53 bits), both x and k p1 are
// multiples of 2^-53 (x >= pi/4 - 2^-50 has ulp >= 2^-53; p1 is a multiple
// of 2^-32), and |t1| <= |r| + |k| 2^-33 < 1, so t1 fits in 53 bits.
// The products k p2 and k p3 are exact and subtracted by TwoSum, exactly.
// What remains is rounded: k p4 (|k p4| < 2^-83, error < 2^-136), the sum
// of the two TwoSum errors (each below u times a number below
// |r| + 2^-47: error < 2^-152 + 2^-105 |r|), the subtraction of k p4
// (error < 2^-136 + 2^-106 |r|), and k times the tail (< 2^-139). The final
// TwoSum is exact. In all, |e| < 2^-134 + 2^-104 |r|.
Reduction reduceCodyWaite(double x)
{
    const double k = (x * invPiOverTwo + roundingShift) - roundingShift;
    const double t1 = x - k * piOverTwo1;
    const DoubleDouble t2 = twoSum(t1, -(k * piOverTwo2));
    const DoubleDouble t3 = twoSum(t2.hi, -(k * piOverTwo3));
    const double low = (t2.lo + t3.lo) - k * piOverTwo4;
    return {twoSum(t3.hi, low), static_cast<int>(k) & 3, 0x1p-134};
}

// Payne and Hanek's reduction for |x| >= 2^20, through reduceExactly at 192
// fraction bits and r rounded to double-double: the error of r is below
// 4 2^-192, plus 2^-192 if r.hi had bits below 2^-192 (|r| < 2^-139), plus
// the rounding of the low part, u |r.lo| <= 2^-105 |r|.
constexpr int reductionLimbs = 7;

Reduction reduceLarge(double x)
{
    const bool negative = x < 0.0;
    const FixedReduction fixed = reduceExactly(magnitude(x), reductionLimbs);
    const double hi = fixed.r.toDouble();
    const double lo = (fixed.r - BigFixed::fromDouble(hi, reductionLimbs)).toDouble();
    const DoubleDouble r = fastTwoSum(hi, lo);
    if (negative) {
        return {negate(r), (4 - fixed.quadrant) & 3, 0x1p-189};
    }
    return {r, fixed.quadrant, 0x1p-189};
}

Reduction reduce(double x, double ax)
{
    if (ax <= quarterPi) {
        return {{x, 0.0}, 0, 0.0};
    }
    if (ax < codyWaiteLimit) {
        return reduceCodyWaite(x);
    }
    return reduceLarge(x);
}

// ---------------------------------------------------------------------------
// Evaluation for the accurate phase.

// The Taylor coefficients are those of QuickPhase.h.

// sin r (cosine false) or cos r for the exact value of r, |r| <= pi/4 +
// 2^-30, with a relative error below 2^-80.
//
// With a = j/64 nearest to |r| and t = |r| - a, |t| <= 2^-7 (1 + 2^-40):
//   sin |r| = S cos t + C sin t,  cos r = C cos t - S sin t,
// S, C the table's sin a, cos a (relative error 2^-106 (1 + u)).
// t.hi = |r.hi| - a is exact (a is a multiple of 2^-6, |r.hi| one of its
// own ulp, and the difference is below 2^-7), and t.lo = r.lo is below half
// an ulp of r.hi, itself at most |t.hi| / 2 unless t.hi = 0: Fast2Sum makes
// t exactly normalized.
//
// q = t^2 with relative error 6u^2 (square); z = q.hi = t^2 (1 + 2^-51).
// cos t = 1 + Pc, Pc = -q/2 + z^2 (1/4! - z/6! + z^2/8!); the Taylor series
// truncated there errs by at most t^10/10! < 2^-91; the tail, below
// t^4/24 < 2^-32.5, evaluated by Horner's scheme in double with rounded
// coefficients and z for t^2, errs by at most 10u of itself, below 2^-82.
// Fast2Sum(-q.hi/2, tail) is exact (the tail is below q.hi/2); adding
// -q.lo/2 rounds by 2^-120. So |cos t - (1 + Pc)| < 2^-81.9 and forming
// 1 + Pc in double-double adds 2^-106.
// sin t = t (1 + Ps), Ps = -q/6 + z^2 (1/5! - z/7! + z^2/9!): truncation
// t^10/11! < 2^-95, tail below t^4/120 < 2^-34.8 with error 10u of it,
// below 2^-84.4, -q/6 by the double-double product, 2^-102 of 2^-16.5. Then
// t Ps (relative 8u^2) and t + t Ps (3u^2): |sin t - sinT| < 2^-84.3 |t|.
//
// For j = 0 the result is cos t or sin t itself. For j >= 1, S >= 2^-6
// (1 - 2^-13), |t| <= 2^-7 (1 + 2^-40), so sin |r| >= S cos t - |sin t| >
// 0.99 S / 2 and sin |r| >= 0.99 |t|, while cos r > 0.7. The errors of cos t
// and sin t cost S 2^-81.9 + C 2^-84.3 |t| < 2^-80.8 sin |r|, and
// C 2^-81.9 + S 2^-84.3 |t| < 2^-81.3 cos r; the two double-double products
// (8u^2 each, of terms summing to less than 3 sin |r| or 1.1 cos r) and the
// sum (3u^2) add less than 2^-97. In all the relative error is below 2^-80.
DoubleDouble sinOrCosOfReduced(DoubleDouble r, bool cosine)
{
    const bool negative = r.hi < 0.0;
    const double rh = negative ? -r.hi : r.hi;
    const double rl = negative ? -r.lo : r.lo;
    const int j = static_cast<int>(rh * tableSteps + 0.5);
    const DoubleDouble t = fastTwoSum(rh - j * (1.0 / tableSteps), rl);

    const DoubleDouble q = square(t);
    const double z = q.hi;
    const double z2 = z * z;
    const double cosTail = z2 * (cos4 + z * (cos6 + z * cos8));
    const double sinTail = z2 * (sin5 + z * (sin7 + z * sin9));

    const DoubleDouble pc = fastTwoSum(-0.5 * q.hi, cosTail);
    const DoubleDouble cosT = fastTwoSum(1.0, pc.hi);
    const DoubleDouble cosOfT = fastTwoSum(cosT.hi, cosT.lo + (pc.lo - 0.5 * q.lo));

    const DoubleDouble sixth = multiply(q, minusSixth);
    const DoubleDouble ps0 = fastTwoSum(sixth.hi, sinTail);
    const DoubleDouble ps = fastTwoSum(ps0.hi, ps0.lo + sixth.lo);
    const DoubleDouble sinOfT = add(t, multiply(t, ps));

    DoubleDouble result;
    if (j == 0) {
        result = cosine ? cosOfT : sinOfT;
    } else {
        const DoubleDouble sinA = sinCosTable[j][0];
        const DoubleDouble cosA = sinCosTable[j][1];
        if (cosine) {
            result = add(multiply(cosA, cosOfT), negate(multiply(sinA, sinOfT)));
        } else {
            result = add(multiply(sinA, cosOfT), multiply(cosA, sinOfT));
        }
    }
    return (negative && !cosine) ? negate(result) : result;
}

// ---------------------------------------------------------------------------
// The quick phase: x = N pi/128 + t, |t| <= pi/256 (plus 2^-40), and
// sin x, cos x from sin(j pi/128), cos(j pi/128) (j = N mod 64, the quadrant
// N div 64 mod 4) and short series in t, mostly in double arithmetic: a
// relative error below 2^-62.6. When its test fails (about one call in 300),
// the accurate phase above decides.

// x = index pi/128 + t.hi + t.lo + e (modulo 2 pi) with |e| <= absoluteError
// + 2^-104 |x - index pi/128|, |t| <= pi/256 + 2^-40, |t.lo| <= 2^-59.3,
// index = N mod 256.
struct QuickReduction {
    DoubleDouble t;
    unsigned index;
    double absoluteError;
};

// The limit 2^12, 128/pi and the parts of pi/128 are those of QuickPhase.h.

// The integer nearest to RN(x * RN(128/pi)) for |x| < 2^17, as a double and
// modulo 2^64 from the bits (the shift has ulp 1, so its significand holds
// the integer in two's complement).
struct NearestInteger {
    double value;
    std::uint64_t bits;
};

inline NearestInteger nearestMultiple(double x)
{
    const double shifted = x * invPiOver128 + roundingShift;
    return {shifted - roundingShift, bitsOf(shifted) - bitsOf(roundingShift)};
}

// Cody and Waite's reduction by pi/128 for |x| < 2^12, or false when x lies
// within 2^-27 of a nonzero multiple of pi/128 (another reduction then
// serves).
//
// |x 128/pi - N| <= 1/2 + 2^-34.6 (two roundings of a product below
// 2^17.4), so |t| <= pi/256 + 2^-40, and |N| < 2^17.4.
// t1 = x - N q1 is exact: N q1 is exact; for N != 0, |x| >= pi/256 - 2^-40
// has an ulp of at least 2^-59, q1 is a multiple of 2^-40, and
// |t1| <= |t| + |N| 2^-40.4 < 2^-6.3 fits in 53 bits of 2^-59.
// |N q2| < 2^-27.1, so Fast2Sum(t1, -N q2) is exact when |t1| >= 2^-27 (or
// N = 0): h + e = t1 - N q2. Then N q3 (|N q3| < 2^-64.9) rounds by less
// than 2^-117.9, misses N (pi/128 - q1 - q2) by less than 2^-119, and
// e - N q3 rounds by less than 2^-106 |h| + 2^-117.9. In all |e| < 2^-116 +
// 2^-106 |t|, and |t.lo| <= u |h| + 2^-64.8 < 2^-59.3.
inline bool reduceQuickly(double x, QuickReduction& reduction)
{
    const QuickReductionOf<double> r = reduceByPiOver128(x);
    if (magnitude(r.t1) < quickReductionFloor && r.n != 0.0) {
        return false;
    }
    reduction = {{r.t.hi, r.t.lo}, quickIndex(bitsOf(r.shifted)), quickReductionError};
    return true;
}

// The same form from another reduction x = quadrant pi/2 + r (|r| <=
// pi/4 + 2^-30, r normalized): r = m pi/128 + t with |m| <= 32, by the same
// steps (m q1 and m q2 exact, r.hi - m q1 exact by Sterbenz's lemma since
// r.hi / (m q1) lies in [1/2, 3/2]), or false when t lies within 2^-39 of
// zero with m != 0. For m = 0, t = r exactly. For m != 0 the roundings of
// e + r.lo, of m q3 and of their difference, and m times the tail, add less
// than 2^-106 (|t| + 2 |r|) + 2^-128 < 2^-105 to the error of r, and the
// last TwoSum (exact) normalizes the pair.
bool refineReduction(const Reduction& reduction, QuickReduction& quick)
{
    const NearestInteger m = nearestMultiple(reduction.r.hi);
    const unsigned index = (static_cast<unsigned>(reduction.quadrant) * 64u + static_cast<unsigned>(m.bits)) & 255u;
    if (m.value == 0.0) {
        quick = {reduction.r, index, reduction.absoluteError};
        return true;
    }
    const double t1 = reduction.r.hi - m.value * piOver128_1;
    if (magnitude(t1) < 0x1p-39) {
        return false;
    }
    const DoubleDouble h = fastTwoSum(t1, -(m.value * piOver128_2));
    const double low = (h.lo + reduction.r.lo) - m.value * piOver128_3;
    quick = {twoSum(h.hi, low), index, reduction.absoluteError + 0x1p-105};
    return true;
}

// An unsigned 32-bit integer as a double, exactly, through its two 16-bit
// halves (conversions of int only).
double exactDouble(std::uint32_t v)
{
    return static_cast<double>(static_cast<int>(v >> 16)) * 65536.0 + static_cast<double>(static_cast<int>(v & 0xffffu));
}

constexpr DoubleDouble piOver128 = {0x1.921fb54442d18p-6, 0x1.1a62633145c07p-60}; // within 2^-110 of pi/128

// Payne and Hanek's reduction by pi/128 for |x| >= 2^20, or false when t
// lies within 2^-40 pi/128 of zero (the accurate phase then reduces x).
//
// |x| = m 2^e with m < 2^53, e >= -32, so |x| 128/pi = m 2^s (2/pi) with
// s = e + 6. Bit k of 2/pi (weight 2^-k) contributes a multiple of 256 when
// s - k >= 8: the window W of the 192 bits k0 .. k0 + 191, k0 = max(1,
// s - 7), gives Y = m W 2^-sh, sh = k0 + 191 - s (184 <= sh <= 218), equal
// to |x| 128/pi modulo 256 but for the bits beyond the window, less than
// m 2^(s - k0 - 191) <= 2^-131. The product m W is exact in eight limbs.
// N = Y rounded to the nearest integer (modulo 256) and f = Y - N,
// |f| <= 1/2, from the 128 bits below the point (dropping the rest: below
// 2^-128). f becomes a double-double from its four limbs: the first two by
// TwoSum (exact), the other two rounded together (2^-117) and added to the
// low part (2^-106 |f| + 2^-117); the last Fast2Sum is exact since
// |f.hi| >= 2^-40. t = f pi/128 by the double-double product (relative
// 8u^2, and 2^-110 from pi/128): |error of t| < 2^-121 + 2^-101.9 |t|, and
// t is normalized.
bool reduceLargeQuickly(double x, QuickReduction& reduction)
{
    const IntegerBinary binary = integerDecompose(x);
    const std::uint64_t m = binary.significand;
    const int s = binary.exponent + 6;
    const int k0 = s - 7 > 1 ? s - 7 : 1;
    std::uint32_t window[6]; // window[0] the least significant
    for (int i = 0; i < 6; ++i) {
        window[i] = BigFixed::fractionWindow(twoOverPiBits, twoOverPiWords, k0 + 32 * (5 - i));
    }
    const std::uint32_t mLimbs[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    std::uint32_t product[8] = {}; // product[0] the least significant
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 6; ++j) {
            const std::uint64_t t = std::uint64_t{mLimbs[i]} * window[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + 6] = static_cast<std::uint32_t>(carry);
    }
    // The 32 bits of the product from bit q (0 the least significant) up.
    const auto bitsFrom = [&product](int q) {
        const int limb = q / 32;
        const int offset = q % 32;
        const std::uint32_t low = product[limb] >> offset;
        const std::uint32_t high = (offset != 0 && limb + 1 < 8) ? product[limb + 1] << (32 - offset) : 0u;
        return low | high;
    };
    const int sh = k0 + 191 - s;
    std::uint32_t f[4] = {bitsFrom(sh - 32), bitsFrom(sh - 64), bitsFrom(sh - 96), bitsFrom(sh - 128)};
    const bool roundUp = (f[0] >> 31) != 0;
    if (roundUp) {
        // |f| = 1 - (the bits below the point), in 128-bit two's complement.
        std::uint64_t carry = 1;
        for (int i = 3; i >= 0; --i) {
            const std::uint64_t t = std::uint64_t{~f[i]} + carry;
            f[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    const DoubleDouble head = twoSum(exactDouble(f[0]) * 0x1p-32, exactDouble(f[1]) * 0x1p-64);
    if (head.hi < 0x1p-40) {
        return false;
    }
    const double tail = exactDouble(f[2]) * 0x1p-96 + exactDouble(f[3]) * 0x1p-128;
    const DoubleDouble t = multiply(fastTwoSum(head.hi, head.lo + tail), piOver128);
    const unsigned n = (bitsFrom(sh) + (roundUp ? 1u : 0u)) & 255u;
    const bool negative = (bitsOf(x) & signMask) != 0;
    // x < 0: -|x| = (-N) pi/128 - t. roundUp: f = -|f|.
    reduction = {negateIf(t, negative != roundUp), negative ? (256u - n) & 255u : n, 0x1p-121};
    return true;
}

// What sine and cosine of one argument share in the quick phase: the series
// of QuickPhase.h, j and the quadrant, and the reduction's error.
struct QuickTerms {
    QuickSeriesOf<double> series;
    unsigned index;
    double absoluteError;
};

inline QuickTerms quickTerms(const QuickReduction& reduction)
{
    const double th = reduction.t.hi;
    const double head = (reduction.index & 63u) == 0 ? th : headOf(th);
    return {quickSeries(PartsOf<double>{th, reduction.t.lo}, head), reduction.index, reduction.absoluteError};
}

// Two doubles side by side, each lane computed exactly as a double would be
// (the same IEEE operations in the same order, contraction off): the quick
// phase evaluates sin x in lane 0 and cos x in lane 1 at once, at the cost
// of one where the target has SIMD for doubles.
using Lanes = double __attribute__((vector_size(16)));

struct QuickLanes {
    Lanes hi;
    Lanes lo;
};

// sin x (lane 0) and cos x (lane 1) from the quick form, each as an
// unnormalized pair (|lo| < 2^-12.4 |v|) with a relative error below 42 n,
// n = 2^-68 (< 2^-62.6).
//
// With theta = j pi/128 (j = index mod 64) and the quadrant index div 64,
// sin x and cos x are +-sin(theta + t) or +-cos(theta + t), and both take one
// form,
//   v = A cos t + B sin t,  (A, B) = (S, C) for sin(theta + t),
//                           (C, -S) for cos(theta + t),
// S, C the table's sin theta, cos theta (within 2^-106 relative). With
// t = t.hi + t.lo, tau = pi/256 + 2^-40 >= |t|:
//   cos t = 1 + P - t.hi t.lo + ...,  P = cos t.hi - 1, |P| <= 2^-13.7,
//   sin t = t.hi + t.hi Ps + t.lo + t.lo P + ...,  Ps = sin t.hi / t.hi - 1,
// |Ps| <= 2^-15.28, the dropped terms below 2^-72 |A| and 2^-110 |B|.
// With z = RN(t.hi^2):
// pc = -z/2 + z^2 (1/4! - z/6! + z^2/8!) errs from P by the roundings of z
// and of the last sum, 2u |P| = 4.92 n, and the truncation tau^10/10! <
// 2^-85; the other roundings fall on a term below 2^-17.5 |P|.
// ps = -z/6 + z^2 (1/5! - z/7! + z^2/9!) with -1/6 rounded errs by
// 4u |Ps| = 3.3 n and the truncation tau^10/11! < 2^-88.
// The main part A.hi + B.hi t.hi is split so that its product is exact:
// for j >= 1, t.hi = t1 + t2 with t1 = t.hi rounded to a multiple of 2^-31
// (25 bits at most) and t2 = t.hi - t1 exact, |t2| <= 2^-32; B.hi = head +
// rest by Veltkamp (26 bits and |rest| <= 2^-26 |B.hi|). head t1 is exact,
// and Fast2Sum(A.hi, head t1) is exact since |B t| <= |A| / 1.99. What
// remains, rest t1 + B.hi t2 + B.lo t.hi + B.hi t.lo, is formed in double
// with errors below 2^-85 |B| + 2^-78 |B t|, and the terms of t2 round by
// 2^-85 |B| in the later sums, below 2^-78.6 v. For j = 0, t1 = t.hi: B is 1
// (head t1 = t.hi exactly, t2 = 0, and the sine's result may be as small
// as t) or 0.
// The rest errs by: A P through A.hi pc, 9.84 n |A| (A.lo P dropped 2.46,
// pc's error 4.92, the product's rounding 2.46); B t.hi Ps through
// RN(B.hi t.hi) ps, 5.8 n |B t|; B t.lo P dropped, 2^-73 |B| (2^-66.65 |t|
// for j = 0, where |P| <= t.hi^2 / 2); the sums. These add the small terms
// first (h.lo, A.lo, the rest and A.hi t.hi t.lo, together below
// 2^-25.9 |B t| + 2^-31.9 |B| + 3u |A|, so three roundings below
// 2^-77.3 |B t| + 2^-83.3 |B| + 2^-104.4 |A|), then A.hi pc (2.46 n |A|) and
// last the term of ps (2.46 n |A| + 0.82 n |B t|), the two that wait longest
// on t. In all below 14.77 n |A| + 6.7 n |B t| + 2^-72.99 |B|. For j >= 1,
// v >= |A| / 2.0002, v >= |t| / 1.0001 and v >= sin(pi/256) > 2^-6.35
// (j = 1 for the sine and j = 63 for the cosine are the closest cases):
// 29.55 + 6.71 + 2.56 < 42 n v. For j = 0: 9.3 n v (sine), 14.77 n v
// (cosine).
inline QuickLanes quickSinAndCos(const QuickTerms& terms)
{
    const QuickFormOf<double> sine = quickForm<ScalarLanes, false>(terms.index);
    const QuickFormOf<double> cosine = quickForm<ScalarLanes, true>(terms.index);
    const PartsOf<Lanes> a = {Lanes{sine.a.hi, cosine.a.hi}, Lanes{sine.a.lo, cosine.a.lo}};
    const PartsOf<Lanes> b = {Lanes{sine.b.hi, cosine.b.hi}, Lanes{sine.b.lo, cosine.b.lo}};
    const PartsOf<Lanes> v = quickValue(terms.series, a, b);
    return {v.hi, v.lo};
}

inline DoubleDouble lane(const QuickLanes& values, bool cosine)
{
    const int i = cosine ? 1 : 0;
    return {values.hi[i], values.lo[i]};
}

// ---------------------------------------------------------------------------
// Deciding the rounding, and the functions.

// Whether y = y.hi + y.lo (|y.lo| <= 2^-12 |y.hi|) decides the rounding,
// given the relative error of the evaluation and the absolute error of the
// reduction, and then the rounded value. sin and cos are 1-Lipschitz, so the
// reduction's error e moves the result by at most |e|.
//
// The test rounds the two ends of the interval: lower = RN(y.hi + RN(y.lo -
// err)) and upper likewise. RN(y.lo - err) is within u (|y.lo| + err) of
// y.lo - err, so the ends enclose every real within err (1 - u) - u |y.lo|
// of y: rounding is monotonic, so when lower == upper every such real
// rounds to it. Each phase passes its bound with a margin that covers
// u |y.lo| (below 2^-65.4 |v| in the quick phase, 2^-106 |v| in the accurate
// one), |v| <= |y.hi| (1 + 2^-12), the reductions' relative parts (2^-104
// of the reduced argument, below 2^-97 of v) and the roundings of err.
inline bool decides(DoubleDouble y, double evaluationError, double absoluteError, double& rounded)
{
    const PartsOf<double> ends = roundingEnds(y.hi, y.lo, magnitude(y.hi), evaluationError, absoluteError);
    rounded = ends.hi;
    return ends.hi == ends.lo;
}

// The reductions of one argument x (finite, |x| >= 2^-27) that its sine and
// cosine share: the quick phase reduces by pi/128 directly below 2^12 (Cody
// and Waite) and from 2^20 on (Payne and Hanek), and in between refines the
// accurate reduction; where t comes too close to zero for its bounds it
// leaves x to the accurate phase, which then reduces x itself, once.
struct SharedReduction {
    QuickReduction quick;
    QuickTerms terms;
    Reduction accurate;
    bool quickFound;
    bool reduced;
};

SharedReduction reduceShared(double x, double ax)
{
    SharedReduction shared{{{x, 0.0}, 0, 0.0}, {}, {{x, 0.0}, 0, 0.0}, false, false};
    if (ax < quickLimit) {
        shared.quickFound = reduceQuickly(x, shared.quick);
    } else if (ax >= codyWaiteLimit) {
        shared.quickFound = reduceLargeQuickly(x, shared.quick);
    } else {
        shared.accurate = reduce(x, ax);
        shared.reduced = true;
        shared.quickFound = refineReduction(shared.accurate, shared.quick);
    }
    if (shared.quickFound) {
        shared.terms = quickTerms(shared.quick);
    }
    return shared;
}

// The quick phase's result from its reduction, when its test decides.
inline bool quickDecides(const QuickLanes& values, const QuickTerms& terms, bool cosine, double& rounded)
{
    return decides(lane(values, cosine), quickEvaluationError, terms.absoluteError, rounded);
}

// sin x (cosine false) or cos x from the shared reductions: the quick phase
// when its test decides, else the accurate phase (which reduces x into
// shared the first time it is needed), else the slow path.
double sinOrCosFromReduction(double x, double ax, SharedReduction& shared, bool cosine)
{
    double rounded = 0.0;
    if (shared.quickFound && quickDecides(quickSinAndCos(shared.terms), shared.terms, cosine, rounded)) {
        return rounded;
    }
    if (!shared.reduced) {
        shared.accurate = reduce(x, ax);
        shared.reduced = true;
    }
    const Reduction& reduction = shared.accurate;
    const DoubleDouble y = negateIf(sinOrCosOfReduced(reduction.r, usesCosine(reduction.quadrant, cosine)),
                                    isNegative(reduction.quadrant, cosine));
    if (decides(y, 0x1p-79, reduction.absoluteError, rounded)) {
        return rounded;
    }
    return slowSinOrCosFrom(x, cosine, 0);
}

// |x| < 2^-26 (sineIsArgumentBelow): 0 < x - sin x < x^3/6 is less than
// half the distance from x to its neighbour toward zero, so sin x rounds to
// x (and keeps the sign of a zero). |x| < 2^-27 (cosineIsOneBelow):
// 0 < 1 - cos x < x^2/2 < 2^-55, less than half the distance 2^-53 from 1 to
// the double below.

bool isFinite(double ax) { return ax <= largestFinite; }

// sin x or cos x past the quick phase below 2^12, which sinOrCos and
// sincos try first: the common case (all but about 0.3% of the arguments
// below 2^12) stays short there. Below 2^12 this takes the quick phase
// again, with the same outcome, before the accurate one.
double sinOrCosInGeneral(double x, double ax, bool cosine)
{
    SharedReduction shared = reduceShared(x, ax);
    return sinOrCosFromReduction(x, ax, shared, cosine);
}

double sinOrCos(double x, bool cosine)
{
    const double ax = magnitude(x);
    if (!isFinite(ax)) {
        return x - x; // NaN for an infinity and for NaN
    }
    if (!cosine && ax < sineIsArgumentBelow) {
        return x;
    }
    if (cosine && ax < cosineIsOneBelow) {
        return 1.0;
    }
    QuickReduction quick{{x, 0.0}, 0, 0.0};
    double rounded = 0.0;
    if (ax < quickLimit && reduceQuickly(x, quick)) {
        const QuickTerms terms = quickTerms(quick);
        if (quickDecides(quickSinAndCos(terms), terms, cosine, rounded)) {
            return rounded;
        }
    }
    return sinOrCosInGeneral(x, ax, cosine);
}

} // namespace

double sin(double x) { return sinOrCos(x, false); }

double cos(double x) { return sinOrCos(x, true); }

void sincos(double x, double* sine, double* cosine)
{
    const double ax = magnitude(x);
    if (!isFinite(ax)) {
        *sine = x - x;
        *cosine = *sine;
        return;
    }
    if (ax < sineIsArgumentBelow) {
        *sine = x;
        *cosine = sinOrCos(x, true);
        return;
    }
    QuickReduction quick{{x, 0.0}, 0, 0.0};
    if (ax < quickLimit && reduceQuickly(x, quick)) {
        const QuickTerms terms = quickTerms(quick);
        const QuickLanes values = quickSinAndCos(terms);
        double s = 0.0;
        double c = 0.0;
        const bool sineDecided = quickDecides(values, terms, false, s);
        const bool cosineDecided = quickDecides(values, terms, true, c);
        if (sineDecided && cosineDecided) {
            *sine = s;
            *cosine = c;
            return;
        }
    }
    SharedReduction shared = reduceShared(x, ax);
    *sine = sinOrCosFromReduction(x, ax, shared, false);
    *cosine = sinOrCosFromReduction(x, ax, shared, true);
}

} // namespace portable
} // namespace corvel
