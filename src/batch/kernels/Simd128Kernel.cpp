// Two triples at a time in the 128-bit vectors of WebAssembly's SIMD128,
// for the builds that target it (an engine without SIMD128 refuses the
// whole module, so it cannot be picked at run time). Its multiplies and
// adds are separate instructions, each rounded like the scalar one:
// SIMD128 has no fused multiply-add.

#include "MapInLanes.h"

#include <wasm_simd128.h>

namespace corvel::batch {

namespace {

struct Simd128Lanes {
    using Reg = v128_t;
    static constexpr std::size_t width = 2;
    // WebAssembly leaves the bits of a NaN result to the engine.
    static constexpr bool quietsLoneNaN() { return false; }
    static Reg set(double value) { return wasm_f64x2_splat(value); }
    static Reg add(Reg a, Reg b) { return wasm_f64x2_add(a, b); }
    static Reg sub(Reg a, Reg b) { return wasm_f64x2_sub(a, b); }
    static Reg mul(Reg a, Reg b) { return wasm_f64x2_mul(a, b); }
    // (x0 y0) (z0 x1) (y1 z1) to (x0 x1) (y0 y1) (z0 z1), and back; lanes
    // 0 and 1 of a shuffle come from its first vector, 2 and 3 from its
    // second.
    static void load(const double* src, Reg& x, Reg& y, Reg& z)
    {
        const Reg a = wasm_v128_load(src);
        const Reg b = wasm_v128_load(src + 2);
        const Reg c = wasm_v128_load(src + 4);
        x = wasm_i64x2_shuffle(a, b, 0, 3);
        y = wasm_i64x2_shuffle(a, c, 1, 2);
        z = wasm_i64x2_shuffle(b, c, 0, 3);
    }
    static void store(double* dst, Reg x, Reg y, Reg z)
    {
        wasm_v128_store(dst, wasm_i64x2_shuffle(x, y, 0, 2));
        wasm_v128_store(dst + 2, wasm_i64x2_shuffle(z, x, 0, 3));
        wasm_v128_store(dst + 4, wasm_i64x2_shuffle(y, z, 1, 3));
    }
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        const Reg nan = wasm_v128_or(wasm_v128_or(wasm_f64x2_ne(x, x), wasm_f64x2_ne(y, y)), wasm_f64x2_ne(z, z));
        return wasm_i64x2_bitmask(nan);
    }
};

}  // namespace

void mapPointsSimd128(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<Simd128Lanes, true>(f, reference, in, out, count);
}

void mapVectorsSimd128(const Frame& f, const Reference& reference, const double* in, double* out,
                       std::size_t count)
{
    mapInLanes<Simd128Lanes, false>(f, reference, in, out, count);
}

}  // namespace corvel::batch
