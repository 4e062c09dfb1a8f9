// Correctly rounded two-argument arc tangent.
//
// Outline. After the special cases of C99 Annex F, the magnitudes |y| and |x|
// are ordered so that the smaller one over the larger one is a ratio r in
// (0, 1]; the octant gives atan2 = base ± atan(r) with base 0, π/2 or π, and
// the sign of y is applied last (rounding to nearest is symmetric, so
// atan2(-y, x) = -atan2(y, x) exactly). The ratio itself is never formed:
// both magnitudes are scaled by the same power of two, exactly, so that the
// larger lies in [1, 2), and the reduction below works on the pair.
//
// When the exponents of the two magnitudes are 56 or more apart (so the ratio
// is below 2^-55) the result is settled without any approximation (see
// tinyRatioResult). Otherwise a table point c = i/128 near r gives
//     atan(r) = atan(c) + atan(t),   t = (r - c) / (1 + r c)
//             = atan(c) + atan((n - c d) / (d + c n))   for r = n / d,
// with n - c d and d + c n formed exactly, t as a double-double and atan(t)
// by its Taylor series (|t| <= 2^-8 (1 + 2^-18)). The result carries a rigorous error
// bound, and the rounding test below returns it only when every real number
// within the bound rounds to the same double. Otherwise the slow path
// evaluates the same quantity with fixed-point arithmetic at a precision
// raised until the rounding is decided.
//
// No table of worst cases exists for a function of two doubles (there are
// 2^128 argument pairs), so no fixed precision is known to suffice; what
// guarantees correct rounding is that the slow path's loop keeps raising the
// precision until its own rigorous test passes. It always ends: the exact
// result is base ± atan(r) with r a nonzero rational, which is never a
// rounding boundary (a dyadic rational). atan(r) is transcendental
// (Lindemann-Weierstrass: tan of a nonzero algebraic number is
// transcendental), so atan(r) and π/2 - atan(r) = atan(1/r) are not
// rational, and π ± atan(r) = q rational would make tan(q) = ∓r algebraic
// with q nonzero.

#include "PortableMath.h"

#include <cstdint>

#include "ArcTangentTable.h"
#include "BigFixed.h"
#include "DoubleDouble.h"
#include "FloatBits.h"
#include "PiBits.h"
#include "SlowPaths.h"

