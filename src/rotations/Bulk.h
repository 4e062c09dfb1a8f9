#ifndef CORVEL_SRC_ROTATIONS_BULK_H
#define CORVEL_SRC_ROTATIONS_BULK_H

// Private to the library: the loops of the bulk conversions, shared by the
// C++ functions (which throw at a bad element) and the C ones (which return
// its status), so that both write the same bits and nothing is thrown on
// the way from C.

#include <cstddef>

#include <corvel/rotations.h>

namespace corvel::detail {

/// Writes the matrices of quaternions 0, 1, ... up to the first one whose
/// length fails Quaternion's test, and returns its index (count when none
/// fails). The ranges have been checked.
std::size_t writeMatrices(const double* q, std::size_t count, double* m, QuaternionOrder order) noexcept;

/// Writes the quaternions of matrices 0, 1, ... up to the first one whose
/// determinant is negative, and returns its index (count when none is).
std::size_t writeQuaternions(const double* m, std::size_t count, double* q, QuaternionOrder order) noexcept;

}  // namespace corvel::detail

#endif
