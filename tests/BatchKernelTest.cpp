// Each kernel behind corvel::mapPoints and corvel::mapVectors that this
// processor can run, called directly, against the per-point mapping.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/Point3.h>
#include <corvel/Vector3.h>

#include "BatchTestSupport.h"
#include "PortableMath.h"
#include "TrigConfig.h"
#include "batch/FrameOf.h"
#include "batch/kernels/Kernels.h"
#include "detail/EulerForms.h"

namespace {

struct NamedKernel {
    const char* name;
    corvel::batch::Kernel points;
    corvel::batch::Kernel vectors;
    corvel::batch::EulerKernel euler;
    bool runsHere;
};

std::vector<NamedKernel> kernels()
{
    std::vector<NamedKernel> all = {
        {"scalar", corvel::batch::mapPointsScalar, corvel::batch::mapVectorsScalar,
         corvel::batch::eulerToMatricesScalar, true},
    };
#if defined(__x86_64__) || defined(__i386__)
    all.push_back({"SSE2", corvel::batch::mapPointsSse2, corvel::batch::mapVectorsSse2,
                   corvel::batch::eulerToMatricesSse2, true});
    all.push_back({"AVX2", corvel::batch::mapPointsAvx2, corvel::batch::mapVectorsAvx2,
                   corvel::batch::eulerToMatricesAvx2, __builtin_cpu_supports("avx2") != 0});
#endif
#if defined(__aarch64__)
    all.push_back({"NEON", corvel::batch::mapPointsNeon, corvel::batch::mapVectorsNeon,
                   corvel::batch::eulerToMatricesNeon, true});
#endif
#if defined(__wasm_simd128__)
    // eulerToMatrices has no SIMD128 kernel: wasm runs the scalar one.
    all.push_back({"SIMD128", corvel::batch::mapPointsSimd128, corvel::batch::mapVectorsSimd128,
                   corvel::batch::eulerToMatricesScalar, true});
#endif
    return all;
}

// The reference of the tests: the per-point mapping, counting its triples.
struct CountingReference {
    const CoordSys& from;
    const CoordSys& to;
    std::vector<std::array<double, 3>> seen;  // each triple handed over
};

template <typename Space>
void mapOneCounting(const void* context, const double* in, double* out)
{
    auto& reference = *static_cast<CountingReference*>(const_cast<void*>(context));
    reference.seen.push_back({in[0], in[1], in[2]});
    reference.from.map(Space(in), reference.to).asArray(out);
}

template <typename Space>
bool holdsNaN(const CoordSys& from, const CoordSys& to, const double* in)
{
    double r[3];
    from.map(Space(in), to).asArray(r);
    return std::isnan(r[0]) || std::isnan(r[1]) || std::isnan(r[2]);
}

// Runs kernel on the first count triples of in, in place or not, and checks
// the bits against the per-point mapping and that only triples whose result
// holds a NaN went to the reference (all of them but those the kernel passes
// a NaN on by itself).
template <typename Space>
void checkKernel(corvel::batch::Kernel kernel, const CoordSys& from, const CoordSys& to,
                 const std::vector<double>& in, std::size_t count, bool inPlace)
{
    CountingReference counting{from, to, {}};
    const corvel::batch::Reference reference{mapOneCounting<Space>, &counting};
    std::vector<double> out(in.begin(), in.begin() + 3 * count);
    kernel(corvel::batch::frameOf(from, to), reference, inPlace ? out.data() : in.data(), out.data(), count);
    ASSERT_TRUE(mapsLikeOneByOne<Space>(from, to, in.data(), out.data(), count));

    for (const std::array<double, 3>& triple : counting.seen) {
        EXPECT_TRUE(holdsNaN<Space>(from, to, triple.data())) << "a triple without NaN went to the reference";
    }
}

}  // namespace

