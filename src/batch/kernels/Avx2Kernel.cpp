// Four triples at a time in the 256-bit registers of AVX2. This unit alone
// is compiled for AVX2 and without FMA, so that no multiply and add fuse;
// the library calls it only where the processor has AVX2.
//
// It defines nothing with external linkage but its four kernels. An inline
// function emitted here (at -O0 every one that is called) would be a copy in
// AVX2 code under the common name, and the linker may keep that copy for
// every caller, the SSE2 path included. So the helpers that the kernels call
// are defined out of line, in KernelHelpers.cpp, the kernels call no
// function of the standard library, and no header of the library's classes
// is included.

#include "MapInLanes.h"
#include "QuaternionsInLanes.h"

#include <immintrin.h>

namespace corvel::batch {

namespace {

struct Avx2Lanes {
    using Reg = __m256d;
    static constexpr std::size_t width = 4;
    static constexpr bool quietsLoneNaN() { return true; }
    static Reg set(double value) { return _mm256_set1_pd(value); }
    static Reg add(Reg a, Reg b) { return _mm256_add_pd(a, b); }
    static Reg sub(Reg a, Reg b) { return _mm256_sub_pd(a, b); }
    static Reg mul(Reg a, Reg b) { return _mm256_mul_pd(a, b); }
    // Triples 0 and 1 in the low halves, 2 and 3 in the high ones, each pair
    // as (x0 y0) (z0 x1) (y1 z1); then (x0 x1 x2 x3) and so on, lane i
    // holding triple i.
    static Reg halves(const double* low, const double* high)
    {
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
    }
    static void storeHalves(double* low, double* high, Reg value)
    {
        _mm_storeu_pd(low, _mm256_castpd256_pd128(value));
        _mm_storeu_pd(high, _mm256_extractf128_pd(value, 1));
    }
    static void load(const double* src, Reg& x, Reg& y, Reg& z)
    {
        const Reg a = halves(src, src + 6);
        const Reg b = halves(src + 2, src + 8);
        const Reg c = halves(src + 4, src + 10);
        x = _mm256_shuffle_pd(a, b, 0b1010);
        y = _mm256_shuffle_pd(a, c, 0b0101);
        z = _mm256_shuffle_pd(b, c, 0b1010);
    }
    static void store(double* dst, Reg x, Reg y, Reg z)
    {
        storeHalves(dst, dst + 6, _mm256_shuffle_pd(x, y, 0b0000));
        storeHalves(dst + 2, dst + 8, _mm256_shuffle_pd(z, x, 0b1010));
        storeHalves(dst + 4, dst + 10, _mm256_shuffle_pd(y, z, 0b1111));
    }
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        const Reg nan = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(x, x, _CMP_UNORD_Q), _mm256_cmp_pd(y, y, _CMP_UNORD_Q)),
                                     _mm256_cmp_pd(z, z, _CMP_UNORD_Q));
        return static_cast<unsigned>(_mm256_movemask_pd(nan));
    }

    // For the quaternion kernel: masks are registers of all-ones lanes, the
    // comparisons ordered (false for NaN) but notEqual (true for NaN).
    using Mask = Reg;
    static Reg div(Reg a, Reg b) { return _mm256_div_pd(a, b); }
    static Reg sqrt(Reg a) { return _mm256_sqrt_pd(a); }
    static Reg abs(Reg a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    template <std::size_t stride>
    static Reg gather(const double* p)
    {
        return _mm256_set_pd(p[3 * stride], p[2 * stride], p[stride], p[0]);
    }
    static Mask greater(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask less(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static Mask notLess(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static Mask notEqual(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_NEQ_UQ); }
    static Mask bitAnd(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask bitOr(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    static Mask andNot(Mask a, Mask b) { return _mm256_andnot_pd(a, b); }
    static Reg select(Mask m, Reg a, Reg b) { return _mm256_blendv_pd(b, a, m); }
    static unsigned lanes(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    static void storeLanes(double* dst, Reg value) { _mm256_storeu_pd(dst, value); }
};

}  // namespace

void mapPointsAvx2(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<Avx2Lanes, true>(f, reference, in, out, count);
}

void mapVectorsAvx2(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<Avx2Lanes, false>(f, reference, in, out, count);
}

std::size_t quaternionsAvx2(const QuaternionReference& reference, const double* m, double* q, std::size_t count,
                            bool scalarFirst)
{
    return quaternionsInLanes<Avx2Lanes>(reference, m, q, count, scalarFirst);
}

std::size_t matricesAvx2(const QuaternionReference& reference, const double* q, double* m, std::size_t count,
                            bool scalarFirst, double tol)
{
    return matricesInLanes<Avx2Lanes>(reference, q, m, count, scalarFirst, tol);
}

}  // namespace corvel::batch
