// The estimators in C (tools/interface/exceptions.py lists them as written
// by hand): the outcome of the core becomes the status, so nothing is
// thrown on the way from C. Null arrays are refused even for n 0, as every
// null pointer of the interface is; weights and the residual may be null.

#include <corvel/c_api.h>

#include <cstdint>

#include <corvel/corvel_export.h>

#include "Estimators.h"
#include "detail/CInterface.h"
#include "rotations/QuaternionMath.h"

using namespace corvel::detail::c_interface;
using corvel::estimation::Outcome;

namespace {

corvel_status statusOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return CORVEL_OK;
    case Outcome::Degenerate:
        return CORVEL_DEGENERATE_DATA;
    case Outcome::BadTolerance:
    case Outcome::NullArray:
    case Outcome::TooLarge:
    case Outcome::BadWeight:
    case Outcome::NotFinite:
    case Outcome::OutsideUnitInterval:
        break;
    }
    return CORVEL_INVALID_ARGUMENT;
}

bool isAlignedForDouble(const double* p)
{
    return p == nullptr || reinterpret_cast<std::uintptr_t>(p) % alignof(double) == 0;
}

// The (x, y, z, w) quaternion i of a C array, normalised as the C++
// constructor normalises it; the caller has checked that each one can be.
void normalisedComponents(const void* rotations, std::size_t i, double (&q)[4])
{
    const double* c = static_cast<const double*>(rotations) + 4 * i;
    q[0] = c[0];
    q[1] = c[1];
    q[2] = c[2];
    q[3] = c[3];
    corvel::detail::normalise(q, VectorMathDefaultTolerance);
}

}  // namespace

CORVEL_EXPORT corvel_status corvel_align_vectors(const double* from, const double* to, const double* weights,
                                                 size_t n, double tol, corvel_matrix3* out, double* rssd)
{
    return noUnwind([&] {
        if (anyNull(from, to, out) || !isAlignedForDouble(from) || !isAlignedForDouble(to) ||
            !isAlignedForDouble(weights) || !isAlignedForDouble(rssd)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        Matrix3 rotation;
        const corvel_status status = statusOf(corvel::estimation::fitVectors(from, to, weights, n, tol, rotation, rssd));
        if (status == CORVEL_OK) {
            *out = toC(rotation);
        }
        return status;
    });
}

CORVEL_EXPORT corvel_status corvel_align_points(const double* from, const double* to, const double* weights,
                                                size_t n, double tol, corvel_coordsys* out, double* rmsd)
{
    return noUnwind([&] {
        if (anyNull(from, to, out) || !isAlignedForDouble(from) || !isAlignedForDouble(to) ||
            !isAlignedForDouble(weights) || !isAlignedForDouble(rmsd)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        CoordSys frame;
        const corvel_status status = statusOf(corvel::estimation::fitPoints(from, to, weights, n, tol, frame, rmsd));
        if (status == CORVEL_OK) {
            *out = toC(frame);
        }
        return status;
    });
}

CORVEL_EXPORT corvel_status corvel_mean_rotation(const double* q, const double* weights, size_t n, double tol,
                                                 double* mean)
{
    return noUnwind([&] {
        if (anyNull(q, mean) || !isAlignedForDouble(q) || !isAlignedForDouble(weights) ||
            !isAlignedForDouble(mean) || corvel::estimation::checkArray(q, n, 4 * sizeof(double)) != Outcome::Ok) {
            return CORVEL_INVALID_ARGUMENT;
        }
        for (std::size_t i = 0; i < n; ++i) {
            double c[4] = {q[4 * i], q[4 * i + 1], q[4 * i + 2], q[4 * i + 3]};
            if (!corvel::detail::normalise(c, VectorMathDefaultTolerance)) {
                return CORVEL_ZERO_VECTOR;
            }
        }
        corvel::Quaternion result;
        const corvel_status status =
            statusOf(corvel::estimation::meanOf(normalisedComponents, q, weights, n, tol, result));
        if (status == CORVEL_OK) {
            result.asArray(mean);
        }
        return status;
    });
}

CORVEL_EXPORT corvel_status corvel_uniform_rotation(double u1, double u2, double u3, double* q)
{
    return noUnwind([&] {
        if (anyNull(q) || !isAlignedForDouble(q) || corvel::estimation::checkUnitInterval(u1, u2, u3) != Outcome::Ok) {
            return CORVEL_INVALID_ARGUMENT;
        }
        corvel::estimation::shoemake(u1, u2, u3).asArray(q);
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_random_rotations(unsigned long long seed, size_t n, double* q)
{
    return noUnwind([&] {
        if (anyNull(q) || !isAlignedForDouble(q) ||
            corvel::estimation::checkArray(q, n, 4 * sizeof(double)) != Outcome::Ok) {
            return CORVEL_INVALID_ARGUMENT;
        }
        corvel::estimation::fillRandom(static_cast<std::uint64_t>(seed), n, q);
        return CORVEL_OK;
    });
}
