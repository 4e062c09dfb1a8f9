#ifndef CORVEL_ESTIMATION_H
#define CORVEL_ESTIMATION_H

/// @file estimation.h
/// Rotations estimated from data: the best-fit rotation of paired vectors,
/// the best-fit rigid frame of paired points, the mean of rotations, and
/// uniformly distributed random rotations, all with the same bits on every
/// target.
///
/// Conventions are the library's: a vector v is turned as `v * M`, so the
/// rows of a returned Matrix3 are the rows of the rotation matrix that
/// turns column vectors; quaternions are (x, y, z, w) with w the scalar.
///
/// The fits solve Wahba's problem by Davenport's q-method: the rotation is
/// the eigenvector of the largest eigenvalue of a symmetric 4×4 matrix K
/// built from the data, found by cyclic Jacobi rotations in a fixed order
/// with a bounded number of sweeps, so that only the four operations and
/// square roots decide the result. The answer is unique exactly when the
/// two largest eigenvalues of K differ; their gap, relative to the data's
/// scale, is what `tol` is compared with. Where that relative gap is below
/// 1/8, the eigenvector is refined against K summed in double-double (a
/// second pass over the data), so the result stays within a few 1e-16 rad
/// of the exact best rotation of the given doubles for every gap the
/// tolerance admits; a solver working in double alone loses about
/// 1e-16 / gap radians (1e-10 at a gap of 1e-6).
/// Every fit returns a proper rotation, never a reflection.
///
/// Nothing is allocated, no state is kept, and any number of threads may
/// call these at once.

#include <cstddef>
#include <cstdint>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/VectorMath.h>
#include <corvel/corvel_export.h>
#include <corvel/rotations.h>

