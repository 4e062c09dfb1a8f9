#ifndef CORVEL_SRC_ESTIMATION_SYMMETRICEIGEN_H
#define CORVEL_SRC_ESTIMATION_SYMMETRICEIGEN_H

// The eigen solver behind every estimate of a rotation from data: the
// eigenvalues and eigenvectors of a symmetric 4×4 matrix by cyclic Jacobi
// rotations, and the refinement of the top eigenvector against the matrix
// held in double-double.

#include "portable/DoubleDouble.h"

namespace corvel::detail {

/// The eigenvalues of a symmetric 4×4 matrix, largest first, and unit
/// eigenvectors: vectors[k] belongs to values[k].
struct Eigensystem {
    double values[4];
    double vectors[4][4];
};

/// The eigensystem of the symmetric matrix whose upper triangle (entries
/// [i][j] with i <= j) a holds; the lower triangle is not read. The entries
/// must be finite.
///
/// Cyclic Jacobi: sweeps over the six pairs (0,1), (0,2), (0,3), (1,2),
/// (1,3), (2,3) in that order, each annihilating one off-diagonal entry with
/// a plane rotation, until the off-diagonal part is below 2^-60 of the
/// matrix's norm or after maxJacobiSweeps sweeps. Only the four operations
/// and square roots, in a fixed order: the same bits on every target. The
/// matrix is first scaled by a power of two (exactly), so that neither
/// overflow nor underflow cut the iteration short. Equal eigenvalues keep
/// the order of their diagonal positions.
///
/// Jacobi's method is backward stable: the results are exact for a matrix
/// within a small multiple of u‖a‖ of a (u = 2^-53), so by Weyl's theorem
/// each eigenvalue is that close to its exact value and, by the Davis-Kahan
/// theorem, the top eigenvector's angle to the exact one is at most about
/// u‖a‖ / (values[0] − values[1]).
Eigensystem symmetricEigensystem(const double (&a)[4][4]) noexcept;

/// The most sweeps symmetricEigensystem makes. Jacobi converges
/// quadratically once the off-diagonal part is small; a 4×4 matrix needs
/// five or six.
constexpr int maxJacobiSweeps = 12;

/// Improves v, the top eigenvector of system (computed from a rounded to
/// double), against the matrix a whose upper triangle is held exactly to
/// about 2^-104: refinementSteps steps of v ← v + Σₖ (vₖ · r) / (ρ − λₖ) vₖ over the
/// other three eigenpairs, with ρ the Rayleigh quotient and r = a v − ρ v
/// both formed in double-double. Each step squares the relative error
/// u‖a‖ / gap of the eigenvector, down to the rounding of v and of a's
/// double-double entries: the angle then ends near u + 2^-104 ‖a‖ / gap.
constexpr int refinementSteps = 6;

void refineTopEigenvector(const portable::DoubleDouble (&a)[4][4], const Eigensystem& system,
                          double (&v)[4]) noexcept;

}  // namespace corvel::detail

#endif