namespace corvel {
namespace portable {
namespace {

/// The correctly rounded doubles of the special results.
constexpr double quarterPi = 0x1.921fb54442d18p-1;
constexpr double halfPi = 0x1.921fb54442d18p+0;
constexpr double threeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double pi = 0x1.921fb54442d18p+1;

/// π/2 and π as double-doubles; each lo is the rest rounded to nearest, so
/// the error is at most 2^-53 |lo| < 2^-106 |hi|.
constexpr DoubleDouble halfPiPair{halfPi, 0x1.1a62633145c07p-54};
constexpr DoubleDouble piPair{pi, 0x1.1a62633145c07p-53};

/// atan2 of a point in one octant: base + sign * atan(r) with base 0, π/2 or
/// π and sign ±1.
struct Octant {
    DoubleDouble base;
    double sign;
};

/// atan(num / den) rounded to nearest for 0 < num / den < 2^-55, where the
/// exact result is r - δ with 0 < δ < r^3 / 3 < 2^-110 r.
///
/// Claim: the correctly rounded result is RN(r), except when r lies exactly
/// halfway between two representable numbers, where it is the one nearer to
/// zero. Proof: write num = A 2^a and den = B 2^b with integers A, B < 2^53,
/// and let M = m 2^e (m < 2^54 an integer) be a representable number or a
/// midpoint between two of them, normal or subnormal, with M != r. Then
/// |r - M| = |A 2^a - m B 2^(b+e)| / den, and the numerator is a nonzero
/// multiple of 2^min(a, b+e). If the minimum is a, |r - M| >= 2^a / den =
/// r / A > 2^-53 r. Otherwise |r - M| >= 2^e / B > 2^e 2^-53, and M < 2^54 2^e
/// with M within a factor 2 of r gives |r - M| > 2^-108 r. Either way no such
/// M lies in [r - δ, r), so r - δ rounds as r does, except that a midpoint r
/// goes down. A double r is kept: the next double below lies at least
/// 2^-54 r away. Finally, r has a finite binary expansion only if the odd
/// part of B divides A, and then r = (A / odd(B)) 2^k has at most 53
/// significant bits: it can be a midpoint only where fewer than 53 bits are
/// available, i.e. below 2^-1022 (RN(r) subnormal or 2^-1022 itself).
double tinyRatioResult(double num, double den)
{
    const double quotient = num / den; // RN(r), subnormal included
    if (quotient > smallestNormal) {
        return quotient; // then r > 2^-1022 (1 + 2^-53): 53 bits available
    }
    const IntegerBinary a = integerDecompose(num);
    IntegerBinary b = integerDecompose(den);
    while ((b.significand & 1u) == 0) {
        b.significand >>= 1;
        ++b.exponent;
    }
    if (a.significand % b.significand != 0) {
        return quotient;
    }
    // r = n 2^k exactly; in units of the smallest subnormal it is n 2^-shift.
    const std::uint64_t n = a.significand / b.significand;
    const int shift = leastBitExponent - (a.exponent - b.exponent);
    if (shift <= 0 || shift > 63) {
        return quotient; // a multiple of 2^-1074, or below a quarter of it
    }
    const std::uint64_t below = n & ((std::uint64_t{1} << shift) - 1);
    if (below != std::uint64_t{1} << (shift - 1)) {
        return quotient;
    }
    return fromBits(n >> shift); // the subnormal just below the midpoint
}

/// Coefficients of the Taylor series atan(t) = t + t^3 (a3 + a5 t^2 + ...),
/// each the rounded value of ±1/k (relative error at most u = 2^-53).
constexpr double a3 = -0x1.5555555555555p-2;
constexpr double a5 = 0x1.999999999999ap-3;
constexpr double a7 = -0x1.2492492492492p-3;
constexpr double a9 = 0x1.c71c71c71c71cp-4;
constexpr double a11 = -0x1.745d1745d1746p-4;

/// Weights of the error bound of the fast path (see fastArcTangent).
constexpr double cubicWeight = 0x1.8p-50; // 12u
constexpr double linearWeight = 0x1p-98;
constexpr double resultWeight = 0x1p-99;

/// base + sign * atan(n / d) as hi + lo; errorBound is at least the error
/// plus u |lo|.
struct Approximation {
    double hi;
    double lo;
    double errorBound;
};

/// The fast path, for n in [2^-55, 2) and d in [1, 2) with n <= d (so the
/// ratio r = n / d lies in (2^-56, 1]).
///
/// Reduction. With q = RN(n / d) (quotient, from the caller), c = i / 128
/// is the multiple of 1/128 nearest to q' = RN(q - 2^-27), obtained by
/// adding and subtracting M = 1.5 2^45, whose ulp is 1/128 (the sum stays in
/// M's binade and the subtraction is exact); i is the difference of the bit
/// patterns of the sum and M. Since |q' - q| <= 2^-27 + 2^-54 and
/// |r - q| <= 2^-53, |r - c| <= 2^-8 (1 + 2^-18) and |t| <= |r - c| <=
/// 2^-8 (1 + 2^-18); and
/// i >= 1 only if q' > 2^-8 (the tie at 2^-8 goes to the even 0), so
/// r >= 2^-8 (1 + 2^-20).
/// split() gives d = dh + dl with dh of 26 bits and |dl| <= 2^-26 d, so c dh
/// and c dl are exact (i has at most 8 bits). For i >= 1, r >= 2^-8 (1 + 2^-20)
/// and r <= c + 2^-8 (1 + 2^-18) keep n within a factor 2 of c dh (whose
/// ratio to c d is 1 ± 2^-26; without the shift by 2^-27, r = 2^-8 (1 - 2^-53)
/// could take i = 1 and break this), so
/// n - c dh is exact (Sterbenz) and TwoSum adds -c dl exactly: the numerator
/// n - c d is exact (for i = 0 it is n). In d + c n, with n = nh + nl split
/// the same way, TwoSum(d, c nh) is exact; its error and c nl are multiples
/// of 2^-68 below 2^-24 in magnitude (n >= 2^-9 when i >= 1), so their sum is
/// exact, and Fast2Sum normalizes: the denominator is exact too.
/// RN(d + RN(c n)) is the denominator within a factor 1 ± (2u + u^2), so its
/// rounded reciprocal, started as soon as c is known, is within 3.01u of the
/// reciprocal of the denominator, and divideWithReciprocal() gives
/// t = th + tl, unnormalized, with relative error below 2^-100.4, where
/// th = t (1 + g), |g| <= 5.02u, and |tl| <= 5.1u |th|.
///
/// Latency. The result waits on two divisions in a row, so everything else
/// keeps off that chain: q comes in from the caller (atan2 starts it before
/// it scales n and d); the series starts from th, before tl is known, and
/// is split in two halves evaluated side by side (Estrin's scheme); tl, the
/// last term to arrive, is added last.
///
/// atan(t) = t + t^3 P(t^2), P(s) = -1/3 + s/5 - s^2/7 + s^3/9 - s^4/11,
/// leaves out at most |t|^13 / 13 < 2^-99 |t|. The correction K = th^3 P(th^2)
/// is evaluated in double; with T = |th| (T^2 <= 2^-16 (1 + 2^-17)):
///  - replacing t by th in t^3 P(t^2), whose derivative is at most t^2, moves
///    it by at most T^2 |t - th| (1 + 2^-50) <= 5.04u T^3;
///  - the evaluation itself, P(s) as (-1/3 + s/5) + s^2 ((-1/7 + s/9) -
///    s^2/11), has six roundings that are not damped by th^2: th^2, the
///    product th * th^2, the final product, the rounded -1/3, the sum
///    -1/3 + s/5 and the last addition (the rest are damped by th^2 or th^4).
///    So its relative error is below 6u (1 + 2^-12), and |K| <= T^3 / 3
///    (1 + 2^-14) since |P| <= 1/3: at most 2u (1 + 2^-11) T^3;
///  - the three additions from K on round by at most u |K| each, beside low
///    parts: u (1 + 2^-13) T^3.
/// In all below 8.05u T^3 + (2^-99 + 2^-100.4)(1 + 6u) T (the latter from
/// the truncated series and the error of th + tl, atan' <= 1), that is below
/// 8.05u T^3 + 2^-98.5 T.
/// The remaining errors are the table's (2^-106 |atan(c)|), π/2's and π's
/// (2^-106 |base|) and the roundings of the sums of low parts, each at most
/// u times the magnitudes it gathers, with |atan(c)|, |base|, the head
/// atan(c) + th and T all at most 2 |result| (so |tl| <= 10.2u |result|):
/// atan(c).lo + head.lo (4u^2), the low parts of the base and of the sum
/// (3u^2), + K (3u^2 beside u |K| above), + the first sum (7u^2), + tl
/// (17.2u^2): with the table and the base 38.2u^2 |result| in all.
///
/// The rounding test also needs u |lo| (see roundedIfDecided): lo gathers
/// low parts of at most 17.2u |result| together and K, so u |lo| <=
/// 17.2u^2 |result| + (1/3) u (1 + 2^-13) T^3. Hence the bound
/// T (12u th^2 + 2^-98) + 2^-99 hi (hi > 0, and hi >= result (1 - 2^-52)),
/// with th^2 computed (at least T^2 (1 - u)): the cubic weight 12u exceeds
/// the proven 8.39u by a factor 1.43, the linear one 2^-98.5 by a factor 1.4
/// and the last one the proven 55.4u^2 by a factor 2.3, far more than the
/// few roundings of evaluating the bound. For T near 2^-8 it is about
/// 2^-65.4 result, and it shrinks with T.
Approximation fastArcTangent(double quotient, double n, double d, const Octant& octant)
{
    constexpr double roundingShift = 0x1.8p45; // its ulp is 1/128
    const double shifted = (quotient - 0x1p-27) + roundingShift;
    const double c = shifted - roundingShift;
    const auto step = static_cast<int>(bitsOf(shifted) - bitsOf(roundingShift));
    const double reciprocal = 1.0 / (d + c * n);

    const DoubleDouble dHalves = split(d);
    const DoubleDouble numerator = twoSum(n - c * dHalves.hi, -(c * dHalves.lo));
    const DoubleDouble nHalves = split(n);
    const DoubleDouble denominatorSum = twoSum(d, c * nHalves.hi);
    const DoubleDouble denominator =
        fastTwoSum(denominatorSum.hi, denominatorSum.lo + c * nHalves.lo);
    // The octant's sign goes on the numerator, and with it on t and on every
    // term of the sum below, as soon as the numerator is known, off the chain
    // that waits on the divisions: each operation rounds symmetrically, so
    // every value is exactly ±1 times the one without the sign (zeros aside,
    // whose sign nothing below depends on), and the bound above holds as
    // proven for the positive form.
    const double sign = octant.sign;
    const DoubleDouble signedNumerator{sign * numerator.hi, sign * numerator.lo};
    const DoubleDouble t = divideWithReciprocal(signedNumerator, denominator, reciprocal);

    const double t2 = t.hi * t.hi;
    const double t4 = t2 * t2;
    const double series = (a3 + t2 * a5) + t4 * ((a7 + t2 * a9) + t4 * a11);
    const double correction = (t.hi * t2) * series;

    const DoubleDouble atanC = arcTangentTable[step];
    const DoubleDouble head = fastTwoSum(sign * atanC.hi, t.hi);
    const double tableLows = sign * atanC.lo + head.lo;

    // base + (head.hi + tableLows + correction + t.lo); |head.hi| < π/4 (1 + u)
    // < |base| when base != 0. t.lo, the last to be known, is added last.
    const DoubleDouble sum = fastTwoSum(octant.base.hi, head.hi);
    const double lo = (((sum.lo + octant.base.lo) + correction) + tableLows) + t.lo;
    const double bound = magnitude(t.hi) * (t2 * cubicWeight + linearWeight) + sum.hi * resultWeight;
    return {sum.hi, lo, bound};
}

/// Whether RN(hi + lo + e) is the same double for every e within the error
/// of the approximation; if so, that double goes to rounded. errorBound is
/// at least that error E plus u |lo|, so the computed w = errorBound
/// (1 + 2^-20) is at least (E + u |lo|) / (1 - u). Then RN(lo - w) <=
/// lo - w + u |lo - w| <= lo - E, and likewise RN(lo + w) >= lo + E.
/// Rounding is monotonic, and hi + RN(lo ± w) each round once, so if both
/// give the same double, so does every real number between them, the exact
/// value included.
bool roundedIfDecided(const Approximation& approximation, double& rounded)
{
    const double widened = approximation.errorBound * (1.0 + 0x1p-20);
    const double lower = approximation.hi + (approximation.lo - widened);
    const double upper = approximation.hi + (approximation.lo + widened);
    rounded = lower;
    return lower == upper;
}

/// x / 2^k, the magnitude truncated: an error below one unit of the last
/// place. Division by a 32-bit power of two is the cheaper of the two ways.
BigFixed scaledDown(const BigFixed& x, int k)
{
    return k <= 31 ? divide(x, std::uint32_t{1} << k) : shift(x, -k);
}

/// atan(a) for a = m / 2^k <= 1/2 (m < 2^16) by its Taylor series, adding
/// its error bound to errorUnits (units of the last place, 2^-F).
///
/// The powers a^(2j+1) are formed as a (a p): two exact products by m and two
/// truncations, so the computed power is off by at most 1 + a + a^2 e, e the
/// error of the previous power, hence by at most 1 / (1 - a) <= 2 units. Each
/// term divides it by 2j + 1 with one more truncation (below 2/3 + 1 < 2
/// units). The loop stops at the first power that truncates to zero, whose
/// true value is then below 2 units; the tail from there is below
/// 2 / (3 (1 - a^2)) < 1 unit. In all at most 2 units per term, plus 2.
BigFixed seriesArcTangent(std::uint32_t m, int k, int limbs, std::uint32_t& errorUnits)
{
    BigFixed power = shift(BigFixed::fromDouble(static_cast<double>(m), limbs), -k); // exact
    BigFixed sum = power;
    for (std::uint32_t j = 1;; ++j) {
        power = scaledDown(multiply(scaledDown(multiply(power, m), k), m), k);
        if (power.isZero()) {
            break;
        }
        const BigFixed term = divide(power, 2 * j + 1);
        sum = j % 2 == 1 ? sum - term : sum + term;
        errorUnits += 2;
    }
    errorUnits += 2;
    return sum;
}

/// The slow path: base + sign * atan(n / d), rounded to nearest, for the
/// arguments of fastArcTangent, with fixed-point numbers of F fraction bits
/// and F raised until the rounding is decided.
///
/// Method. The angle of the point (d, n) is reduced by rotations whose
/// angles have fast series. If n / d > 1/2, a rotation by π/4 (the point
/// (d + n, d - n), exact) leaves a ratio in [0, 1/3) to subtract from π/4.
/// Then, while the ratio ρ = y / x is not negligible, a = m / 2^k is its
/// leading 16 bits (from the doubles nearest to y and x) and the point is
/// rotated by -atan(a): (x + a y, y - a x), whose ratio (ρ - a) / (1 + a ρ)
/// is at least 14 bits smaller (|ρ - a| <= 2^-k + 3u ρ); a negative ratio is
/// reflected and the sign of the remaining angle flipped. Once ρ < 2^(48-F),
/// atan(ρ) = ρ - O(ρ^3) is ρ to within a unit, and ρ is y times the double
/// nearest to 1 / x.
///
/// Error bound, in units of 2^-F, accumulated as the work proceeds: π from
/// its table truncated (below 1 unit), π/2 and π/4 by a truncating shift
/// (below 1.5 and 1.25 units); each series as in seriesArcTangent; each
/// rotation truncates a y and a x (1 unit each),
/// which moves the angle of the point by at most 2 units since x >= 1 and
/// both partial derivatives of atan(y / x) are at most 1 / x there; the last
/// step 3 units (the truncated product, ρ |x r - 1| <= ρ 2.1u < 0.14 units
/// from the reciprocal r, and ρ^3 / 3 < 1 unit for F >= 192). Rounding to
/// nearest is monotonic and toDouble() rounds correctly, so equal roundings
/// of the value minus and plus the bound decide the result.
///
/// The precision rises through 192, 320, 576 and 1120 bits; by the argument at
/// the top of this file the loop would always end given enough precision.
/// Random arguments are decided at 192 bits; pairs built for it (see the
/// tests) leave f within 2^-191 of a midpoint M and reach 320. A precision
/// passes the pair on only when its interval holds M, so |f - M| <= 2b; at
/// 320 bits b is below 830 units (the π/4 step, one series of at most 160
/// terms, then at most 19 rotations with series of at most 11 terms, the
/// last step and the base), so 576 bits need |f - M| < 2^-309. Here f >
/// 2^-57 (smaller ratios never come here), so ulp(f) >= 2^-109 and f would
/// have at least 199 identical bits after its rounding bit. No search of the
/// hardest cases exists for a function of two doubles, so this rests on a
/// count, not a proof: of fewer than 2^124 pairs with exponents at most 55
/// apart, if their bits after the rounding bit behave as random ones, the
/// chance that any has 199 equal ones is below 2^-74. Should even 1120 bits
/// not decide, the nearest double to the value at 1120 bits (within 2^-1100
/// of the exact one) is returned.
double slowArcTangent(double n, double d, const Octant& octant, int firstStep)
{
    constexpr int limbSteps[] = {7, 11, 19, BigFixed::maxLimbs};
    static_assert(sizeof limbSteps / sizeof limbSteps[0] == arcTangentPrecisions, "one limb count per precision");
    static_assert(sizeof piWords / sizeof piWords[0] == BigFixed::maxLimbs, "π table of every limb");
    double nearest = 0.0;
    for (int step = firstStep; step < arcTangentPrecisions; ++step) {
        const int limbs = limbSteps[step];
        const int fractionBits = 32 * (limbs - 1);
        std::uint32_t errorUnits = 0;
        const BigFixed piValue = BigFixed::fromWords(piWords, BigFixed::maxLimbs, limbs);
        BigFixed x = BigFixed::fromDouble(d, limbs); // exact: the bits of n and d
        BigFixed y = BigFixed::fromDouble(n, limbs); // are at or above 2^-107
        BigFixed angle(limbs);
        bool subtracting = false;
        if (n > 0.5 * d) {
            angle = shift(piValue, -2);
            errorUnits += 2;
            const BigFixed sum = x + y;
            y = x - y;
            x = sum;
            subtracting = true;
        }
        while (!y.isZero()) {
            if (y.isNegative()) {
                y = -y;
                subtracting = !subtracting;
            }
            const double xNearest = x.toDouble();
            const double ratio = y.toDouble() / xNearest;
            // ratio = S 2^(e - 52) with S of 53 bits; a = m / 2^k below is its
            // leading 16 bits.
            const IntegerBinary leading = ratio == 0.0 ? IntegerBinary{0, BigFixed::noBits} : normalizedDecompose(ratio);
            const int e = leading.exponent + fractionFieldBits;
            if (e < 48 - fractionBits) { // a zero ratio too
                const BigFixed reciprocal = BigFixed::fromDouble(1.0 / xNearest, limbs);
                const BigFixed last = multiply(y, reciprocal);
                angle = subtracting ? angle - last : angle + last;
                errorUnits += 3;
                break;
            }
            const int k = 15 - e;
            const auto m = static_cast<std::uint32_t>(leading.significand >> (fractionFieldBits - 15));
            const BigFixed part = seriesArcTangent(m, k, limbs, errorUnits);
            angle = subtracting ? angle - part : angle + part;
            const BigFixed ay = scaledDown(multiply(y, m), k);
            const BigFixed ax = scaledDown(multiply(x, m), k);
            x = x + ay;
            y = y - ax;
            errorUnits += 2;
        }
        BigFixed value = octant.sign < 0.0 ? -angle : angle;
        if (octant.base.hi == pi) {
            value = piValue + value;
            errorUnits += 1;
        } else if (octant.base.hi == halfPi) {
            value = shift(piValue, -1) + value;
            errorUnits += 2;
        }
        std::uint32_t boundWords[BigFixed::maxLimbs] = {};
        boundWords[limbs - 1] = errorUnits;
        const BigFixed bound = BigFixed::fromWords(boundWords, limbs, limbs);
        const double lower = (value - bound).toDouble();
        const double upper = (value + bound).toDouble();
        if (lower == upper) {
            return lower;
        }
        nearest = value.toDouble();
    }
    return nearest;
}

/// The octants by index 2 * (|y| > |x|) + (x < 0): atan2(|y|, x) is
/// base + sign * atan(r), r the smaller magnitude over the larger.
constexpr Octant octants[4] = {
    {{0.0, 0.0}, 1.0}, // |y| <= |x|, x > 0: atan(r)
    {piPair, -1.0},    // |y| <= |x|, x < 0: π - atan(r)
    {halfPiPair, -1.0}, // |y| > |x|, x > 0: π/2 - atan(r)
    {halfPiPair, 1.0}, // |y| > |x|, x < 0: π/2 + atan(r)
};

/// base + sign * atan(n / d), rounded to nearest, for n in [2^-55, 2) and
/// d in [1, 2) with n <= d, and quotient = RN(n / d).
double scaledArcTangent(double quotient, double n, double d, const Octant& octant)
{
    const Approximation fast = fastArcTangent(quotient, n, d, octant);
    double rounded;
    if (roundedIfDecided(fast, rounded)) {
        return rounded;
    }
    return slowArcTangent(n, d, octant, 0);
}

/// num / den as n / d with d in [1, 2): both scaled by the same power of two,
/// exactly, for exponents at most 55 apart.
struct ScaledPair {
    double n;
    double d;
};

ScaledPair scaledPair(const IntegerBinary& num, const IntegerBinary& den)
{
    return {composeNormal(num.significand, num.exponent - den.exponent - fractionFieldBits),
            composeNormal(den.significand, -fractionFieldBits)};
}

/// base + sign * atan(num / den), rounded to nearest, for 0 < num <= den
/// finite: the general case, subnormal arguments and tiny ratios included.
double octantArcTangent(double num, double den, const Octant& octant)
{
    const IntegerBinary n = normalizedDecompose(num);
    const IntegerBinary d = normalizedDecompose(den);
    const int exponentGap = n.exponent - d.exponent; // <= 0
    if (exponentGap <= -56) {
        // r < 2^-55. With base 0 see tinyRatioResult. Otherwise the result is
        // within 2^-55 (2.8e-17) of π/2 or π, which lie 4.9e-17 and 1.0e-16
        // inside the rounding intervals of their correctly rounded doubles
        // (6.1e-17 below π/2 with half-width 1.1e-16, 1.2e-16 below π with
        // half-width 2.2e-16).
        if (octant.base.hi == 0.0) {
            return tinyRatioResult(num, den);
        }
        return octant.base.hi;
    }
    const ScaledPair scaled = scaledPair(n, d);
    return scaledArcTangent(scaled.n / scaled.d, scaled.n, scaled.d, octant);
}

/// atan2(|y|, x) when an argument is zero, infinite or NaN, or the general
/// case through octantArcTangent.
double unusualArcTangent(double ay, double ax, bool xNegative, const Octant& octant)
{
    const double infinity = fromBits(exponentMask);
    if (!(ay <= infinity) || !(ax <= infinity)) {
        return ay + ax; // NaN in, NaN out
    }
    if (ay == 0.0) {
        return xNegative ? pi : 0.0;
    }
    if (ax == 0.0) {
        return halfPi;
    }
    if (ay == infinity) {
        return ax == infinity ? (xNegative ? threeQuarterPi : quarterPi) : halfPi;
    }
    if (ax == infinity) {
        return xNegative ? pi : 0.0;
    }
    return ay <= ax ? octantArcTangent(ay, ax, octant) : octantArcTangent(ax, ay, octant);
}

} // namespace

double atan2(double y, double x)
{
    const std::uint64_t yBits = bitsOf(y);
    const std::uint64_t xBits = bitsOf(x);
    const std::uint64_t ySign = yBits & signMask;
    const std::uint64_t ayBits = yBits & ~signMask;
    const std::uint64_t axBits = xBits & ~signMask;
    // For non-negative doubles the order of the bit patterns is that of the
    // values (a NaN compares above everything and is caught below).
    const bool swapped = ayBits > axBits;
    const bool xNegative = xBits != axBits;
    const Octant& octant = octants[2 * int{swapped} + int{xNegative}];
    const std::uint64_t numBits = swapped ? axBits : ayBits;
    const std::uint64_t denBits = swapped ? ayBits : axBits;
    const int numField = exponentField(numBits);
    const int denField = exponentField(denBits);

    if (numField != 0 && denField != exponentFieldOnes && denField - numField <= 55) {
        // Both normal and finite, exponents at most 55 apart (a ratio above
        // 2^-56): scale both by the power of two that brings den into [1, 2),
        // on the exponent fields. The quotient of the magnitudes themselves
        // need not wait for that: it is the same double as n / d, since the
        // scaling is exact and the quotient, in (2^-56, 1], is normal.
        const std::uint64_t scale = static_cast<std::uint64_t>(denField - exponentBias) << fractionFieldBits;
        const double quotient = fromBits(numBits) / fromBits(denBits);
        const double n = fromBits(numBits - scale);
        const double d = fromBits(denBits - scale);
        // A branch on purpose: settled at once from y's bits, it lets a
        // caller's branch on the sign of the angle be predicted from it.
        const double sign = ySign != 0 ? -1.0 : 1.0;
        return scaledArcTangent(quotient, n, d, octant) * sign; // positive times ±1: exact
    }
    const double result = unusualArcTangent(fromBits(ayBits), fromBits(axBits), xNegative, octant);
    if (result != result) {
        return result;
    }
    return fromBits(bitsOf(result) | ySign); // the sign of y, zeros included
}

double slowArcTangentFrom(double y, double x, int firstStep)
{
    const ScaledPair scaled = scaledPair(normalizedDecompose(y), normalizedDecompose(x));
    return slowArcTangent(scaled.n, scaled.d, octants[0], firstStep);
}

} // namespace portable
} // namespace corvel
