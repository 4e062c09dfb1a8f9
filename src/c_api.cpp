// The functions of the C interface that the default mapping does not give
// (tools/interface/exceptions.py lists them): results through several
// pointers, arrays of doubles, the version and the status texts. The others
// are in c_api_generated.cpp. A function whose C++ counterpart can throw
// first asks the test that decides the throw, so that no exception is ever
// thrown, let alone caught, on the way from C; and each body runs under
// noUnwind, so that none could unwind through C frames.

#include <corvel/c_api.h>

#include <corvel/batch.h>
#include <corvel/corvel_export.h>
#include <corvel/version.h>

#include "batch/Ranges.h"
#include "detail/CInterface.h"
#include "estimation/Estimators.h"
#include "rotations/Bulk.h"
#include "rotations/QuaternionMath.h"
#include "rotations/SequenceError.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace corvel::detail::c_interface;

namespace {

// Whether p may be read as a double: aligned as double requires. The
// library's own arrays always are; a misaligned one is refused.
bool isAlignedForDouble(const double* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % alignof(double) == 0;
}

using BatchMapping = void (*)(const CoordSys&, const CoordSys&, const double*, double*, std::size_t);

corvel_status mapTriples(BatchMapping mapping, const corvel_coordsys* from, const corvel_coordsys* to,
                         const double* in, double* out, std::size_t count)
{
    // Null arrays are refused even for count 0, like every null pointer.
    if (anyNull(from, to, in, out) || !isAlignedForDouble(in) || !isAlignedForDouble(out) ||
        corvel::batch::rangeFault(in, out, count) != corvel::batch::RangeFault::None) {
        return CORVEL_INVALID_ARGUMENT;
    }
    mapping(toCpp(*from), toCpp(*to), in, out, count);
    return CORVEL_OK;
}

}  // namespace

CORVEL_EXPORT const char* corvel_status_message(corvel_status status)
{
    return noUnwind([&]() -> const char* {
        // A C caller may pass any int: reading the enumeration as such would be
        // undefined for a value outside it, so its bytes are read as an int.
        static_assert(sizeof(int) == sizeof(corvel_status), "corvel_status has the size of int");
        int code = 0;
        std::memcpy(&code, &status, sizeof code);
        switch (code) {
        case CORVEL_OK:
            return "success";
        case CORVEL_BAD_INDEX:
            return "an index names no component";
        case CORVEL_ZERO_VECTOR:
            return "a vector is too short to give a direction";
        case CORVEL_NON_ORTHOGONAL:
            return "two directions are not perpendicular";
        case CORVEL_INVALID_ARGUMENT:
            return "an argument is a null pointer or out of its range";
        case CORVEL_NOT_A_ROTATION:
            return "a matrix includes a reflection, which no rotation gives";
        case CORVEL_DEGENERATE_DATA:
            return "the data do not determine a rotation";
        }
        return "unknown status";
    });
}

