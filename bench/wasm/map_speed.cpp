// The mapping of 1e5 points per point (CoordSys::map) and in bulk
// (corvel::mapPoints, and on x86 the SSE2 kernel by itself), the best of a
// number of runs in milliseconds; built natively and for WebAssembly by
// measure.sh, which sets the two side by side. A measurement, not a test.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <corvel/batch.h>
#include <corvel/corvel.h>

#if defined(__x86_64__)
#include "batch/FrameOf.h"
#include "batch/kernels/Kernels.h"
#endif

namespace {

constexpr std::size_t count = 100000;

template <typename Work>
double bestMilliseconds(Work work)
{
    double best = 1e300;
    for (int run = 0; run < 30; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// A checksum of the bits, so that both builds can be seen to agree.
std::uint64_t hashOf(const std::vector<double>& values)
{
    std::uint64_t hash = 1469598103934665603u;
    for (const double value : values) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211u;
    }
    return hash;
}

}  // namespace

int main()
{
    const CoordSys from(Point3(1.0, -2.0, 0.5), Matrix3(0.3, -0.2, 1.1));
    const CoordSys to(Point3(-4.0, 0.25, 9.0), Matrix3(-1.3, 0.7, 0.2));
    std::vector<double> in(3 * count);
    for (std::size_t k = 0; k < in.size(); ++k) {
        in[k] = std::ldexp(static_cast<double>((std::uint64_t{k} * 2654435761u) % 1000003u) - 500000.0, -14);
    }
    std::vector<double> out(in.size());

    const double perPoint = bestMilliseconds([&] {
        for (std::size_t i = 0; i < count; ++i) {
            from.map(Point3(&in[3 * i]), to).asArray(&out[3 * i]);
        }
    });
    const std::uint64_t perPointHash = hashOf(out);
    const double bulk = bestMilliseconds([&] { corvel::mapPoints(from, to, in.data(), out.data(), count); });
    std::printf("per-point map    %8.3f ms  %016llx\n", perPoint, static_cast<unsigned long long>(perPointHash));
    std::printf("mapPoints        %8.3f ms  %016llx\n", bulk, static_cast<unsigned long long>(hashOf(out)));
#if defined(__x86_64__)
    const corvel::batch::Frame frame = corvel::batch::frameOf(from, to);
    const corvel::batch::Reference none{nullptr, nullptr};
    const double sse2 = bestMilliseconds([&] {
        corvel::batch::mapPointsSse2(frame, none, in.data(), out.data(), count);
    });
    std::printf("SSE2 kernel      %8.3f ms  %016llx\n", sse2, static_cast<unsigned long long>(hashOf(out)));
#endif
}
