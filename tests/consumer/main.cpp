// Uses the installed library the way a host program does: values across
// the library boundary, an exception thrown inside it and caught here.

#include <cstdio>

#include <corvel/corvel.h>

int main()
{
    int failures = 0;
    const auto check = [&failures](bool passed, const char* what) {
        std::printf("%s: %s\n", passed ? "ok" : "FAILED", what);
        failures += passed ? 0 : 1;
    };

    const Vector3 a(1.0, 2.0, 3.0);
    const Vector3 b(4.0, 5.0, 6.0);
    check(a.dot(b) == 32.0, "dot product");
    check(Vector3(3.0, 4.0, 12.0).askMagnitude() == 13.0, "length");
    const Vector3 n = a.cross(b);
    check(n[VectorMathCoordX] == -3.0 && n[VectorMathCoordY] == 6.0 && n[VectorMathCoordZ] == -3.0, "cross product");
    const Vector3 twice = 2.0 * a;
    check(twice[VectorMathCoordZ] == 6.0, "double times Vector3");

    const double rows[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const CoordSys from(Point3(1.0, 2.0, 3.0));
    const CoordSys to{Matrix3(rows)};
    check(from.map(Point3(1.0, 0.0, 0.0), to) == Point3(-2.0, 2.0, 3.0), "point mapped between systems");

    bool caught = false;
    try {
        (void)Vector3().askUnit(1e-10);
    } catch (const VectorMathZeroVector&) {
        caught = true;
    }
    check(caught, "VectorMathZeroVector thrown in the library, caught here");

    caught = false;
    try {
        (void)Vector2(1.0, 2.0)[VectorMathCoordZ];
    } catch (const VectorMathException&) {
        caught = true;
    }
    check(caught, "VectorMathBadIndex caught by its base class");

    return failures == 0 ? 0 : 1;
}
