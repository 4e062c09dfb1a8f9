// A short tour of corvel: run it first.
//
// It walks through the value types in the order a newcomer meets them:
// vectors and points in space, a rotation built from roll, pitch and yaw,
// a point and a vector carried from one coordinate system into another, and
// a plane vector taken apart along two directions. Every double is printed
// with 17 significant digits, enough to show its last bit.

#include <corvel/corvel.h>

#include <cstdio>
#include <initializer_list>

namespace {

void print(const char* label, const Vector3& v)
{
    std::printf("  %-34s Vector3(%.17g, %.17g, %.17g)\n", label, v[VectorMathCoordX], v[VectorMathCoordY],
                v[VectorMathCoordZ]);
}

void print(const char* label, const Point3& p)
{
    std::printf("  %-34s Point3(%.17g, %.17g, %.17g)\n", label, p[VectorMathCoordX], p[VectorMathCoordY],
                p[VectorMathCoordZ]);
}

void print(const char* label, const Matrix3& m)
{
    std::printf("  %s\n", label);
    for (const VectorMathCoordType row : {VectorMathCoordX, VectorMathCoordY, VectorMathCoordZ}) {
        const Vector3 r = m[row];
        std::printf("    row %d: (%.17g, %.17g, %.17g)\n", static_cast<int>(row), r[VectorMathCoordX],
                    r[VectorMathCoordY], r[VectorMathCoordZ]);
    }
}

void print(const char* label, double value)
{
    std::printf("  %-34s %.17g\n", label, value);
}

void spaceBasics()
{
    std::printf("1. Vectors and points in space\n");
    const Vector3 a(1.0, 2.0, 3.0);
    const Vector3 b(4.0, 5.0, 6.0);
    print("a", a);
    print("b", b);
    print("a . b", a.dot(b));
    print("a x b", a.cross(b));
    print("|(2, 3, 6)|", Vector3(2.0, 3.0, 6.0).askMagnitude());
    print("unit vector of (0, 3, 4)", Vector3(0.0, 3.0, 4.0).askUnit(1e-10));

    // Points and vectors keep their own algebra: point - point is a vector,
    // point + vector is a point, and two points cannot be added.
    const Point3 p(1.0, 2.0, 3.0);
    const Point3 q(4.0, 6.0, 3.0);
    print("q - p", q - p);
    print("p + (q - p)", p + (q - p));
    print("distance p to q", p.askDistance(q));

    // Misuse is reported by exceptions of the library's own hierarchy.
    try {
        (void)Vector3().askUnit(1e-10);
    } catch (const VectorMathZeroVector&) {
        std::printf("  the zero vector has no unit vector: VectorMathZeroVector\n");
    }
    std::printf("\n");
}

void rollPitchYaw()
{
    std::printf("2. A rotation from roll, pitch and yaw (radians)\n");
    // R = Rz(yaw) * Ry(pitch) * Rx(roll): turns about the fixed x, y and z
    // axes, roll first.
    const double roll = 0.1;
    const double pitch = -0.2;
    const double yaw = 0.3;
    const Matrix3 r(roll, pitch, yaw);
    print("roll 0.1, pitch -0.2, yaw 0.3:", r);
    print("determinant", r.askDeterminant());

    double backRoll = 0.0;
    double backPitch = 0.0;
    double backYaw = 0.0;
    r.askRollPitchYaw(&backRoll, &backPitch, &backYaw);
    print("read back: roll", backRoll);
    print("           pitch", backPitch);
    print("           yaw", backYaw);
    // Rows are the axes of the rotated frame, and v * M dots v with each row.
    print("(1, 0, 0) * R", Vector3(1.0, 0.0, 0.0) * r);
    std::printf("\n");
}

void coordinateSystems()
{
    std::printf("3. From coordinate system A into B\n");
    // A: origin (1, 2, 3), axes of the absolute system.
    // B: absolute origin, turned a quarter about z, with exact rows.
    const double quarterTurn[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const CoordSys a(Point3(1.0, 2.0, 3.0));
    const CoordSys b{Matrix3(quarterTurn)};
    print("A's origin", a.getOrigin());
    print("B's matrix:", b.getMatrix());

    const Point3 p(1.0, 0.0, 0.0);
    print("the point (1, 0, 0) of A", p);
    print("  in absolute coordinates", a.map(p, CoordSys()));
    print("  in B", a.map(p, b));
    print("  and back from B to A", b.map(a.map(p, b), a));

    // A vector has no position: the origins play no part.
    const Vector3 v(1.0, 0.0, 0.0);
    print("the vector (1, 0, 0) of A, in B", a.map(v, b));
    std::printf("\n");
}

void planeDecomposition()
{
    std::printf("4. A plane vector along two directions\n");
    const Vector2 p(3.0, 4.0);
    const Vector2 a(2.0, 0.0);
    const Vector2 b(1.0, 1.0);
    double s = 0.0;
    double t = 0.0;
    const bool found = p.askComponents(a, b, &s, &t, 1e-10);
    std::printf("  (3, 4) = s * (2, 0) + t * (1, 1): %s, s = %.17g, t = %.17g\n", found ? "found" : "none", s, t);

    // Two parallel directions span only a line: a vector off it has no
    // decomposition, and both outputs say so with HUGE_VAL.
    const bool offLine = Vector2(0.0, 1.0).askComponents(Vector2(1.0, 0.0), Vector2(2.0, 0.0), &s, &t, 1e-10);
    std::printf("  (0, 1) along (1, 0) and (2, 0): %s, s = %g, t = %g\n", offLine ? "found" : "none", s, t);

    // Angles in the plane run counter-clockwise, in [0, 2pi).
    std::printf("  angle from (0, 1) to (1, 0):      %.17g\n", Vector2(0.0, 1.0).askAngle(Vector2(1.0, 0.0), 1e-10));
}

}  // namespace

int main()
{
    std::printf("corvel tour\n\n");
    spaceBasics();
    rollPitchYaw();
    coordinateSystems();
    planeDecomposition();
    return 0;
}
