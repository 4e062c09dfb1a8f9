#include <corvel/estimation.h>

#include "Estimators.h"

namespace {

using corvel::estimation::Outcome;

// Throws what the outcome stands for; returns for Ok.
void raise(Outcome outcome)
{
    if (outcome == Outcome::Degenerate) {
        throw corvel::DegenerateData();
    }
    corvel::estimation::throwInvalidArgument(outcome);
}

void componentsOfQuaternion(const void* rotations, std::size_t i, double (&q)[4])
{
    static_cast<const corvel::Quaternion*>(rotations)[i].asArray(q, corvel::QuaternionOrder::XYZW);
}

}  // namespace

namespace corvel {

DegenerateData::DegenerateData() = default;

DegenerateData::DegenerateData(const DegenerateData& other) = default;

DegenerateData& DegenerateData::operator=(const DegenerateData& other) = default;

DegenerateData::~DegenerateData() = default;

Matrix3 alignVectors(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                     double* rssd)
{
    Matrix3 rotation;
    raise(estimation::fitVectors(from, to, weights, n, tol, rotation, rssd));
    return rotation;
}

CoordSys alignPoints(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                     double* rmsd)
{
    CoordSys frame;
    raise(estimation::fitPoints(from, to, weights, n, tol, frame, rmsd));
    return frame;
}

Quaternion meanRotation(const Quaternion* q, const double* weights, std::size_t n, double tol)
{
    // The array first, then the rest in the order the core checks them.
    raise(estimation::checkArray(q, n, sizeof(Quaternion)));
    Quaternion mean;
    raise(estimation::meanOf(componentsOfQuaternion, q, weights, n, tol, mean));
    return mean;
}

Quaternion uniformRotation(double u1, double u2, double u3)
{
    raise(estimation::checkUnitInterval(u1, u2, u3));
    return estimation::shoemake(u1, u2, u3);
}

void randomRotations(std::uint64_t seed, std::size_t n, double* q)
{
    raise(estimation::checkArray(q, n, 4 * sizeof(double)));
    estimation::fillRandom(seed, n, q);
}

}  // namespace corvel
