#ifndef CORVEL_VECTOR2_H
#define CORVEL_VECTOR2_H

/// @file Vector2.h
/// The free vector of the plane.

#include <corvel/VectorMath.h>

class Vector3;
class Point2;

/// A free vector of the plane, as two doubles x and y. Any double may be
/// stored. Tolerances are absolute; angles are in radians, counter-clockwise.
class CORVEL_EXPORT Vector2 {
public:
    /// @name Construction and access
    /// @{
    /// The zero vector (0, 0).
    Vector2();
    /// (x, y).
    Vector2(double x, double y);
    /// (array[0], array[1]); the array holds two doubles.
    explicit Vector2(const double* const array);
    /// Copies the two components.
    Vector2(const Vector2& other);
    /// Copies the two components; returns this vector.
    Vector2& operator=(const Vector2& other);
    /// Nothing to release.
    virtual ~Vector2();

    /// The component x or y. @throws VectorMathBadIndex for any other index.
    double& operator[](VectorMathCoordType index);
    /// The component x or y. @throws VectorMathBadIndex for any other index.
    const double& operator[](VectorMathCoordType index) const;
    /// Writes x, y to array[0..1].
    void asArray(double* const array) const;
    /// @}

    /// @name Arithmetic
    /// Division is one reciprocal 1.0 / s and two multiplications; nothing
    /// tests for zero.
    /// @{
    /// Component-wise sum.
    const Vector2 operator+(const Vector2& v) const;
    /// Component-wise difference.
    const Vector2 operator-(const Vector2& v) const;
    /// (-x, -y): every sign flipped, so +0.0 becomes -0.0.
    const Vector2 operator-() const;
    /// (s·x, s·y).
    const Vector2 operator*(double s) const;
    /// r = 1.0 / s, then (r·x, r·y).
    const Vector2 operator/(double s) const;
    /// Adds v; returns this vector.
    Vector2& operator+=(const Vector2& v);
    /// Subtracts v; returns this vector.
    Vector2& operator-=(const Vector2& v);
    /// Scales by s; returns this vector.
    Vector2& operator*=(double s);
    /// Scales by the reciprocal of s; returns this vector.
    Vector2& operator/=(double s);
    /// The point reached from p by this vector.
    const Point2 operator+(const Point2& p) const;
    /// @}

    /// @name Products and measures
    /// @{
    /// x·v.x + y·v.y.
    double dot(const Vector2& v) const;
    /// x·v.y − y·v.x: positive when v lies counter-clockwise within a half turn.
    double cross(const Vector2& v) const;
    /// sqrt(x·x + y·y); not scaled against overflow.
    double askMagnitude() const;
    /// This vector scaled to length 1 (up to rounding).
    /// @throws VectorMathZeroVector unless the length m satisfies m >= tol
    /// (so also when it is NaN); the vector is unchanged.
    const Vector2 askUnit(double tol = VectorMathDefaultTolerance) const;
    /// (−y, x): a quarter turn counter-clockwise, same length.
    const Vector2 askPerpendicular() const;
    /// This vector turned counter-clockwise by angle (radians, not reduced).
    const Vector2 rotate(double angle) const;
    /// The counter-clockwise angle in radians from this vector to v, in
    /// [0, 2π); 0.0 when either is shorter than tol or the angle is within
    /// tol of zero. Only with a tol below about 4.4e-16 can a clockwise angle
    /// of that size pass, and it then rounds up to exactly 2π. Never throws.
    double askAngle(const Vector2& v, double tol = VectorMathDefaultTolerance) const;
    /// Decomposes this vector p as s·a + t·b and writes s and t, both in every
    /// case. When a and b span the plane (|a × b| > tol), by Cramer's rule.
    /// Otherwise, when p lies along a (|p × a| <= tol) and |p| / |a| is
    /// finite, s = ±|p| / |a| and t = 0, b unused; else there is none and
    /// s = t = HUGE_VAL (so a zero a never reports success). tol bounds
    /// the cross products, that is areas in the units of the operands, so
    /// scaling the operands can change the case. Returns whether one was found.
    bool askComponents(const Vector2& a, const Vector2& b, double* s, double* t,
                       double tol = VectorMathDefaultTolerance) const;
    /// @}

    /// @name Comparison and predicates
    /// @{
    /// True when the difference is at most tol long (squared comparison).
    bool isEqual(const Vector2& v, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Vector2& v) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Vector2& v) const;
    /// Parallel or antiparallel within tol (a sine); true when either vector
    /// is shorter than tol.
    bool isParallel(const Vector2& v, double tol = VectorMathDefaultTolerance) const;
    /// Perpendicular within tol (a cosine); true when either vector is
    /// shorter than tol.
    bool isPerpendicular(const Vector2& v, double tol = VectorMathDefaultTolerance) const;
    /// @}

    /// @name Conversions
    /// @{
    /// The space vector (x, y, 0).
    const Vector3 asVector3() const;
    /// The point (x, y) at the tip of this vector placed at the origin.
    const Point2 asPoint2() const;
    /// @}

private:
    double x;
    double y;
};

/// (s·v.x, s·v.y): the vector's own operator* with the scalar.
CORVEL_EXPORT const Vector2 operator*(double s, const Vector2& v);

#endif
