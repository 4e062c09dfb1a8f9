#ifndef CORVEL_VECTOR3_H
#define CORVEL_VECTOR3_H

/// @file Vector3.h
/// The free vector of space.

#include <corvel/VectorMath.h>

class Point3;
class Vector2;
class Matrix3;

/// A free vector of space: a direction with a length, as three doubles
/// x, y and z. Any double may be stored, infinities and NaN included.
///
/// Tolerances are absolute (lengths in the units of the components, or
/// radians where an angle is compared) and never scaled by the operands.
/// Arithmetic faults give IEEE results and are never reported.
class CORVEL_EXPORT Vector3 {
public:
    /// @name Construction and access
    /// @{
    /// The zero vector (0, 0, 0).
    Vector3();
    /// (x, y, z) from the arguments in that order.
    Vector3(double x, double y, double z);
    /// (array[0], array[1], array[2]); the array holds three doubles.
    explicit Vector3(const double* const array);
    /// Copies the three components.
    Vector3(const Vector3& other);
    /// Copies the three components; returns this vector.
    Vector3& operator=(const Vector3& other);
    /// Nothing to release.
    virtual ~Vector3();

    /// The component x, y or z. @throws VectorMathBadIndex for any other index.
    double& operator[](VectorMathCoordType index);
    /// The component x, y or z. @throws VectorMathBadIndex for any other index.
    const double& operator[](VectorMathCoordType index) const;
    /// Writes x, y, z to array[0..2].
    void asArray(double* const array) const;
    /// @}

    /// @name Arithmetic
    /// Division is one reciprocal 1.0 / s and a multiplication per component;
    /// nothing tests for zero.
    /// @{
    /// Component-wise sum.
    const Vector3 operator+(const Vector3& v) const;
    /// Component-wise difference.
    const Vector3 operator-(const Vector3& v) const;
    /// (-x, -y, -z): every sign flipped, so +0.0 becomes -0.0.
    const Vector3 operator-() const;
    /// (s·x, s·y, s·z).
    const Vector3 operator*(double s) const;
    /// r = 1.0 / s, then (r·x, r·y, r·z).
    const Vector3 operator/(double s) const;
    /// Adds v; returns this vector.
    Vector3& operator+=(const Vector3& v);
    /// Subtracts v; returns this vector.
    Vector3& operator-=(const Vector3& v);
    /// Scales by s; returns this vector.
    Vector3& operator*=(double s);
    /// Scales by the reciprocal of s; returns this vector.
    Vector3& operator/=(double s);
    /// The point reached from p by this vector: p + v.
    const Point3 operator+(const Point3& p) const;
    /// (v · row 0, v · row 1, v · row 2): the vector turned by m.
    const Vector3 operator*(const Matrix3& m) const;
    /// Replaces this vector by this * m; returns this vector.
    Vector3& operator*=(const Matrix3& m);
    /// @}

    /// @name Products and measures
    /// @{
    /// z·v.z + y·v.y + x·v.x, added in that order.
    double dot(const Vector3& v) const;
    /// The right-handed cross product: x axis × y axis = z axis.
    const Vector3 cross(const Vector3& v) const;
    /// sqrt(x·x + y·y + z·z), added in that order; not scaled against overflow.
    double askMagnitude() const;
    /// This vector scaled to length 1 (up to rounding).
    /// @throws VectorMathZeroVector unless the length m satisfies m >= tol
    /// (so also when it is NaN); the vector is unchanged.
    const Vector3 askUnit(double tol = VectorMathDefaultTolerance) const;
    /// A vector perpendicular to this one, made by zeroing the smallest
    /// component and exchanging the other two; not of unit length.
    const Vector3 askPerpendicular() const;
    /// The angle in radians, in [0, 2π), through which this vector turns
    /// right-handedly about ref to reach v; 0.0 when either vector is shorter
    /// than tol or the angle is within tol of zero. Never throws.
    double askAngle(const Vector3& v, const Vector3& ref, double tol = VectorMathDefaultTolerance) const;
    /// The unsigned angle in radians, in [0, π], between this vector and v;
    /// 0.0 when either vector is shorter than tol. Never throws.
    double askAngle(const Vector3& v, double tol = VectorMathDefaultTolerance) const;
    /// @}

    /// @name Comparison and predicates
    /// @{
    /// True when the difference is at most tol long (squared comparison).
    bool isEqual(const Vector3& v, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Vector3& v) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Vector3& v) const;
    /// True when the sine of the angle between the two is at most tol, or
    /// either vector is shorter than tol. Antiparallel counts as parallel.
    bool isParallel(const Vector3& v, double tol = VectorMathDefaultTolerance) const;
    /// True when the absolute cosine of the angle between the two is at most
    /// tol, or either vector is shorter than tol.
    bool isPerpendicular(const Vector3& v, double tol = VectorMathDefaultTolerance) const;
    /// @}

    /// @name Conversions
    /// @{
    /// The point (x, y, z) that this vector reaches from the origin.
    const Point3 asPoint3() const;
    /// The plane vector (x, y); z is dropped.
    const Vector2 asVector2() const;
    /// @}

private:
    friend class Matrix3;

    double x;
    double y;
    double z;
};

/// (s·v.x, s·v.y, s·v.z): the vector's own operator* with the scalar.
CORVEL_EXPORT const Vector3 operator*(double s, const Vector3& v);

#endif