CORVEL_EXPORT corvel_status corvel_version(int* major, int* minor, int* patch, const char** text)
{
    return noUnwind([&] {
        if (anyNull(major, minor, patch, text)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        const corvel::Version version = corvel::version();
        *major = version.major;
        *minor = version.minor;
        *patch = version.patch;
        *text = version.text;
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_matrix3_from_array(const double* entries, corvel_matrix3* out)
{
    return noUnwind([&] {
        if (anyNull(entries, out) || !isAlignedForDouble(entries)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        *out = toC(Matrix3(entries));
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_matrix3_ask_roll_pitch_yaw(const corvel_matrix3* m, double* roll, double* pitch,
                                                              double* yaw)
{
    return noUnwind([&] {
        if (anyNull(m, roll, pitch, yaw)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        double angles[3];
        toCpp(*m).askRollPitchYaw(&angles[0], &angles[1], &angles[2]);
        *roll = angles[0];
        *pitch = angles[1];
        *yaw = angles[2];
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_vector2_ask_components(const corvel_vector2* p, const corvel_vector2* a,
                                                          const corvel_vector2* b, double tol, double* s, double* t,
                                                          int* found)
{
    return noUnwind([&] {
        if (anyNull(p, a, b, s, t, found)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        double parts[2];
        const bool decomposed = toCpp(*p).askComponents(toCpp(*a), toCpp(*b), &parts[0], &parts[1], tol);
        *s = parts[0];
        *t = parts[1];
        *found = toC(decomposed);
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_map_points(const corvel_coordsys* from, const corvel_coordsys* to, const double* in,
                                              double* out, size_t count)
{
    return noUnwind([&] { return mapTriples(corvel::mapPoints, from, to, in, out, count); });
}

CORVEL_EXPORT corvel_status corvel_map_vectors(const corvel_coordsys* from, const corvel_coordsys* to,
                                               const double* in, double* out, size_t count)
{
    return noUnwind([&] { return mapTriples(corvel::mapVectors, from, to, in, out, count); });
}

namespace {

using corvel::EulerSequence;
using corvel::QuaternionOrder;

// The C enumerations are written out in c_api.h; an int from C is cast to
// the C++ enumeration, so each value must be the C++ one.
struct SequenceValue {
    corvel_euler_sequence c;
    EulerSequence cpp;
};
constexpr SequenceValue sequenceValues[] = {
    {CORVEL_EXTRINSIC_XYZ, EulerSequence::ExtrinsicXYZ},
    {CORVEL_EXTRINSIC_XZY, EulerSequence::ExtrinsicXZY},
    {CORVEL_EXTRINSIC_YXZ, EulerSequence::ExtrinsicYXZ},
    {CORVEL_EXTRINSIC_YZX, EulerSequence::ExtrinsicYZX},
    {CORVEL_EXTRINSIC_ZXY, EulerSequence::ExtrinsicZXY},
    {CORVEL_EXTRINSIC_ZYX, EulerSequence::ExtrinsicZYX},
    {CORVEL_EXTRINSIC_XYX, EulerSequence::ExtrinsicXYX},
    {CORVEL_EXTRINSIC_XZX, EulerSequence::ExtrinsicXZX},
    {CORVEL_EXTRINSIC_YXY, EulerSequence::ExtrinsicYXY},
    {CORVEL_EXTRINSIC_YZY, EulerSequence::ExtrinsicYZY},
    {CORVEL_EXTRINSIC_ZXZ, EulerSequence::ExtrinsicZXZ},
    {CORVEL_EXTRINSIC_ZYZ, EulerSequence::ExtrinsicZYZ},
    {CORVEL_INTRINSIC_XYZ, EulerSequence::IntrinsicXYZ},
    {CORVEL_INTRINSIC_XZY, EulerSequence::IntrinsicXZY},
    {CORVEL_INTRINSIC_YXZ, EulerSequence::IntrinsicYXZ},
    {CORVEL_INTRINSIC_YZX, EulerSequence::IntrinsicYZX},
    {CORVEL_INTRINSIC_ZXY, EulerSequence::IntrinsicZXY},
    {CORVEL_INTRINSIC_ZYX, EulerSequence::IntrinsicZYX},
    {CORVEL_INTRINSIC_XYX, EulerSequence::IntrinsicXYX},
    {CORVEL_INTRINSIC_XZX, EulerSequence::IntrinsicXZX},
    {CORVEL_INTRINSIC_YXY, EulerSequence::IntrinsicYXY},
    {CORVEL_INTRINSIC_YZY, EulerSequence::IntrinsicYZY},
    {CORVEL_INTRINSIC_ZXZ, EulerSequence::IntrinsicZXZ},
    {CORVEL_INTRINSIC_ZYZ, EulerSequence::IntrinsicZYZ}};

constexpr bool sequencesAgree()
{
    int expected = 0;
    for (const SequenceValue& value : sequenceValues) {
        if (static_cast<int>(value.c) != expected || static_cast<int>(value.cpp) != expected) {
            return false;
        }
        ++expected;
    }
    return expected == 24;
}
static_assert(sequencesAgree(), "corvel_euler_sequence has the values of corvel::EulerSequence");
static_assert(static_cast<int>(CORVEL_QUATERNION_XYZW) == static_cast<int>(QuaternionOrder::XYZW) &&
                  static_cast<int>(CORVEL_QUATERNION_WXYZ) == static_cast<int>(QuaternionOrder::WXYZ),
              "corvel_quaternion_order has the values of corvel::QuaternionOrder");
static_assert(sizeof(corvel_quaternion) == 4 * sizeof(double) && offsetof(corvel_quaternion, w) == 3 * sizeof(double),
              "corvel_quaternion is four doubles, x, y, z, w");

bool isQuaternionOrder(int order)
{
    return order == CORVEL_QUATERNION_XYZW || order == CORVEL_QUATERNION_WXYZ;
}

}  // namespace

CORVEL_EXPORT corvel_status corvel_euler_matrix(int sequence, double a1, double a2, double a3, corvel_matrix3* out)
{
    return noUnwind([&] {
        if (anyNull(out) || !corvel::detail::isEulerSequence(sequence)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        *out = toC(corvel::eulerMatrix(static_cast<corvel::EulerSequence>(sequence), a1, a2, a3));
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_ask_euler_angles(const corvel_matrix3* m, int sequence, double* a1, double* a2,
                                                    double* a3, int* locked)
{
    return noUnwind([&] {
        if (anyNull(m, a1, a2, a3, locked) || !corvel::detail::isEulerSequence(sequence)) {
            return CORVEL_INVALID_ARGUMENT;
        }
        double angles[3];
        const bool lock = corvel::askEulerAngles(toCpp(*m), static_cast<corvel::EulerSequence>(sequence), &angles[0],
                                                 &angles[1], &angles[2]);
        *a1 = angles[0];
        *a2 = angles[1];
        *a3 = angles[2];
        *locked = toC(lock);
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_euler_to_matrices(int sequence, const double* angles, size_t count, double* m)
{
    return noUnwind([&] {
        if (anyNull(angles, m) || !isAlignedForDouble(angles) || !isAlignedForDouble(m) || !corvel::detail::isEulerSequence(sequence) ||
            corvel::batch::rangeFault(angles, 3, m, 9, count) != corvel::batch::RangeFault::None) {
            return CORVEL_INVALID_ARGUMENT;
        }
        corvel::eulerToMatrices(static_cast<corvel::EulerSequence>(sequence), angles, count, m);
        return CORVEL_OK;
    });
}

CORVEL_EXPORT corvel_status corvel_quaternions_to_matrices(const double* q, size_t count, double* m, int order)
{
    return noUnwind([&] {
        if (anyNull(q, m) || !isAlignedForDouble(q) || !isAlignedForDouble(m) || !isQuaternionOrder(order) ||
            corvel::batch::rangeFault(q, 4, m, 9, count) != corvel::batch::RangeFault::None) {
            return CORVEL_INVALID_ARGUMENT;
        }
        const bool complete =
            corvel::detail::writeMatrices(q, count, m, static_cast<corvel::QuaternionOrder>(order)) == count;
        return complete ? CORVEL_OK : CORVEL_ZERO_VECTOR;
    });
}

CORVEL_EXPORT corvel_status corvel_matrices_to_quaternions(const double* m, size_t count, double* q, int order)
{
    return noUnwind([&] {
        if (anyNull(m, q) || !isAlignedForDouble(m) || !isAlignedForDouble(q) || !isQuaternionOrder(order) ||
            corvel::batch::rangeFault(m, 9, q, 4, count) != corvel::batch::RangeFault::None) {
            return CORVEL_INVALID_ARGUMENT;
        }
        const bool complete =
            corvel::detail::writeQuaternions(m, count, q, static_cast<corvel::QuaternionOrder>(order)) == count;
        return complete ? CORVEL_OK : CORVEL_NOT_A_ROTATION;
    });
}

// ---------------------------------------------------------------------------
// The estimators: the outcome of the core becomes the status, so nothing is
// thrown on the way from C. Weights and the residual may be null.

namespace {

using corvel::estimation::Outcome;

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

// Weights and residuals may be null; arrays given must be aligned.
bool isNullOrAligned(const double* p)
{
    return p == nullptr || isAlignedForDouble(p);
}

// The (x, y, z, w) quaternion i of a C array, read as a corvel_quaternion
// is; the caller has checked that each one has a direction.
corvel_quaternion quaternionAt(const double* rotations, std::size_t i)
{
    const double* c = rotations + 4 * i;
    return {c[0], c[1], c[2], c[3]};
}

void normalisedComponents(const void* rotations, std::size_t i, double (&q)[4])
{
    toCpp(quaternionAt(static_cast<const double*>(rotations), i)).asArray(q);
}

}  // namespace

CORVEL_EXPORT corvel_status corvel_align_vectors(const double* from, const double* to, const double* weights,
                                                 size_t n, double tol, corvel_matrix3* out, double* rssd)
{
    return noUnwind([&] {
        if (anyNull(from, to, out) || !isAlignedForDouble(from) || !isAlignedForDouble(to) ||
            !isNullOrAligned(weights) || !isNullOrAligned(rssd)) {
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
            !isNullOrAligned(weights) || !isNullOrAligned(rmsd)) {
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
                                                 corvel_quaternion* out)
{
    return noUnwind([&] {
        if (anyNull(q, out) || !isAlignedForDouble(q) || !isNullOrAligned(weights) ||
            corvel::estimation::checkArray(q, n, 4 * sizeof(double)) != Outcome::Ok) {
            return CORVEL_INVALID_ARGUMENT;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (quaternionsStatus(toCpp(quaternionAt(q, i))) != CORVEL_OK) {
                return CORVEL_ZERO_VECTOR;
            }
        }
        corvel::Quaternion result;
        const corvel_status status =
            statusOf(corvel::estimation::meanOf(normalisedComponents, q, weights, n, tol, result));
        if (status == CORVEL_OK) {
            *out = toC(result);
        }
        return status;
    });
}

CORVEL_EXPORT corvel_status corvel_uniform_rotation(double u1, double u2, double u3, corvel_quaternion* out)
{
    return noUnwind([&] {
        if (anyNull(out) || corvel::estimation::checkUnitInterval(u1, u2, u3) != Outcome::Ok) {
            return CORVEL_INVALID_ARGUMENT;
        }
        *out = toC(corvel::estimation::shoemake(u1, u2, u3));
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
