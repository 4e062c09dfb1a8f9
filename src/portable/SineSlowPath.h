#pragma once

// What the phases of sine and cosine share with the slow path: the
// reduction in fixed point and the slow path itself (the signs and functions
// of the quadrants are in QuickPhase.h).

#include "BigFixed.h"
#include "QuickPhase.h"

namespace corvel {
namespace portable {

// The reduction of the slow path: |x| = (quadrant + f) pi/2 modulo 2 pi with
// |f| <= 1/2, r = f pi/2 as a fixed-point number with limbs limbs
// (F = 32 (limbs - 1) fraction bits) and |r - (|x| - quadrant pi/2)| below
// four units of 2^-F, modulo 2 pi. limbs <= BigFixed::maxLimbs - 3.
//
// |x| = m 2^e with m < 2^53 an integer. The product m 2^e (2/pi) is needed
// modulo 4 only, and m times any part of 2^e (2/pi) that is a multiple of 4
// is a multiple of 4: so Z = 2^e (2/pi) is formed modulo 2^32 (the integer
// limb wraps), with F + 64 fraction bits, truncated: error below
// 2^-(F+64). Then y = m Z modulo 2^32 is exact arithmetic on that, with an
// error below m 2^-(F+64) < 2^-(F+11). The bits of 2/pi used reach weight
// 2^-(e + F + 64) at most: e <= 971 and F <= 1024 keep that within the 2304
// bits of the table.
//
// quadrant = y rounded to the nearest integer, modulo 4, and f = y minus
// that: |f| <= 1/2, exact in the arithmetic, so f carries y's error. Taking
// f to limbs limbs truncates (below 2^-F), and r = f (pi/2) with pi/2
// truncated to F bits (below 2^-F) and the product truncated (below 2^-F):
// |error of r| < (pi/2) (2^-F + 2^-(F+11)) + (1/2) 2^-F + 2^-F < 4 2^-F.
struct FixedReduction {
    BigFixed r;
    int quadrant;
};

FixedReduction reduceExactly(double ax, int limbs);

// Nearest double to sin |x| or cos |x| for ax = |x| (signs of the quadrants
// applied, not that of x), in fixed point at rising precision until the
// bounds decide (SineSlowPath.cpp), from precision firstStep (0 the first)
// on.
double slowSinOrCos(double ax, bool cosine, int firstStep);

} // namespace portable
} // namespace corvel