TEST(BatchKernelTest, EveryKernelMapsLikeOneByOne)
{
    const double quarterTurn[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const CoordSys systems[] = {
        CoordSys(),
        CoordSys(Point3(-0.0, 0.5, -7.25), Matrix3(quarterTurn)),
        CoordSys(Point3(1.0, -2.0, 0.5), Matrix3(unroundRotationEntries)),
        CoordSys(Point3(3.5, 1e-300, -1e300), Matrix3(0.7, -2.9, 1.3)),
        CoordSys(Point3(std::nan(""), 1.0, 2.0), Matrix3(-1.2, 0.4, 3.0)),
    };
    const std::vector<double> pool = batchInputTriples(1031, 4);
    std::vector<std::size_t> counts;
    for (std::size_t count = 0; count <= 40; ++count) {
        counts.push_back(count);
    }
    counts.push_back(pool.size() / 3);

    for (const NamedKernel& kernel : kernels()) {
        SCOPED_TRACE(kernel.name);
        if (!kernel.runsHere) {
            std::printf("the %s kernel does not run on this processor\n", kernel.name);
            continue;
        }
        for (const CoordSys& from : systems) {
            for (const CoordSys& to : systems) {
                for (const std::size_t count : counts) {
                    SCOPED_TRACE(count);
                    for (const bool inPlace : {false, true}) {
                        checkKernel<Point3>(kernel.points, from, to, pool, count, inPlace);
                        checkKernel<Vector3>(kernel.vectors, from, to, pool, count, inPlace);
                        if (::testing::Test::HasFatalFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

namespace {

// The reference of the Euler kernels: the per-row conversion and the
// library's sincos, recording what went to each.
struct CountingEulerReference {
    corvel::EulerSequence sequence;
    std::vector<std::array<double, 3>> rows;  // each row converted by eulerMatrix
};

std::vector<double> sincosArguments;  // each argument handed to sincos

void eulerMatrixCounting(const void* context, const double* angles, double* m)
{
    auto& reference = *static_cast<CountingEulerReference*>(const_cast<void*>(context));
    reference.rows.push_back({angles[0], angles[1], angles[2]});
    corvel::eulerMatrix(reference.sequence, angles[0], angles[1], angles[2]).asArray(m);
}

void sincosCounting(double angle, double* sine, double* cosine)
{
    sincosArguments.push_back(angle);
    corvel::portable::sincos(angle, sine, cosine);
}

}  // namespace

// Every lane of every kernel, for every sequence: the bits of eulerMatrix;
// the per-row conversion only for rows with an angle that is not finite,
// and sincos only for arguments the quick phase cannot take or did not
// decide, some of them below 2^12.
TEST(BatchKernelTest, EveryEulerKernelConvertsLikeRowByRow)
{
    if (!corvel::detail::portableMath) {
        GTEST_SKIP() << "the kernels are used with the library's own trigonometry only";
    }
    const std::vector<double> pool = eulerInputAngles(2003, 5);
    for (const NamedKernel& kernel : kernels()) {
        SCOPED_TRACE(kernel.name);
        if (!kernel.runsHere) {
            std::printf("the %s kernel does not run on this processor\n", kernel.name);
            continue;
        }
        for (const corvel::EulerSequence sequence : eulerSequences()) {
            for (const std::size_t count : {std::size_t{1}, std::size_t{6}, std::size_t{7}, pool.size() / 3}) {
                SCOPED_TRACE(count);
                CountingEulerReference counting{sequence, {}};
                sincosArguments.clear();
                const corvel::batch::EulerReference reference{eulerMatrixCounting, &counting, sincosCounting};
                std::vector<double> m(9 * count);
                kernel.euler(corvel::detail::eulerLayout(static_cast<int>(sequence)), reference, pool.data(),
                             m.data(), count);
                ASSERT_TRUE(convertsLikeRowByRow(sequence, pool.data(), m.data(), count));
                for (const std::array<double, 3>& row : counting.rows) {
                    EXPECT_FALSE(std::isfinite(row[0]) && std::isfinite(row[1]) && std::isfinite(row[2]))
                        << "a finite row went to the reference";
                }
                std::size_t slowQuickRange = 0;
                for (const double angle : sincosArguments) {
                    ASSERT_TRUE(std::isfinite(angle));
                    slowQuickRange += std::fabs(angle) < 0x1p12 && std::fabs(angle) >= 0x1p-26 ? 1 : 0;
                }
                if (count == pool.size() / 3) {
                    EXPECT_GT(slowQuickRange, 0u) << "no undecided argument below 2^12 was met";
                }
            }
        }
    }
}

// The same on many more rows, in chunks with seeds of their own and the
// sequences in turn: CORVEL_EULER_ROWS rows (100000 unless set) from seed
// CORVEL_EULER_SEED (1 unless set). tests/euler-campaign.sh runs millions.
TEST(BatchKernelTest, EulerKernelsCampaign)
{
    if (!corvel::detail::portableMath) {
        GTEST_SKIP() << "the kernels are used with the library's own trigonometry only";
    }
    const auto setting = [](const char* name, unsigned long long fallback) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
    };
    const std::size_t rows = setting("CORVEL_EULER_ROWS", 100000);
    const auto seed = static_cast<unsigned>(setting("CORVEL_EULER_SEED", 1));
    constexpr std::size_t chunkRows = 65536;
    std::vector<double> m(9 * chunkRows);
    for (std::size_t done = 0, chunk = 0; done < rows; done += chunkRows, ++chunk) {
        const std::size_t count = rows - done < chunkRows ? rows - done : chunkRows;
        const std::vector<double> angles = eulerInputAngles(count, 6, seed * 1000003u + static_cast<unsigned>(chunk));
        const auto sequence = static_cast<corvel::EulerSequence>(chunk % 24);
        CountingEulerReference counting{sequence, {}};
        const corvel::batch::EulerReference reference{eulerMatrixCounting, &counting, corvel::portable::sincos};
        for (const NamedKernel& kernel : kernels()) {
            if (!kernel.runsHere) {
                continue;
            }
            SCOPED_TRACE(kernel.name);
            kernel.euler(corvel::detail::eulerLayout(static_cast<int>(sequence)), reference, angles.data(), m.data(),
                         count);
            ASSERT_TRUE(convertsLikeRowByRow(sequence, angles.data(), m.data(), count)) << "seed " << seed;
        }
    }
}

#if defined(__aarch64__)
namespace {

// Turns on the default-NaN mode of the floating-point control register (bit
// 25), in which every NaN result is the one default NaN, for its lifetime.
class DefaultNaNMode {
public:
    DefaultNaNMode()
    {
        __asm__ volatile("mrs %0, fpcr" : "=r"(saved) : : "memory");
        const std::uint64_t control = saved | (std::uint64_t{1} << 25);
        __asm__ volatile("msr fpcr, %0" : : "r"(control) : "memory");
    }
    ~DefaultNaNMode() { __asm__ volatile("msr fpcr, %0" : : "r"(saved) : "memory"); }
    DefaultNaNMode(const DefaultNaNMode&) = delete;
    DefaultNaNMode& operator=(const DefaultNaNMode&) = delete;

private:
    std::uint64_t saved;
};

}  // namespace

// Three equal NaNs then come out as the default NaN, not as their own.
TEST(BatchKernelTest, NeonFollowsTheDefaultNaNMode)
{
    const CoordSys from(Point3(1.0, -2.0, 0.5), Matrix3(unroundRotationEntries));
    const CoordSys to(Point3(3.5, 1e-300, -1e300), Matrix3(0.7, -2.9, 1.3));
    const std::vector<double> pool = batchInputTriples(67, 4);
    const DefaultNaNMode defaultNaNs;
    checkKernel<Point3>(corvel::batch::mapPointsNeon, from, to, pool, pool.size() / 3, false);
    checkKernel<Vector3>(corvel::batch::mapVectorsNeon, from, to, pool, pool.size() / 3, true);
}
#endif
