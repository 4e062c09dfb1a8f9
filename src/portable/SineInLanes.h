#pragma once

// Sine and cosine of several arguments at once, one in each lane of a
// vector register: the quick phase of QuickPhase.h, with the lanes it does
// not decide left to the scalar functions, so that every lane gets exactly
// the bits of sincos.

#include "QuickPhase.h"

#include <cstddef>

namespace corvel {
namespace portable {
namespace {

/// Sine and cosine of the arguments in x, lane by lane, where the quick
/// phase decides them (the returned mask has a bit clear): sine and cosine
/// then hold exactly the bits of sincos of that lane. A lane whose bit is
/// set (|x| >= 2^12, not finite, in [2^-27, 2^-26), too close to a
/// multiple of pi/128, or a rounding the quick phase does not decide) holds
/// no meaningful value; its argument needs sincos itself.
///
/// Lanes gives Reg (a register of Lanes::width doubles), set, abs, less and
/// equal (a Mask of the lanes where the comparison holds, false for NaN),
/// bits (the mask as bits, lane 0 the lowest), select (the first register
/// where the mask holds, the second elsewhere), bitsOf (a register of the
/// lanes' bit patterns, of type Bits), anyBitSet (the lanes where the bits
/// have one of the mask's) and gatherRows (see quickForm). Reg has the
/// operators +, - and * of double, lane by lane, and with a double.
template <class Lanes>
unsigned quickSinesAndCosines(typename Lanes::Reg x, typename Lanes::Reg& sine, typename Lanes::Reg& cosine)
{
    using Reg = typename Lanes::Reg;
    constexpr std::size_t width = Lanes::width;
    const Reg ax = Lanes::abs(x);
    // Below 2^-27, sin x is x and cos x is 1 (and sincos says so at once);
    // from there to 2^-26 sincos takes cos x from the quick phase but not
    // sin x, and that narrow band is left to it.
    const auto tiny = Lanes::less(ax, Lanes::set(cosineIsOneBelow));
    const unsigned inQuickRange =
        Lanes::bits(Lanes::less(ax, Lanes::set(quickLimit))) & ~Lanes::bits(Lanes::less(ax, Lanes::set(sineIsArgumentBelow)));
    const QuickReductionOf<Reg> r = reduceByPiOver128(x);
    const unsigned unreduced = Lanes::bits(Lanes::less(Lanes::abs(r.t1), Lanes::set(quickReductionFloor))) &
                               ~Lanes::bits(Lanes::equal(r.n, Lanes::set(0.0)));

    // The low bits of shifted hold N modulo 256, the quick index.
    const auto index = Lanes::bitsOf(r.shifted);
    const Reg th = r.t.hi;
    const Reg head = Lanes::select(Lanes::anyBitSet(index, 63), headOf(th), th);
    const QuickSeriesOf<Reg> series = quickSeries(r.t, head);
    const QuickFormOf<Reg> forms[2] = {quickForm<Lanes, false>(index), quickForm<Lanes, true>(index)};

    unsigned decided = inQuickRange & ~unreduced;
    Reg rounded[2];
    for (int f = 0; f < 2; ++f) {
        const PartsOf<Reg> v = quickValue(series, forms[f].a, forms[f].b);
        const PartsOf<Reg> ends = roundingEnds(v.hi, v.lo, Lanes::abs(v.hi), quickEvaluationError, quickReductionError);
        decided &= Lanes::bits(Lanes::equal(ends.hi, ends.lo));
        rounded[f] = ends.hi;
    }
    sine = Lanes::select(tiny, x, rounded[0]);
    cosine = Lanes::select(tiny, Lanes::set(1.0), rounded[1]);
    constexpr unsigned allLanes = (1u << width) - 1u;
    return allLanes & ~(decided | Lanes::bits(tiny));
}

} // namespace
} // namespace portable
} // namespace corvel
