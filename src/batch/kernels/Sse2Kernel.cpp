// Two triples at a time in the 128-bit registers of SSE2, which every x86
// target of the library has.

#include "MapInLanes.h"
#include "QuaternionsInLanes.h"

#include <emmintrin.h>

namespace corvel::batch {

namespace {

struct Sse2Lanes {
    using Reg = __m128d;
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
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        const Reg nan = _mm_or_pd(_mm_or_pd(_mm_cmpunord_pd(x, x), _mm_cmpunord_pd(y, y)), _mm_cmpunord_pd(z, z));
        return static_cast<unsigned>(_mm_movemask_pd(nan));
    }

    // For the quaternion kernel: masks are registers of all-ones lanes.
    using Mask = Reg;
    static Reg div(Reg a, Reg b) { return _mm_div_pd(a, b); }
    static Reg sqrt(Reg a) { return _mm_sqrt_pd(a); }
    static Reg abs(Reg a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
    template <std::size_t stride>
    static Reg gather(const double* p)
    {
        return _mm_set_pd(p[stride], p[0]);
    }
    static Mask greater(Reg a, Reg b) { return _mm_cmpgt_pd(a, b); }
    static Mask less(Reg a, Reg b) { return _mm_cmplt_pd(a, b); }
    static Mask notLess(Reg a, Reg b) { return _mm_cmpge_pd(a, b); }
    static Mask notEqual(Reg a, Reg b) { return _mm_cmpneq_pd(a, b); }
    static Mask bitAnd(Mask a, Mask b) { return _mm_and_pd(a, b); }
    static Mask bitOr(Mask a, Mask b) { return _mm_or_pd(a, b); }
    static Mask andNot(Mask a, Mask b) { return _mm_andnot_pd(a, b); }
    static Reg select(Mask m, Reg a, Reg b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
    static unsigned lanes(Mask m) { return static_cast<unsigned>(_mm_movemask_pd(m)); }
    static void storeLanes(double* dst, Reg value) { _mm_storeu_pd(dst, value); }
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
