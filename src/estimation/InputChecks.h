#ifndef CORVEL_SRC_ESTIMATION_INPUTCHECKS_H
#define CORVEL_SRC_ESTIMATION_INPUTCHECKS_H

#include <cstddef>

// The argument checks of the estimators, each throwing std::invalid_argument
// before the estimator reads or writes anything else.
namespace corvel::estimation {

/// tol a number at or above 0.
void checkTolerance(double tol);

/// n > 0 elements of elementBytes bytes at data, not null and inside the
/// address space; n == 0 accepts anything.
void checkArray(const void* data, std::size_t n, std::size_t elementBytes);

/// When not null, n finite non-negative weights inside the address space.
void checkWeights(const double* weights, std::size_t n);

/// Each of u1, u2, u3 in [0, 1].
void checkUnitInterval(double u1, double u2, double u3);

/// Data whose sums are not finite.
[[noreturn]] void throwNotFinite();

}  // namespace corvel::estimation

#endif