namespace corvel {

/// Thrown when the data do not determine a rotation: fewer than two
/// independent directions (a single pair, all pairs parallel, all points
/// collinear), mirrored data that several rotations fit equally well (a
/// frame turned inside out), a mean of rotations with no unique largest
/// direction (two a half turn apart, or an evenly spread set), or zero
/// total weight. Carries no data.
class CORVEL_EXPORT DegenerateData : public VectorMathException {
public:
    /// Carries no data.
    DegenerateData();
    /// Copies nothing: the class holds no data.
    DegenerateData(const DegenerateData& other);
    /// Copies nothing; returns this object.
    DegenerateData& operator=(const DegenerateData& other);
    /// Virtual, so that a handler of the base destroys the whole exception.
    virtual ~DegenerateData();
};

/// The smallest tol the fits and the mean use whatever tol is passed: a
/// relative gap this small is within the rounding of the data themselves,
/// so exactly degenerate data never pass as an answer.
constexpr double minimumDegeneracyTolerance = 1e-13;

/// The rotation M that minimises Σ wᵢ ‖fromᵢ * M − toᵢ‖² over n pairs of
/// vectors: from and to each hold n consecutive (x, y, z) triples, weights
/// n non-negative weights (null: every weight 1). The lengths of the
/// vectors count, as they do in the sum.
///
/// SciPy's `Rotation.align_vectors(a, b, weights)` is `alignVectors(b, a,
/// weights, ...)`: its first argument is the target. Its matrix read row by
/// row is the returned Matrix3.
///
/// tol bounds from below the gap between the two largest eigenvalues of
/// Davenport's matrix divided by sqrt(Σ wᵢ‖fromᵢ‖² · Σ wᵢ‖toᵢ‖²), the
/// largest eigenvalue possible for the data: 1 for pairs spread over all
/// directions, about twice the squared angle of spread for pairs clustered
/// about one direction, 0 when the rotation is not unique. A gap at or
/// below max(tol, minimumDegeneracyTolerance) throws. When rssd is not
/// null it receives sqrt(Σ wᵢ ‖fromᵢ * M − toᵢ‖²), written last (so it
/// may point into the inputs).
///
/// @throws std::invalid_argument, before anything is written, when n > 0
/// and from or to is null, when n triples do not fit in the address space,
/// when a weight is negative or not finite, when tol is negative or NaN, or
/// when the data hold a NaN or an infinity (large or tiny finite data are
/// scaled by powers of two, not refused).
/// @throws DegenerateData when the gap is at or below the tolerance, the
/// total weight or every vector is zero, or n is 0.
CORVEL_EXPORT Matrix3 alignVectors(const double* from, const double* to, const double* weights, std::size_t n,
                                   double tol, double* rssd = nullptr);

/// The rigid frame S (rotation and translation, no scale) that best carries
/// the n points of from onto those of to: S.map(Point3(fromᵢ), CoordSys())
/// ≈ toᵢ, minimising Σ wᵢ ‖S.map(Point3(fromᵢ), CoordSys()) − toᵢ‖². It is
/// the frame to pass to mapPoints as the source system, with CoordSys() as
/// the target, to carry more points of from's space into to's. The
/// rotation is alignVectors' of the points about their weighted centroids,
/// so the axes of S (its matrix's rows) are the columns of that rotation,
/// and S's origin is where from's origin lands. Planar point sets are fine.
///
/// tol is alignVectors' for the centred points. When rmsd is not null it
/// receives sqrt(Σ wᵢ ‖S(fromᵢ) − toᵢ‖² / Σ wᵢ), written last.
///
/// @throws std::invalid_argument in alignVectors' cases, and when the
/// weighted sums of the points overflow, before anything is written.
/// @throws DegenerateData when the points are collinear or coincide (one
/// or two points included) within the tolerance, or the total weight is 0.
CORVEL_EXPORT CoordSys alignPoints(const double* from, const double* to, const double* weights, std::size_t n,
                                   double tol, double* rmsd = nullptr);

/// The weighted mean of n rotations by Markley's method: the unit
/// quaternion q maximising Σ wᵢ (q · qᵢ)², the eigenvector of the largest
/// eigenvalue of Σ wᵢ qᵢ qᵢᵀ. Each qᵢ and −qᵢ count alike. weights holds n
/// non-negative weights (null: every weight 1). The result is canonical
/// (see Quaternion::askCanonical). It is SciPy's `Rotation.mean(weights)`.
///
/// tol bounds from below the gap between the two largest eigenvalues
/// divided by Σ wᵢ: 1 for equal rotations, 0 when no direction is the
/// unique mean (two rotations a half turn apart with equal weights, for
/// one). A gap at or below max(tol, minimumDegeneracyTolerance) throws.
///
/// @throws std::invalid_argument when n > 0 and q is null, when a weight
/// is negative or not finite, or when tol is negative or NaN.
/// @throws DegenerateData when the gap is at or below the tolerance, the
/// total weight is 0, or n is 0.
CORVEL_EXPORT Quaternion meanRotation(const Quaternion* q, const double* weights, std::size_t n, double tol);

/// Shoemake's uniformly distributed rotation from three numbers in [0, 1]:
/// with a = sqrt(1 − u1), b = sqrt(u1), s = 2π u2 and t = 2π u3, the unit
/// quaternion (a sin s, a cos s, b sin t, b cos t), normalised by the
/// Quaternion constructor. Independent uniform u1, u2, u3 give rotations
/// uniform over the rotation group (angle density (1 − cos θ) / π on
/// [0, π]). The sines and cosines are the library's, so the same numbers
/// give the same bits on every target.
///
/// @throws std::invalid_argument when a number lies outside [0, 1] or is NaN.
CORVEL_EXPORT Quaternion uniformRotation(double u1, double u2, double u3);

/// Writes n uniformly distributed rotations as quaternions to q, four
/// doubles (x, y, z, w) each, the same bits on every target for the same
/// seed. The numbers come from SplitMix64: the state starts at seed; each
/// draw adds 0x9e3779b97f4a7c15 to the state (modulo 2⁶⁴) and returns
/// z ^ (z >> 31) of z = (z ^ (z >> 27)) · 0x94d049bb133111eb of
/// z = (state ^ (state >> 30)) · 0xbf58476d1ce4e5b9 (products modulo 2⁶⁴).
/// A draw r becomes the double (r >> 11) · 2⁻⁵³, in [0, 1) and exact.
/// Rotation i is uniformRotation(u1, u2, u3) of draws 3i, 3i + 1 and
/// 3i + 2, in that order. n == 0 writes nothing (q may then be null).
///
/// @throws std::invalid_argument when n > 0 and q is null, or when n
/// quaternions do not fit in the address space; nothing is written then.
CORVEL_EXPORT void randomRotations(std::uint64_t seed, std::size_t n, double* q);

}  // namespace corvel

#endif
