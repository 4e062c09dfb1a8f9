#ifndef CORVEL_SRC_ESTIMATION_ESTIMATORS_H
#define CORVEL_SRC_ESTIMATION_ESTIMATORS_H

// The estimators without exceptions: each reports what it found as an
// Outcome and writes its results only on success. The C++ functions of
// <corvel/estimation.h> throw for an Outcome, the C functions return its
// status, so both decide by the same tests.

#include <cstddef>
#include <cstdint>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/rotations.h>

#include "InputChecks.h"

namespace corvel::estimation {

/// The best rotation of vector pairs (alignVectors).
Outcome fitVectors(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                   Matrix3& rotation, double* rssd) noexcept;

/// The best rigid frame of point pairs (alignPoints).
Outcome fitPoints(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                  CoordSys& frame, double* rmsd) noexcept;

/// Writes the unit components (x, y, z, w) of rotation i.
using ComponentsOf = void (*)(const void* rotations, std::size_t i, double (&q)[4]);

/// The mean of n rotations read through componentsOf (meanRotation); the
/// caller has checked the rotations' array.
Outcome meanOf(ComponentsOf componentsOf, const void* rotations, const double* weights, std::size_t n, double tol,
               Quaternion& mean) noexcept;

/// Shoemake's rotation of three numbers already checked to lie in [0, 1].
Quaternion shoemake(double u1, double u2, double u3) noexcept;

/// n random rotations into q, checked to hold them.
void fillRandom(std::uint64_t seed, std::size_t n, double* q) noexcept;

}  // namespace corvel::estimation

#endif
