#ifndef CORVEL_BATCH_H
#define CORVEL_BATCH_H

/// @file batch.h
/// Mapping many points or vectors between two coordinate systems at once.

#include <cstddef>

#include <corvel/CoordSys.h>
#include <corvel/corvel_export.h>
#include <corvel/rotations.h>

namespace corvel {

/// Maps count points from the coordinates of from into those of to.
///
/// in and out each hold count consecutive (x, y, z) triples of doubles.
/// Triple i of out is, bit for bit, what
/// `from.map(Point3(in + 3 * i), to).asArray(out + 3 * i)` writes, for every
/// input (NaN, infinities and -0.0 included). from's transposed matrix is
/// formed once for the whole call instead of once per point, and several
/// triples are mapped at once in the vector registers where the processor
/// has them (on x86 SSE2 or AVX2, picked by the processor alone; NEON on
/// 64-bit ARM). A triple whose result holds a NaN is mapped again by
/// CoordSys::map itself, so that even the NaN's sign and payload are the
/// per-point ones; only three equal NaNs mapped between systems of finite
/// numbers are not, on x86 and ARM, since they come out as that NaN
/// (quieted) whatever the order of the operations' operands.
///
/// in == out maps the triples in place; count == 0 does nothing (and then
/// either pointer may be null). Nothing is allocated, and any number of
/// threads may map with the same constant systems at once.
///
/// @throws std::invalid_argument when count > 0 and in or out is null, when
/// the two ranges overlap without being the same range, or when count
/// triples do not fit in the address space; out is then left untouched.
CORVEL_EXPORT void mapPoints(const CoordSys& from, const CoordSys& to, const double* in, double* out,
                             std::size_t count);

/// Maps count vectors from the components of from into those of to: the
/// same as mapPoints with `from.map(Vector3(in + 3 * i), to)`, so the origins
/// play no part.
///
/// @throws std::invalid_argument in the same cases as mapPoints, before
/// anything is written.
CORVEL_EXPORT void mapVectors(const CoordSys& from, const CoordSys& to, const double* in, double* out,
                              std::size_t count);

/// Writes the matrices of count quaternions: group i of four doubles of q,
/// read in the given order, gives the nine entries (row by row) of m + 9 * i,
/// bit for bit what
/// `Quaternion(q + 4 * i, order).asMatrix3().asArray(m + 9 * i)` writes.
///
/// count == 0 does nothing (and then either pointer may be null). Nothing
/// is allocated; any number of threads may convert at once.
///
/// @throws std::invalid_argument when count > 0 and q or m is null, when
/// the two ranges overlap, or when they do not fit in the address space; m
/// is then left untouched.
/// @throws VectorMathZeroVector at the first quaternion whose length is at
/// most VectorMathDefaultTolerance or not finite; the matrices before it
/// are written, the rest left untouched.
CORVEL_EXPORT void quaternionsToMatrices(const double* q, std::size_t count, double* m,
                                         QuaternionOrder order = QuaternionOrder::XYZW);

/// Writes the quaternions of count matrices: the nine doubles at m + 9 * i,
/// read as the array constructor of Matrix3 reads them, give the four
/// components at q + 4 * i in the given order, bit for bit what
/// `Quaternion(Matrix3(m + 9 * i)).asArray(q + 4 * i, order)` writes.
///
/// count == 0 does nothing (and then either pointer may be null). Nothing
/// is allocated; any number of threads may convert at once.
///
/// @throws std::invalid_argument in the same cases as
/// quaternionsToMatrices, before anything is written.
/// @throws NotARotation at the first matrix whose determinant is negative;
/// the quaternions before it are written, the rest left untouched.
CORVEL_EXPORT void matricesToQuaternions(const double* m, std::size_t count, double* q,
                                         QuaternionOrder order = QuaternionOrder::XYZW);

/// Writes the matrices of count rows of Euler angles: the three angles
/// (radians) at angles + 3 * i give the nine entries at m + 9 * i, row by
/// row as Matrix3 stores them, bit for bit what
/// `eulerMatrix(sequence, a[0], a[1], a[2]).asArray(m + 9 * i)` writes for
/// every input (NaN, infinities and huge angles included). For
/// ExtrinsicXYZ that is Matrix3(roll, pitch, yaw). Several rows are
/// converted at once in the vector registers where the processor has them
/// (on x86 SSE2 or AVX2, picked by the processor alone; NEON on 64-bit
/// ARM), sines and cosines included, with the library's own correctly
/// rounded sine and cosine.
///
/// count == 0 does nothing (and then either pointer may be null). Nothing
/// is allocated; any number of threads may convert at once.
///
/// @throws std::invalid_argument when sequence is none of the 24 values,
/// when count > 0 and angles or m is null, when the two ranges overlap, or
/// when they do not fit in the address space; m is then left untouched.
CORVEL_EXPORT void eulerToMatrices(EulerSequence sequence, const double* angles, std::size_t count, double* m);

}  // namespace corvel

#endif
