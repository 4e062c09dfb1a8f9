// Two triples at a time in the 128-bit registers of SSE2, which every x86
// target of the library has.

#include "EulerInLanes.h"
#include "MapInLanes.h"
#include "QuaternionsInLanes.h"

#include <cstdint>

#include <emmintrin.h>

namespace corvel::batch {

namespace {

struct Sse2Lanes {
    // __m128d without its may_alias attribute, which a template argument
    // would drop: the intrinsics take it as it is.
    using Reg = double __attribute__((vector_size(16)));
    static constexpr std::size_t width = 2;
    static constexpr bool quietsLoneNaN() { return true; }
    static Reg set(double value) { return _mm_set1_pd(value); }
    static Reg add(Reg a, Reg b) { return _mm_add_pd(a, b); }
    static Reg sub(Reg a, Reg b) { return _mm_sub_pd(a, b); }
    static Reg mul(Reg a, Reg b) { return _mm_mul_pd(a, b); }
    // (x0 y0) (z0 x1) (y1 z1) to (x0 x1) (y0 y1) (z0 z1), and back.
    static void load(const double* src, Reg& x, Reg& y, Reg& z)
    {
        const Reg a = _mm_loadu_pd(src);
        const Reg b = _mm_loadu_pd(src + 2);
        const Reg c = _mm_loadu_pd(src + 4);
        x = _mm_shuffle_pd(a, b, 0b10);
        y = _mm_shuffle_pd(a, c, 0b01);
        z = _mm_shuffle_pd(b, c, 0b10);
    }
    static void store(double* dst, Reg x, Reg y, Reg z)
    {
        _mm_storeu_pd(dst, _mm_shuffle_pd(x, y, 0b00));
        _mm_storeu_pd(dst + 2, _mm_shuffle_pd(z, x, 0b10));
        _mm_storeu_pd(dst + 4, _mm_shuffle_pd(y, z, 0b11));
    }
    // What the sines and cosines of eulerInLanes need besides; a mask has
    // all bits set in the lanes where it holds.
    using Mask = Reg;
    static Reg loadLanes(const double* src) { return _mm_loadu_pd(src); }
    static void storeLanes(double* dst, Reg value) { _mm_storeu_pd(dst, value); }
    static Reg abs(Reg value) { return _mm_andnot_pd(_mm_set1_pd(-0.0), value); }
    static Mask less(Reg a, Reg b) { return _mm_cmplt_pd(a, b); }
    static Mask equal(Reg a, Reg b) { return _mm_cmpeq_pd(a, b); }
    static unsigned bits(Mask mask) { return static_cast<unsigned>(_mm_movemask_pd(mask)); }
    static Reg select(Mask mask, Reg a, Reg b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
    using Bits = __m128i;
    static Bits bitsOf(Reg value) { return _mm_castpd_si128(value); }
    static Mask anyBitSet(Bits bits, std::uint64_t mask)
    {
        // Both 32-bit halves of a lane zero: the lane has none of the bits.
        const __m128i halvesZero = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi64x(static_cast<long long>(mask))),
                                                   _mm_setzero_si128());
        const __m128i laneZero = _mm_and_si128(halvesZero, _mm_shuffle_epi32(halvesZero, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_castsi128_pd(_mm_xor_si128(laneZero, _mm_set1_epi32(-1)));
    }
    // The four doubles of rows[(index + offset) mod 256] of each lane, one
    // per register; the indices are small, so their low 32 bits hold them.
    static void gatherRows(const double (*rows)[4], Bits index, unsigned offset, Reg row[4])
    {
        const double* low = rows[(static_cast<unsigned>(_mm_cvtsi128_si32(index)) + offset) & 255u];
        const double* high = rows[(static_cast<unsigned>(_mm_cvtsi128_si32(_mm_srli_si128(index, 8))) + offset) & 255u];
        for (int k = 0; k < 4; k += 2) {
            const Reg first = _mm_loadu_pd(low + k);
            const Reg second = _mm_loadu_pd(high + k);
            row[k] = _mm_unpacklo_pd(first, second);
            row[k + 1] = _mm_unpackhi_pd(first, second);
        }
    }
    // Entries e and e + 1 of each lane side by side, the last one alone.
    static void storeRowsOfNine(const Reg (&entries)[9], double* dst)
    {
        for (int e = 0; e < 8; e += 2) {
            _mm_storeu_pd(dst + e, _mm_unpacklo_pd(entries[e], entries[e + 1]));
            _mm_storeu_pd(dst + 9 + e, _mm_unpackhi_pd(entries[e], entries[e + 1]));
        }
        _mm_storel_pd(dst + 8, entries[8]);
        _mm_storeh_pd(dst + 17, entries[8]);
    }
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        const Reg nan = _mm_or_pd(_mm_or_pd(_mm_cmpunord_pd(x, x), _mm_cmpunord_pd(y, y)), _mm_cmpunord_pd(z, z));
        return static_cast<unsigned>(_mm_movemask_pd(nan));
    }

    // For the quaternion kernel besides.
    static Reg div(Reg a, Reg b) { return _mm_div_pd(a, b); }
    static Reg sqrt(Reg a) { return _mm_sqrt_pd(a); }
    template <std::size_t stride>
    static Reg gather(const double* p)
    {
        return _mm_set_pd(p[stride], p[0]);
    }
    static Mask greater(Reg a, Reg b) { return _mm_cmpgt_pd(a, b); }
    static Mask notLess(Reg a, Reg b) { return _mm_cmpge_pd(a, b); }
    static Mask notEqual(Reg a, Reg b) { return _mm_cmpneq_pd(a, b); }
    static Mask bitAnd(Mask a, Mask b) { return _mm_and_pd(a, b); }
    static Mask bitOr(Mask a, Mask b) { return _mm_or_pd(a, b); }
    static Mask andNot(Mask a, Mask b) { return _mm_andnot_pd(a, b); }
};

}  // namespace

void mapPointsSse2(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<Sse2Lanes, true>(f, reference, in, out, count);
}

void mapVectorsSse2(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<Sse2Lanes, false>(f, reference, in, out, count);
}

void eulerToMatricesSse2(const detail::EulerLayout& layout, const EulerReference& reference, const double* angles,
                      double* m, std::size_t count)
{
    eulerInLanes<Sse2Lanes>(layout, reference, angles, m, count);
}

std::size_t quaternionsSse2(const QuaternionReference& reference, const double* m, double* q, std::size_t count,
                            bool scalarFirst)
{
    return quaternionsInLanes<Sse2Lanes>(reference, m, q, count, scalarFirst);
}

std::size_t matricesSse2(const QuaternionReference& reference, const double* q, double* m, std::size_t count,
                            bool scalarFirst, double tol)
{
    return matricesInLanes<Sse2Lanes>(reference, q, m, count, scalarFirst, tol);
}

}  // namespace corvel::batch
