#ifndef CORVEL_SRC_DETAIL_AXISLOCK_H
#define CORVEL_SRC_DETAIL_AXISLOCK_H

// Private to the library: when the first and third turns of an Euler
// sequence line up. The angles of Matrix3 and of every other sequence share
// the one test, so that the lock is reported where the extraction takes it.

#include <cmath>

#include <corvel/VectorMath.h>

namespace corvel::detail {

/// The squared sine of the middle angle's distance from its lock at or
/// below which the first and third axes count as lined up: a sine of 1e-10.
constexpr double lockedSquaredSine = VectorMathDefaultTolerance * VectorMathDefaultTolerance;

/// True when squaredSine (a sum of two squared entries) counts as locked;
/// a NaN counts as locked, so that the lock branch gives definite angles.
inline bool isLocked(double squaredSine)
{
    return !(std::fabs(squaredSine) > lockedSquaredSine);
}

}  // namespace corvel::detail

#endif
