#ifndef CORVEL_COORDSYS_H
#define CORVEL_COORDSYS_H

/// @file CoordSys.h
/// A coordinate system placed in the absolute system.

#include <corvel/VectorMath.h>
#include <corvel/Point3.h>
#include <corvel/Matrix3.h>
#include <corvel/Vector3.h>

/// A coordinate system: an origin and an orientation, both in absolute
/// coordinates. The matrix rows are the system's x, y and z axes, so the
/// local point (x, y, z) is the absolute point o + x·r0 + y·r1 + z·r2.
///
/// Stores what it is given, unchanged; nothing derived is cached.
class CORVEL_EXPORT CoordSys {
public:
    /// The absolute system: origin (0, 0, 0), identity matrix.
    CoordSys();
    /// The given origin, identity matrix.
    explicit CoordSys(const Point3& origin);
    /// Origin (0, 0, 0), a copy of the matrix.
    explicit CoordSys(const Matrix3& orientation);
    /// Copies of both.
    CoordSys(const Point3& origin, const Matrix3& orientation);
    /// Copies origin and matrix.
    CoordSys(const CoordSys& other);
    /// Copies origin and matrix; returns this system.
    CoordSys& operator=(const CoordSys& other);
    /// Nothing to release.
    virtual ~CoordSys();

    /// Replaces the origin.
    void setOrigin(const Point3& origin);
    /// A copy of the origin.
    const Point3 getOrigin() const;
    /// Replaces the matrix with an unchanged copy of the argument.
    void setMatrix(const Matrix3& orientation);
    /// A copy of the matrix.
    const Matrix3 getMatrix() const;

    /// The point p, given in this system, in the coordinates of other.
    const Point3 map(const Point3& p, const CoordSys& other) const;
    /// The vector v, given in this system, in the components of other;
    /// origins play no part.
    const Vector3 map(const Vector3& v, const CoordSys& other) const;

    /// Origins equal within tol, then matrices equal within tol.
    bool isEqual(const CoordSys& other, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const CoordSys& other) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const CoordSys& other) const;

private:
    const Point3 mapToABS(const Point3& p) const;
    const Vector3 mapToABS(const Vector3& v) const;
    const Point3 mapFromABS(const Point3& p) const;
    const Vector3 mapFromABS(const Vector3& v) const;

    Point3 origin;
    Matrix3 orientation;
};

#endif
