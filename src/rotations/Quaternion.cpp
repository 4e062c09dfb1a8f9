#include <corvel/rotations.h>

#include <cmath>

#include "detail/ComponentIndex.h"
#include "detail/Trig.h"
#include "detail/UnitVector.h"
#include "rotations/QuaternionMath.h"

namespace {

// Below this length of a rotation vector, sin(θ/2)/θ comes from its series
// 1/2 − θ²/48 + θ⁴/3840, whose next term is under 2^-54 of the sum; the
// quotient would fail at θ = 0.
constexpr double seriesLimit = 0x1p-7;

}  // namespace

namespace corvel {

NotARotation::NotARotation() = default;

NotARotation::NotARotation(const NotARotation& other) = default;

NotARotation& NotARotation::operator=(const NotARotation& other) = default;

NotARotation::~NotARotation() = default;

// ---------------------------------------------------------------------------
// Construction

Quaternion::Quaternion() : x(0.0), y(0.0), z(0.0), w(1.0) {}

Quaternion::Quaternion(Unnormalised, double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}

Quaternion::Quaternion(double x, double y, double z, double w, double tol) : Quaternion()
{
    double q[4] = {x, y, z, w};
    if (!detail::normalise(q, tol)) {
        throw VectorMathZeroVector();
    }
    *this = Quaternion(Unnormalised{}, q[0], q[1], q[2], q[3]);
}

Quaternion::Quaternion(const double* components, QuaternionOrder order, double tol) : Quaternion()
{
    double q[4];
    detail::readComponents(components, order, q);
    *this = Quaternion(q[0], q[1], q[2], q[3], tol);
}

Quaternion::Quaternion(double angle, const Vector3& axis) : Quaternion()
{
    // As Matrix3(angle, axis): an axis too short for a direction turns
    // nothing. The half angle is exact.
    Vector3 u;
    if (!detail::assignUnit(axis, VectorMathDefaultTolerance, u)) {
        return;
    }
    double v[3];
    u.asArray(v);
    double s = 0.0;
    double c = 1.0;
    detail::sineAndCosine(0.5 * angle, s, c);
    *this = Quaternion(Unnormalised{}, v[0] * s, v[1] * s, v[2] * s, c);
}

Quaternion::Quaternion(const Matrix3& m) : Quaternion()
{
    if (m.askDeterminant() < 0.0) {
        throw NotARotation();
    }
    double entries[9];
    m.asArray(entries);
    double q[4];
    detail::quaternionOfEntries(entries, q);
    *this = Quaternion(Unnormalised{}, q[0], q[1], q[2], q[3]);
}

Quaternion Quaternion::fromRotationVector(const Vector3& v)
{
    double components[3];
    v.asArray(components);
    const double angle = detail::euclideanLength(components);
    double s = 0.0;
    double c = 1.0;
    detail::sineAndCosine(0.5 * angle, s, c);
    // s becomes sin(θ/2)/θ, the factor from the vector to (x, y, z).
    if (angle < seriesLimit) {
        const double a2 = angle * angle;
        s = 0.5 - a2 * (1.0 / 48.0 - a2 * (1.0 / 3840.0));
    } else {
        s = s / angle;
    }
    return Quaternion(Unnormalised{}, components[0] * s, components[1] * s, components[2] * s, c);
}

// ---------------------------------------------------------------------------
// Access and conversion

double Quaternion::operator[](VectorMathCoordType index) const
{
    return detail::componentAt(index, {&x, &y, &z, &w});
}

void Quaternion::asArray(double* components, QuaternionOrder order) const
{
    const double q[4] = {x, y, z, w};
    detail::writeComponents(q, order, components);
}

Matrix3 Quaternion::asMatrix3() const
{
    const double q[4] = {x, y, z, w};
    double entries[9];
    detail::rotationEntries(q, entries);
    return Matrix3(entries);
}

Quaternion Quaternion::askCanonical() const
{
    const double q[4] = {x, y, z, w};
    if (detail::isCanonical(q)) {
        return *this;
    }
    return Quaternion(Unnormalised{}, -x, -y, -z, -w);
}

Vector3 Quaternion::askRotationVector() const
{
    const Quaternion c = askCanonical();
    const double v[3] = {c.x, c.y, c.z};
    const double sine = detail::preciseLength(v);
    if (sine == 0.0) {
        return Vector3(0.0, 0.0, 0.0);
    }
    const double scale = 2.0 * detail::arcTangent2(sine, std::fabs(c.w)) / sine;
    return Vector3(c.x * scale, c.y * scale, c.z * scale);
}

double Quaternion::askAngle() const
{
    const double v[3] = {x, y, z};
    return 2.0 * detail::arcTangent2(detail::preciseLength(v), std::fabs(w));
}

double Quaternion::askAngle(const Quaternion& other) const
{
    // On the unit sphere of quaternions, |a − b| = 2 sin(φ/2) and
    // |a + b| = 2 cos(φ/2) for the arc φ between them, half the angle of
    // the rotation between: the angle is 4 atan2(|a − b|, |a + b|). The
    // difference of two near quaternions is exact, so that small angles
    // keep their precision.
    const double dot = x * other.x + y * other.y + z * other.z + w * other.w;
    const double s = dot < 0.0 ? -1.0 : 1.0;
    const double difference[4] = {x - s * other.x, y - s * other.y, z - s * other.z, w - s * other.w};
    const double sum[4] = {x + s * other.x, y + s * other.y, z + s * other.z, w + s * other.w};
    return 4.0 * detail::arcTangent2(detail::preciseLength(difference), detail::preciseLength(sum));
}

// ---------------------------------------------------------------------------
// Products and comparison

Quaternion Quaternion::inverse() const
{
    return Quaternion(Unnormalised{}, -x, -y, -z, w);
}

Quaternion Quaternion::operator*(const Quaternion& other) const
{
    // Hamilton's product other · this: this rotation acts first.
    const Quaternion& a = other;
    const Quaternion& b = *this;
    double q[4] = {
        a.w * b.x + a.x * b.w + (a.y * b.z - a.z * b.y),
        a.w * b.y + a.y * b.w + (a.z * b.x - a.x * b.z),
        a.w * b.z + a.z * b.w + (a.x * b.y - a.y * b.x),
        a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z),
    };
    // The length of a product of unit quaternions is 1 within a few
    // roundings; normalising keeps long chains of products unit.
    detail::normalise(q, 0.0);
    return Quaternion(Unnormalised{}, q[0], q[1], q[2], q[3]);
}

bool Quaternion::isEqual(const Quaternion& other, double tol) const
{
    return askAngle(other) <= tol;
}

bool Quaternion::operator==(const Quaternion& other) const
{
    return isEqual(other, VectorMathDefaultTolerance);
}

bool Quaternion::operator!=(const Quaternion& other) const
{
    return !isEqual(other, VectorMathDefaultTolerance);
}

}  // namespace corvel
