#include <corvel/batch.h>

#include <corvel/Matrix3.h>
#include <corvel/Point3.h>
#include <corvel/Vector3.h>

#include "FrameOf.h"
#include "Ranges.h"
#include "kernels/Kernels.h"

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

}  // namespace corvel
