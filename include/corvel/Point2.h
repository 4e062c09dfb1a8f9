#ifndef CORVEL_POINT2_H
#define CORVEL_POINT2_H

/// @file Point2.h
/// The position in the plane.

#include <corvel/VectorMath.h>

class Vector2;
class Point3;

/// A position in the plane, as two coordinates x and y. Affine rules as
/// for Point3: it moves by a Vector2, point − point is a Vector2.
class CORVEL_EXPORT Point2 {
public:
    /// @name Construction and access
    /// @{
    /// The origin (0, 0).
    Point2();
    /// (x, y).
    Point2(double x, double y);
    /// (array[0], array[1]); the array holds two doubles.
    explicit Point2(const double* const array);
    /// Copies the two coordinates.
    Point2(const Point2& other);
    /// Copies the two coordinates; returns this point.
    Point2& operator=(const Point2& other);
    /// Nothing to release.
    virtual ~Point2();

    /// The coordinate x or y. @throws VectorMathBadIndex for any other index.
    double& operator[](VectorMathCoordType index);
    /// The coordinate x or y. @throws VectorMathBadIndex for any other index.
    const double& operator[](VectorMathCoordType index) const;
    /// Writes x, y to array[0..1].
    void asArray(double* const array) const;
    /// @}

    /// @name Affine arithmetic
    /// Division is one reciprocal 1.0 / s and two multiplications; nothing
    /// tests for zero.
    /// @{
    /// The point moved by v.
    const Point2 operator+(const Vector2& v) const;
    /// The point moved by −v.
    const Point2 operator-(const Vector2& v) const;
    /// The vector from q to this point.
    const Vector2 operator-(const Point2& q) const;
    /// The point scaled about the origin.
    const Point2 operator*(double s) const;
    /// r = 1.0 / s, then (r·x, r·y).
    const Point2 operator/(double s) const;
    /// Moves this point by v; returns this point.
    Point2& operator+=(const Vector2& v);
    /// Moves this point by −v; returns this point.
    Point2& operator-=(const Vector2& v);
    /// Scales this point about the origin; returns this point.
    Point2& operator*=(double s);
    /// Scales by the reciprocal of s; returns this point.
    Point2& operator/=(double s);
    /// @}

    /// @name Measures, comparison and conversions
    /// @{
    /// The Euclidean distance to q; not scaled against overflow.
    double askDistance(const Point2& q) const;
    /// True unless the points are more than tol apart (squared comparison).
    bool isEqual(const Point2& q, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Point2& q) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Point2& q) const;
    /// The vector (x, y) from the origin to this point.
    const Vector2 asVector2() const;
    /// The space point (x, y, 0).
    const Point3 asPoint3() const;
    /// @}

private:
    double x;
    double y;
};

/// The point scaled about the origin: p's own operator* with the scalar.
CORVEL_EXPORT const Point2 operator*(double s, const Point2& p);

#endif
