#ifndef CORVEL_POINT3_H
#define CORVEL_POINT3_H

/// @file Point3.h
/// The position in space.

#include <corvel/VectorMath.h>

class Vector3;
class Point2;
class Matrix3;

/// A position in space, as three coordinates x, y and z.
///
/// Affine rules: a point moves by a Vector3, point − point is a Vector3,
/// and there is neither a sum of two points nor a negated point. Distances
/// and tolerances are absolute, in the units of the coordinates.
class CORVEL_EXPORT Point3 {
public:
    /// @name Construction and access
    /// @{
    /// The origin (0, 0, 0).
    Point3();
    /// (x, y, z) from the arguments in that order.
    Point3(double x, double y, double z);
    /// (array[0], array[1], array[2]); the array holds three doubles.
    explicit Point3(const double* const array);
    /// Copies the three coordinates.
    Point3(const Point3& other);
    /// Copies the three coordinates; returns this point.
    Point3& operator=(const Point3& other);
    /// Nothing to release.
    virtual ~Point3();

    /// The coordinate x, y or z. @throws VectorMathBadIndex for any other index.
    double& operator[](VectorMathCoordType index);
    /// The coordinate x, y or z. @throws VectorMathBadIndex for any other index.
    const double& operator[](VectorMathCoordType index) const;
    /// Writes x, y, z to array[0..2].
    void asArray(double* const array) const;
    /// @}

    /// @name Arithmetic
    /// Division is one reciprocal 1.0 / s and a multiplication per coordinate;
    /// nothing tests for zero.
    /// @{
    /// The point moved by v.
    const Point3 operator+(const Vector3& v) const;
    /// The point moved by −v.
    const Point3 operator-(const Vector3& v) const;
    /// The vector from p to this point.
    const Vector3 operator-(const Point3& p) const;
    /// The point scaled about the origin: (s·x, s·y, s·z).
    const Point3 operator*(double s) const;
    /// r = 1.0 / s, then (r·x, r·y, r·z).
    const Point3 operator/(double s) const;
    /// Moves this point by v; returns this point.
    Point3& operator+=(const Vector3& v);
    /// Moves this point by −v; returns this point.
    Point3& operator-=(const Vector3& v);
    /// Scales this point about the origin; returns this point.
    Point3& operator*=(double s);
    /// Scales by the reciprocal of s; returns this point.
    Point3& operator/=(double s);
    /// The point turned about the origin by m: (p · row 0, p · row 1, p · row 2).
    const Point3 operator*(const Matrix3& m) const;
    /// Replaces this point by this * m; returns this point.
    Point3& operator*=(const Matrix3& m);
    /// @}

    /// @name Conversions and measures
    /// @{
    /// The position vector (x, y, z).
    const Vector3 asVector3() const;
    /// The plane point (x, y); z is dropped.
    const Point2 asPoint2() const;
    /// The Euclidean distance to p; not scaled against overflow.
    double askDistance(const Point3& p) const;
    /// True when the two points are at most tol apart (squared comparison).
    bool isEqual(const Point3& p, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Point3& p) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Point3& p) const;
    /// @}

private:
    /// The position vector dotted with v: z·v.z + y·v.y + x·v.x.
    double dot(const Vector3& v) const;

    double x;
    double y;
    double z;
};

/// The point scaled about the origin: p's own operator* with the scalar.
CORVEL_EXPORT const Point3 operator*(double s, const Point3& p);

#endif
