#ifndef CORVEL_POINT4_H
#define CORVEL_POINT4_H

/// @file Point4.h
/// The homogeneous point of space.

#include <corvel/VectorMath.h>

class Point3;

/// A point of space in homogeneous coordinates (x, y, z, w), standing for
/// (x/w, y/w, z/w). A storage and conversion type without arithmetic; any
/// double may be stored, w = 0 included.
class CORVEL_EXPORT Point4 {
public:
    /// (0, 0, 0, 1): the origin with weight 1.
    Point4();
    /// (x, y, z, w) stored as given, not scaled by w.
    Point4(double x, double y, double z, double w);
    /// (w·p.x, w·p.y, w·p.z, w): the homogeneous form of p with weight w.
    Point4(const Point3& p, double w);
    /// (array[0], array[1], array[2], array[3]); the array holds four doubles.
    explicit Point4(const double* const array);
    /// Copies the four components.
    Point4(const Point4& other);
    /// Copies the four components; returns this point.
    Point4& operator=(const Point4& other);
    /// Nothing to release.
    virtual ~Point4();

    /// The component x, y, z or w. @throws VectorMathBadIndex for any other index.
    double& operator[](VectorMathCoordType index);
    /// The component x, y, z or w. @throws VectorMathBadIndex for any other index.
    const double& operator[](VectorMathCoordType index) const;
    /// Writes x, y, z, w to array[0..3].
    void asArray(double* const array) const;

    /// The Euclidean point: r = 1.0 / w, then (r·x, r·y, r·z); w = 0 is not tested.
    const Point3 asPoint3() const;

    /// True unless the four components, taken as one vector of four, differ
    /// by more than tol; the weight is compared like the others.
    bool isEqual(const Point4& q, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Point4& q) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Point4& q) const;

private:
    double x;
    double y;
    double z;
    double w;
};

#endif
