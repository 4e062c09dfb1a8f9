#ifndef CORVEL_SRC_DETAIL_CINTERFACE_H
#define CORVEL_SRC_DETAIL_CINTERFACE_H

// What the functions of the C interface share: the conversions between the
// C structs and the C++ values, the null test, the guards that decide the
// status of a member that can throw (by the member's own test, so that
// nothing is thrown and caught), and the last guard against unwinding.

#include <corvel/c_api.h>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/Point2.h>
#include <corvel/Point3.h>
#include <corvel/Point4.h>
#include <corvel/Vector2.h>
#include <corvel/Vector3.h>
#include <corvel/frames.h>
#include <corvel/rotations.h>

#include "detail/FrameAxes.h"
#include "detail/UnitVector.h"
#include "rotations/QuaternionMath.h"

namespace corvel::detail::c_interface {

inline Vector3 toCpp(const corvel_vector3& v)
{
    return Vector3(v.x, v.y, v.z);
}

inline Point3 toCpp(const corvel_point3& p)
{
    return Point3(p.x, p.y, p.z);
}

inline Point4 toCpp(const corvel_point4& p)
{
    return Point4(p.x, p.y, p.z, p.w);
}

inline Vector2 toCpp(const corvel_vector2& v)
{
    return Vector2(v.x, v.y);
}

inline Point2 toCpp(const corvel_point2& p)
{
    return Point2(p.x, p.y);
}

// The array constructor: the caller's nine doubles are tested, and repaired
// unless they pass.
inline Matrix3 toCpp(const corvel_matrix3& m)
{
    return Matrix3(m.rows);
}

inline CoordSys toCpp(const corvel_coordsys& s)
{
    return CoordSys(toCpp(s.origin), toCpp(s.matrix));
}

// As Quaternion(x, y, z, w): normalised. One that Quaternion refuses keeps
// its components, so that quaternionsStatus finds it.
inline corvel::Quaternion toCpp(const corvel_quaternion& q)
{
    double components[4] = {q.x, q.y, q.z, q.w};
    normalise(components, VectorMathDefaultTolerance);
    return QuaternionAccess::fromComponents(components);
}

inline corvel_vector3 toC(const Vector3& v)
{
    double a[3];
    v.asArray(a);
    return {a[0], a[1], a[2]};
}

inline corvel_point3 toC(const Point3& p)
{
    double a[3];
    p.asArray(a);
    return {a[0], a[1], a[2]};
}

inline corvel_point4 toC(const Point4& p)
{
    double a[4];
    p.asArray(a);
    return {a[0], a[1], a[2], a[3]};
}

inline corvel_vector2 toC(const Vector2& v)
{
    double a[2];
    v.asArray(a);
    return {a[0], a[1]};
}

inline corvel_point2 toC(const Point2& p)
{
    double a[2];
    p.asArray(a);
    return {a[0], a[1]};
}

inline corvel_matrix3 toC(const Matrix3& m)
{
    corvel_matrix3 result;
    m.asArray(result.rows);
    return result;
}

inline corvel_coordsys toC(const CoordSys& s)
{
    return {toC(s.getOrigin()), toC(s.getMatrix())};
}

inline corvel_quaternion toC(const corvel::Quaternion& q)
{
    double a[4];
    q.asArray(a);
    return {a[0], a[1], a[2], a[3]};
}

inline double toC(double d)
{
    return d;
}

inline int toC(bool b)
{
    return b ? 1 : 0;
}

template <typename... Pointee>
bool anyNull(const Pointee*... pointers)
{
    return ((pointers == nullptr) || ...);
}

// Whether kind is a value of Matrix3::OneVectorInput or TwoVectorInput,
// which a C caller passes as any int.
inline bool isAxisKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2;
}

// Runs the body of a C function. Declared noexcept: should the body ever
// throw, the program ends in std::terminate here, and no exception unwinds
// through the C frames of the caller.
template <typename Body>
auto noUnwind(Body body) noexcept
{
    return body();
}

// The guards: the status of the exception the member would throw for these
// arguments, or CORVEL_OK.

// askUnit(tol) of a Vector3 or Vector2.
template <typename Vector>
corvel_status unitStatus(const Vector& v, double tol)
{
    Vector unit = v;
    return assignUnit(v, tol, unit) ? CORVEL_OK : CORVEL_ZERO_VECTOR;
}

// Matrix3's constructor from the directions first and second.
inline corvel_status twoVectorFrameStatus(Matrix3::TwoVectorInput, const Vector3& first, const Vector3& second)
{
    Vector3 units[3];
    switch (unitAxes(first, second, units)) {
    case AxesVerdict::Frame:
        return CORVEL_OK;
    case AxesVerdict::ZeroVector:
        return CORVEL_ZERO_VECTOR;
    case AxesVerdict::NonOrthogonal:
        return CORVEL_NON_ORTHOGONAL;
    }
    return CORVEL_NON_ORTHOGONAL;
}

// Matrix3's constructor from one direction: the second is the perpendicular
// the constructor makes.
inline corvel_status oneVectorFrameStatus(Matrix3::OneVectorInput, const Vector3& direction)
{
    return twoVectorFrameStatus(Matrix3::TwoVectorXY, direction, direction.askPerpendicular());
}

// Quaternion(x, y, z, w, tol).
inline corvel_status componentsStatus(double x, double y, double z, double w, double tol)
{
    double components[4] = {x, y, z, w};
    return normalise(components, tol) ? CORVEL_OK : CORVEL_ZERO_VECTOR;
}

// Quaternion(const Matrix3&), by its own test of the determinant.
inline corvel_status rotationStatus(const Matrix3& m)
{
    return m.askDeterminant() < 0.0 ? CORVEL_NOT_A_ROTATION : CORVEL_OK;
}

// Whether a quaternion read by toCpp has a direction: toCpp leaves one
// without it as it was, of length at most the tolerance, infinite or NaN.
inline bool hasDirection(const corvel::Quaternion& q)
{
    double components[4];
    q.asArray(components);
    const double length = euclideanLength(components);
    return length > VectorMathDefaultTolerance && !std::isinf(length);
}

template <typename Other>
bool hasDirection(const Other&)
{
    return true;
}

// Any function taking corvel_quaternion arguments.
template <typename... Arguments>
corvel_status quaternionsStatus(const Arguments&... arguments)
{
    return (hasDirection(arguments) && ...) ? CORVEL_OK : CORVEL_ZERO_VECTOR;
}

}  // namespace corvel::detail::c_interface

#endif
