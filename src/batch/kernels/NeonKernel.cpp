// Two triples at a time in the 128-bit registers of 64-bit ARM, which every
// such processor has. Multiplies and adds stay separate instructions: no
// fused intrinsic is used, and the build forbids contraction.

#include "EulerInLanes.h"
#include "MapInLanes.h"

#include <cstdint>

#include <arm_neon.h>

namespace corvel::batch {

namespace {

struct NeonLanes {
    using Reg = float64x2_t;
    static constexpr std::size_t width = 2;
    // With the default-NaN mode of the floating-point control register (bit
    // 25) on, every NaN result is the one default NaN instead; Linux starts
    // processes with it off.
    static bool quietsLoneNaN()
    {
        std::uint64_t control;
        __asm__ volatile("mrs %0, fpcr" : "=r"(control));
        return (control & (std::uint64_t{1} << 25)) == 0;
    }
    static Reg set(double value) { return vdupq_n_f64(value); }
    static Reg add(Reg a, Reg b) { return vaddq_f64(a, b); }
    static Reg sub(Reg a, Reg b) { return vsubq_f64(a, b); }
    static Reg mul(Reg a, Reg b) { return vmulq_f64(a, b); }
    // (x0 y0 z0 x1 y1 z1) to (x0 x1) (y0 y1) (z0 z1), and back.
    static void load(const double* src, Reg& x, Reg& y, Reg& z)
    {
        const float64x2x3_t triples = vld3q_f64(src);
        x = triples.val[0];
        y = triples.val[1];
        z = triples.val[2];
    }
    static void store(double* dst, Reg x, Reg y, Reg z)
    {
        const float64x2x3_t triples = {{x, y, z}};
        vst3q_f64(dst, triples);
    }
    // What the sines and cosines of eulerInLanes need besides; a mask has
    // all bits set in the lanes where it holds.
    using Mask = uint64x2_t;
    static Reg loadLanes(const double* src) { return vld1q_f64(src); }
    static void storeLanes(double* dst, Reg value) { vst1q_f64(dst, value); }
    static Reg abs(Reg value) { return vabsq_f64(value); }
    static Mask less(Reg a, Reg b) { return vcltq_f64(a, b); }
    static Mask equal(Reg a, Reg b) { return vceqq_f64(a, b); }
    static unsigned bits(Mask mask)
    {
        return (vgetq_lane_u64(mask, 0) != 0 ? 1u : 0u) | (vgetq_lane_u64(mask, 1) != 0 ? 2u : 0u);
    }
    static Reg select(Mask mask, Reg a, Reg b) { return vbslq_f64(mask, a, b); }
    using Bits = uint64x2_t;
    static Bits bitsOf(Reg value) { return vreinterpretq_u64_f64(value); }
    static Mask anyBitSet(Bits bits, std::uint64_t mask) { return vtstq_u64(bits, vdupq_n_u64(mask)); }
    // The four doubles of rows[(index + offset) mod 256] of each lane, one
    // per register.
    static void gatherRows(const double (*rows)[4], Bits index, unsigned offset, Reg row[4])
    {
        const double* low = rows[(vgetq_lane_u64(index, 0) + offset) & 255u];
        const double* high = rows[(vgetq_lane_u64(index, 1) + offset) & 255u];
        for (int k = 0; k < 4; k += 2) {
            const Reg first = vld1q_f64(low + k);
            const Reg second = vld1q_f64(high + k);
            row[k] = vzip1q_f64(first, second);
            row[k + 1] = vzip2q_f64(first, second);
        }
    }
    // Entries e and e + 1 of each lane side by side, the last one alone.
    static void storeRowsOfNine(const Reg (&entries)[9], double* dst)
    {
        for (int e = 0; e < 8; e += 2) {
            vst1q_f64(dst + e, vzip1q_f64(entries[e], entries[e + 1]));
            vst1q_f64(dst + 9 + e, vzip2q_f64(entries[e], entries[e + 1]));
        }
        vst1q_lane_f64(dst + 8, entries[8], 0);
        vst1q_lane_f64(dst + 17, entries[8], 1);
    }
    static unsigned nanLanes(Reg x, Reg y, Reg z)
    {
        // All ones in a lane where none of the three is a NaN.
        const uint64x2_t ordered = vandq_u64(vandq_u64(vceqq_f64(x, x), vceqq_f64(y, y)), vceqq_f64(z, z));
        return (vgetq_lane_u64(ordered, 0) == 0 ? 1u : 0u) | (vgetq_lane_u64(ordered, 1) == 0 ? 2u : 0u);
    }
};

}  // namespace

void mapPointsNeon(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<NeonLanes, true>(f, reference, in, out, count);
}

void mapVectorsNeon(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<NeonLanes, false>(f, reference, in, out, count);
}

void eulerToMatricesNeon(const detail::EulerLayout& layout, const EulerReference& reference, const double* angles,
                      double* m, std::size_t count)
{
    eulerInLanes<NeonLanes>(layout, reference, angles, m, count);
}

}  // namespace corvel::batch
