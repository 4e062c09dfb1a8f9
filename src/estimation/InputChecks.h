#ifndef CORVEL_SRC_ESTIMATION_INPUTCHECKS_H
#define CORVEL_SRC_ESTIMATION_INPUTCHECKS_H

#include <cstddef>

// The argument checks of the estimators, as outcomes: none of them throws.
namespace corvel::estimation {

/// What an estimator found.
enum class Outcome {
    Ok,                   ///< done, results written
    Degenerate,           ///< the data pin no rotation
    BadTolerance,         ///< tol negative or NaN
    NullArray,            ///< a null array for n > 0
    TooLarge,             ///< n elements do not fit in the address space
    BadWeight,            ///< a weight negative or not finite
    NotFinite,            ///< the data hold a NaN or an infinity
    OutsideUnitInterval,  ///< a number of Shoemake's map outside [0, 1]
};

/// BadTolerance unless tol is a number at or above 0.
Outcome checkTolerance(double tol) noexcept;

/// n > 0 elements of elementBytes bytes at data, not null and inside the
/// address space; n == 0 accepts anything.
Outcome checkArray(const void* data, std::size_t n, std::size_t elementBytes) noexcept;

/// When not null, n finite non-negative weights inside the address space.
Outcome checkWeights(const double* weights, std::size_t n) noexcept;

/// Each of u1, u2, u3 in [0, 1].
Outcome checkUnitInterval(double u1, double u2, double u3) noexcept;

/// Throws std::invalid_argument for an outcome other than Ok and Degenerate.
void throwInvalidArgument(Outcome outcome);

}  // namespace corvel::estimation

#endif
