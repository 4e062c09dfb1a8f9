// Four triples at a time in the 256-bit registers of AVX2. This unit alone
// is compiled for AVX2 and without FMA, so that no multiply and add fuse;
// the library calls it only where the processor has AVX2.
//
// It defines nothing with external linkage but its kernels. An inline
// function emitted here (at -O0 every one that is called) would be a copy in
// AVX2 code under the common name, and the linker may keep that copy for
// every caller, the SSE2 path included. So the helpers that the kernels call
// are defined out of line, in KernelHelpers.cpp, the kernels call no
// function of the standard library, and no header of the library's classes
// is included.

#include "EulerInLanes.h"
#include "MapInLanes.h"
#include "QuaternionsInLanes.h"

#include <cstdint>

#include <immintrin.h>

namespace corvel::batch {

namespace {

struct Avx2Lanes {
    // __m256d without its may_alias attribute, which a template argument
    // would drop: the intrinsics take it as it is.
    using Reg = double __attribute__((vector_size(32)));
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
    // What the sines and cosines of eulerInLanes need besides; a mask has
    // all bits set in the lanes where it holds.
    using Mask = Reg;
    static Reg loadLanes(const double* src) { return _mm256_loadu_pd(src); }
    static void storeLanes(double* dst, Reg value) { _mm256_storeu_pd(dst, value); }
    static Reg abs(Reg value) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), value); }
    static Mask less(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static Mask equal(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static unsigned bits(Mask mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }
    static Reg select(Mask mask, Reg a, Reg b) { return _mm256_blendv_pd(b, a, mask); }
    using Bits = __m256i;
    static Bits bitsOf(Reg value) { return _mm256_castpd_si256(value); }
    static Mask anyBitSet(Bits bits, std::uint64_t mask)
    {
        const __m256i none = _mm256_cmpeq_epi64(_mm256_and_si256(bits, _mm256_set1_epi64x(static_cast<long long>(mask))),
                                                _mm256_setzero_si256());
        return _mm256_castsi256_pd(_mm256_xor_si256(none, _mm256_set1_epi64x(-1)));
    }
    // The four doubles of rows[(index + offset) mod 256] of each lane, one
    // per register: the four rows loaded whole and transposed (quicker than
    // gathers on the processors at hand).
    static void gatherRows(const double (*rows)[4], Bits index, unsigned offset, Reg row[4])
    {
        alignas(32) std::uint64_t j[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(j), index);
        Reg lanes[4];
        for (int k = 0; k < 4; ++k) {
            lanes[k] = _mm256_loadu_pd(rows[(j[k] + offset) & 255u]);
        }
        transpose(lanes, row);
    }
    // out[k] holds entry k of the four registers of in.
    static void transpose(const Reg (&in)[4], Reg* out)
    {
        const Reg t0 = _mm256_unpacklo_pd(in[0], in[1]);
        const Reg t1 = _mm256_unpackhi_pd(in[0], in[1]);
        const Reg t2 = _mm256_unpacklo_pd(in[2], in[3]);
        const Reg t3 = _mm256_unpackhi_pd(in[2], in[3]);
        out[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
        out[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
        out[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
        out[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
    // Entries 0 to 3 and 4 to 7 of the four lanes transposed, four at a
    // time, the last one lane by lane.
    static void storeRowsOfNine(const Reg (&entries)[9], double* dst)
    {
        for (int e = 0; e < 8; e += 4) {
            Reg rows[4];
            transpose({entries[e], entries[e + 1], entries[e + 2], entries[e + 3]}, rows);
            for (int lane = 0; lane < 4; ++lane) {
                _mm256_storeu_pd(dst + 9 * lane + e, rows[lane]);
            }
        }
        const __m128d low = _mm256_castpd256_pd128(entries[8]);
        const __m128d high = _mm256_extractf128_pd(entries[8], 1);
        _mm_storel_pd(dst + 8, low);
        _mm_storeh_pd(dst + 17, low);
        _mm_storel_pd(dst + 26, high);
        _mm_storeh_pd(dst + 35, high);
    }
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        const Reg nan = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(x, x, _CMP_UNORD_Q), _mm256_cmp_pd(y, y, _CMP_UNORD_Q)),
                                     _mm256_cmp_pd(z, z, _CMP_UNORD_Q));
        return static_cast<unsigned>(_mm256_movemask_pd(nan));
    }

    // For the quaternion kernel besides; the comparisons are ordered
    // (false for NaN) but notEqual (true for NaN).
    static Reg div(Reg a, Reg b) { return _mm256_div_pd(a, b); }
    static Reg sqrt(Reg a) { return _mm256_sqrt_pd(a); }
    template <std::size_t stride>
    static Reg gather(const double* p)
    {
        return _mm256_set_pd(p[3 * stride], p[2 * stride], p[stride], p[0]);
    }
    static Mask greater(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask notLess(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static Mask notEqual(Reg a, Reg b) { return _mm256_cmp_pd(a, b, _CMP_NEQ_UQ); }
    static Mask bitAnd(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask bitOr(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    static Mask andNot(Mask a, Mask b) { return _mm256_andnot_pd(a, b); }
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

void eulerToMatricesAvx2(const detail::EulerLayout& layout, const EulerReference& reference, const double* angles,
                      double* m, std::size_t count)
{
    eulerInLanes<Avx2Lanes>(layout, reference, angles, m, count);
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
