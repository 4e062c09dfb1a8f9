// One triple at a time, in plain doubles, for every processor.

#include "EulerInLanes.h"
#include "MapInLanes.h"

#include <cmath>

namespace corvel::batch {

namespace {

// The lanes of the sines and cosines (portable/QuickPhase.h), and the
// mapping's own members.
struct OneLane : portable::ScalarLanes {
    // The processor is unknown: some give a NaN of their own instead.
    static constexpr bool quietsLoneNaN() { return false; }
    static double add(double a, double b) { return a + b; }
    static double sub(double a, double b) { return a - b; }
    static double mul(double a, double b) { return a * b; }
    static void load(const double* src, double& x, double& y, double& z)
    {
        x = src[0];
        y = src[1];
        z = src[2];
    }
    static void store(double* dst, double x, double y, double z)
    {
        dst[0] = x;
        dst[1] = y;
        dst[2] = z;
    }
    static void storeRowsOfNine(const double (&entries)[9], double* dst)
    {
        for (int e = 0; e < 9; ++e) {
            dst[e] = entries[e];
        }
    }
    static unsigned nanLanes(double x, double y, double z)
    {
        return std::isnan(x) || std::isnan(y) || std::isnan(z) ? 1u : 0u;
    }
};

}  // namespace

void mapPointsScalar(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<OneLane, true>(f, reference, in, out, count);
}

void mapVectorsScalar(const Frame& f, const Reference& reference, const double* in, double* out, std::size_t count)
{
    mapInLanes<OneLane, false>(f, reference, in, out, count);
}

void eulerToMatricesScalar(const detail::EulerLayout& layout, const EulerReference& reference, const double* angles,
                      double* m, std::size_t count)
{
    eulerInLanes<OneLane>(layout, reference, angles, m, count);
}

}  // namespace corvel::batch
