#include <corvel/batch.h>

#include <corvel/Matrix3.h>
#include <corvel/Point3.h>
#include <corvel/Vector3.h>

#include "FrameOf.h"
#include "Ranges.h"
#include "detail/EulerForms.h"
#include "detail/Trig.h"
#include "kernels/Kernels.h"
#include "rotations/SequenceError.h"

namespace {

// The per-point mapping is the reference for every triple whose result holds
// a NaN (see batch/kernels/Kernels.h).
struct Systems {
    const CoordSys& from;
    const CoordSys& to;
};

template <typename Space>
void mapOneByItself(const void* context, const double* in, double* out)
{
    const Systems& systems = *static_cast<const Systems*>(context);
    systems.from.map(Space(in), systems.to).asArray(out);
}

// The fastest kernels this processor runs; the choice depends on nothing else.
struct Kernels {
    corvel::batch::Kernel points;
    corvel::batch::Kernel vectors;
};

Kernels fastestKernels()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        return {corvel::batch::mapPointsAvx2, corvel::batch::mapVectorsAvx2};
    }
    return {corvel::batch::mapPointsSse2, corvel::batch::mapVectorsSse2};
#elif defined(__aarch64__)
    return {corvel::batch::mapPointsNeon, corvel::batch::mapVectorsNeon};
#elif defined(__wasm_simd128__)
    return {corvel::batch::mapPointsSimd128, corvel::batch::mapVectorsSimd128};
#else
    return {corvel::batch::mapPointsScalar, corvel::batch::mapVectorsScalar};
#endif
}

// The fastest kernel of eulerToMatrices this processor runs.
corvel::batch::EulerKernel fastestEulerKernel()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        return corvel::batch::eulerToMatricesAvx2;
    }
    return corvel::batch::eulerToMatricesSse2;
#elif defined(__aarch64__)
    return corvel::batch::eulerToMatricesNeon;
#else
    return corvel::batch::eulerToMatricesScalar;
#endif
}

// The per-row conversion, the reference of the kernels.
void eulerMatrixOf(const void* context, const double* angles, double* m)
{
    const corvel::EulerSequence sequence = *static_cast<const corvel::EulerSequence*>(context);
    corvel::eulerMatrix(sequence, angles[0], angles[1], angles[2]).asArray(m);
}

void sineAndCosine(double angle, double* sine, double* cosine)
{
    corvel::detail::sineAndCosine(angle, *sine, *cosine);
}

template <typename Space>
void mapTriples(corvel::batch::Kernel kernel, const CoordSys& from, const CoordSys& to, const double* in,
                double* out, std::size_t count)
{
    corvel::batch::checkRanges(in, out, count);
    if (count == 0) {
        return;
    }
    const Systems systems{from, to};
    const corvel::batch::Reference reference{mapOneByItself<Space>, &systems};
    kernel(corvel::batch::frameOf(from, to), reference, in, out, count);
}

}  // namespace

namespace corvel {

void mapPoints(const CoordSys& from, const CoordSys& to, const double* in, double* out, std::size_t count)
{
    mapTriples<Point3>(fastestKernels().points, from, to, in, out, count);
}

void mapVectors(const CoordSys& from, const CoordSys& to, const double* in, double* out, std::size_t count)
{
    mapTriples<Vector3>(fastestKernels().vectors, from, to, in, out, count);
}

void eulerToMatrices(EulerSequence sequence, const double* angles, std::size_t count, double* m)
{
    const int index = static_cast<int>(sequence);
    if (!detail::isEulerSequence(index)) {
        detail::throwUnknownSequence();
    }
    batch::checkRanges(angles, 3, m, 9, count);
    const batch::EulerReference reference{eulerMatrixOf, &sequence, sineAndCosine};
    if constexpr (detail::portableMath) {
        if (count != 0) {
            fastestEulerKernel()(detail::eulerLayout(index), reference, angles, m, count);
        }
    } else {
        // The kernels take the library's own sines and cosines; the C
        // runtime's come only one by one.
        for (std::size_t i = 0; i < count; ++i) {
            eulerMatrixOf(&sequence, angles + 3 * i, m + 9 * i);
        }
    }
}

}  // namespace corvel
