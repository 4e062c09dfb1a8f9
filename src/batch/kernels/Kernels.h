#ifndef CORVEL_SRC_BATCH_KERNELS_KERNELS_H
#define CORVEL_SRC_BATCH_KERNELS_KERNELS_H

// The kernels behind corvel::mapPoints and corvel::mapVectors (and, on x86,
// the bulk quaternion conversions, declared at the end): one scalar
// kernel for every processor, SSE2 and AVX2 ones on x86 (picked by the
// processor the library runs on), a NEON one on 64-bit ARM and a SIMD128 one
// in the WebAssembly builds for engines that have it. They live in
// an object library of their own so that the tests can call each of them
// directly. This header sees none of the library's classes: the frame comes
// in as plain numbers (batch/FrameOf.h forms it).
//
// Every kernel performs, in every lane, exactly the operations of the
// per-point mapping in their order:
//
//   q_i   = (p.z * T[i].z + p.y * T[i].y) + p.x * T[i].x   (p times from's transpose)
//   a_i   = q_i + fromOrigin_i                             (points only)
//   d_i   = a_i - toOrigin_i                               (points only)
//   out_k = (d.z * M[k].z + d.y * M[k].y) + d.x * M[k].x   (times to's matrix)
//
// Only the operands of a sum or product may come in the other order, which
// changes nothing unless both are NaN: then the processor picks the NaN it
// hands on by operand position (x86 the first one; ARM a signalling one
// first, then the first), and the compiler is free to swap the operands in
// any copy of the code. So a kernel hands every triple whose result holds a
// NaN to the reference, the per-point mapping itself; a NaN anywhere in the
// arithmetic reaches all three results of its triple, so no such triple
// slips through. One case needs no reference where an operation on one NaN,
// or on two with the same bits, gives that NaN quieted (x86 always, ARM
// unless its default-NaN mode is on): a triple of three NaNs with the same
// bits mapped through a frame of finite numbers gives that NaN quieted in
// all three results, whatever the order of the operands (the common "no
// return" point of a scanner).

#include <cstddef>

#include "detail/EulerForms.h"

namespace corvel::batch {

/// The numbers of one mapping, formed once per call: the rows of from's
/// transposed matrix, both origins and the rows of to's matrix.
struct Frame {
    double toAbsolute[9];
    double fromOrigin[3];
    double toOrigin[3];
    double toLocal[9];
};

/// Maps one triple from in to out the reference way; context is what the
/// caller passed along with it.
struct Reference {
    void (*mapOne)(const void* context, const double* in, double* out);
    const void* context;
};

/// A kernel maps count triples from in to out (in == out allowed, other
/// overlaps not), handing to the reference each triple whose result holds a
/// NaN.
using Kernel = void (*)(const Frame& frame, const Reference& reference, const double* in, double* out,
                        std::size_t count);

void mapPointsScalar(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
void mapVectorsScalar(const Frame&, const Reference&, const double* in, double* out, std::size_t count);

#if defined(__x86_64__) || defined(__i386__)
void mapPointsSse2(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
void mapVectorsSse2(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
/// Only where the processor has AVX2 (the kernels use no FMA).
void mapPointsAvx2(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
void mapVectorsAvx2(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
#endif

#if defined(__aarch64__)
void mapPointsNeon(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
void mapVectorsNeon(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
#endif

#if defined(__wasm_simd128__)
void mapPointsSimd128(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
void mapVectorsSimd128(const Frame&, const Reference&, const double* in, double* out, std::size_t count);
#endif

// The kernels behind corvel::eulerToMatrices, likewise one per instruction
// set. Every lane takes the sine and cosine of its row's three angles from
// the quick phase of the library's sincos (portable/SineInLanes.h), and
// from sincos itself where that phase does not decide, then forms the
// entries of the sequence's form exactly as the per-row conversion does
// (detail/EulerForms.h). A row with an angle that is not finite, or whose
// entries are not plainly orthonormal, goes to the reference.

/// What the kernels of eulerToMatrices take from the library: the per-row
/// conversion of one row of three angles to nine entries, and sincos.
struct EulerReference {
    void (*matrixOf)(const void* context, const double* angles, double* m);
    const void* context;
    void (*sineAndCosine)(double angle, double* sine, double* cosine);
};

/// A kernel converts count rows of three angles to count rows of nine
/// entries (the two ranges do not overlap) in the layout of one sequence.
using EulerKernel = void (*)(const detail::EulerLayout& layout, const EulerReference& reference,
                             const double* angles, double* m, std::size_t count);

void eulerToMatricesScalar(const detail::EulerLayout&, const EulerReference&, const double* angles, double* m,
                           std::size_t count);
#if defined(__x86_64__) || defined(__i386__)
void eulerToMatricesSse2(const detail::EulerLayout&, const EulerReference&, const double* angles, double* m,
                         std::size_t count);
/// Only where the processor has AVX2.
void eulerToMatricesAvx2(const detail::EulerLayout&, const EulerReference&, const double* angles, double* m,
                         std::size_t count);
#endif
#if defined(__aarch64__)
void eulerToMatricesNeon(const detail::EulerLayout&, const EulerReference&, const double* angles, double* m,
                         std::size_t count);
#endif

/// Converts count matrices (nine doubles each, row by row) to quaternions,
/// or count quaternions to matrices, the per-element way, and returns how
/// many it converted before the first it cannot (a negative determinant, a
/// length at most the tolerance; count when none); context is what the
/// caller passed along with it.
struct QuaternionReference {
    std::size_t (*convert)(const void* context, const double* in, std::size_t count, double* out);
    const void* context;
};

#if defined(__x86_64__) || defined(__i386__)
/// The kernels behind corvel::matricesToQuaternions (QuaternionsInLanes.h
/// says what each lane computes): they convert count matrices from m to q,
/// (w, x, y, z) when scalarFirst, else (x, y, z, w), handing each block they
/// cannot convert to the reference, and return what it returns: how many
/// they converted before the first matrix with a negative determinant.
std::size_t quaternionsSse2(const QuaternionReference& reference, const double* m, double* q, std::size_t count,
                            bool scalarFirst);
/// The kernels behind corvel::quaternionsToMatrices: they convert count
/// quaternions from q to m, handing each block they cannot convert to the
/// reference (which converts quaternions to matrices), and return what it
/// returns: how many they converted before the first quaternion whose
/// length is at most tol.
std::size_t matricesSse2(const QuaternionReference& reference, const double* q, double* m, std::size_t count,
                         bool scalarFirst, double tol);
/// Only where the processor has AVX2 (the kernels use no FMA).
std::size_t matricesAvx2(const QuaternionReference& reference, const double* q, double* m, std::size_t count,
                         bool scalarFirst, double tol);
/// Only where the processor has AVX2.
std::size_t quaternionsAvx2(const QuaternionReference& reference, const double* m, double* q, std::size_t count,
                            bool scalarFirst);
#endif

/// True when every number of the frame is finite.
bool isFinite(const Frame& f);

/// When the triple is three NaNs with the same bits, writes that NaN
/// quieted (its quiet bit set, as the arithmetic hands it on) to all three
/// results and returns true.
bool passOnSameNaN(const double* triple, double* out);

}  // namespace corvel::batch

#endif
