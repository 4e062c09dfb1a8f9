// The C interface against the C++ members: every function is called next
// to its member on the same inputs (NaN, infinities, -0.0 and matrices far
// from orthonormal among them), and the results must have the same bits.
// Then the failures: the statuses match the exceptions, null pointers are
// refused, and no failure writes to an output.

#include <corvel/c_api.h>
#include <corvel/corvel.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExactDouble.h"
#include "detail/CInterface.h"

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double tol = VectorMathDefaultTolerance;
constexpr double pi = 3.141592653589793;

// The layouts that C callers, and every FFI, compile in: plain doubles in
// the order of the C++ components, without padding, on every target.
static_assert(sizeof(corvel_vector3) == 3 * sizeof(double) && offsetof(corvel_vector3, z) == 2 * sizeof(double));
static_assert(sizeof(corvel_point3) == 3 * sizeof(double) && offsetof(corvel_point3, z) == 2 * sizeof(double));
static_assert(sizeof(corvel_point4) == 4 * sizeof(double) && offsetof(corvel_point4, w) == 3 * sizeof(double));
static_assert(sizeof(corvel_vector2) == 2 * sizeof(double) && sizeof(corvel_point2) == 2 * sizeof(double));
static_assert(sizeof(corvel_matrix3) == 9 * sizeof(double));
static_assert(sizeof(corvel_coordsys) == 12 * sizeof(double) && offsetof(corvel_coordsys, matrix) == 3 * sizeof(double));
static_assert(sizeof(corvel_status) == sizeof(int) && CORVEL_INVALID_ARGUMENT == 4);

// The bits of a double, every NaN as one: where two NaNs meet, which comes
// out is left open (IEEE 754 does not fix it, and the compiler may exchange
// the operands of a sum), so a NaN is compared as a NaN only.
std::uint64_t comparedBits(double value)
{
    return value != value ? bitsOf(notANumber) : bitsOf(value);
}

// The components of a C struct or a C++ value, in their order, as bits.
std::vector<std::uint64_t> bits(std::initializer_list<double> values)
{
    std::vector<std::uint64_t> result;
    for (double v : values) {
        result.push_back(comparedBits(v));
    }
    return result;
}
std::vector<std::uint64_t> bits(double d) { return bits({d}); }
std::vector<std::uint64_t> bits(const corvel_vector3& v) { return bits({v.x, v.y, v.z}); }
std::vector<std::uint64_t> bits(const corvel_point3& p) { return bits({p.x, p.y, p.z}); }
std::vector<std::uint64_t> bits(const corvel_point4& p) { return bits({p.x, p.y, p.z, p.w}); }
std::vector<std::uint64_t> bits(const corvel_vector2& v) { return bits({v.x, v.y}); }
std::vector<std::uint64_t> bits(const corvel_quaternion& q) { return bits({q.x, q.y, q.z, q.w}); }
std::vector<std::uint64_t> bits(const corvel_point2& p) { return bits({p.x, p.y}); }
std::vector<std::uint64_t> bits(const corvel_matrix3& m)
{
    std::vector<std::uint64_t> result;
    for (double v : m.rows) {
        result.push_back(comparedBits(v));
    }
    return result;
}
std::vector<std::uint64_t> bits(const corvel_coordsys& s)
{
    std::vector<std::uint64_t> result = bits(s.origin);
    const std::vector<std::uint64_t> matrix = bits(s.matrix);
    result.insert(result.end(), matrix.begin(), matrix.end());
    return result;
}

template <typename Value, std::size_t Count>
std::vector<std::uint64_t> arrayBits(const Value& value)
{
    double a[Count];
    value.asArray(a);
    std::vector<std::uint64_t> result;
    for (double v : a) {
        result.push_back(comparedBits(v));
    }
    return result;
}
std::vector<std::uint64_t> bits(const Vector3& v) { return arrayBits<Vector3, 3>(v); }
std::vector<std::uint64_t> bits(const Point3& p) { return arrayBits<Point3, 3>(p); }
std::vector<std::uint64_t> bits(const Point4& p) { return arrayBits<Point4, 4>(p); }
std::vector<std::uint64_t> bits(const Vector2& v) { return arrayBits<Vector2, 2>(v); }
std::vector<std::uint64_t> bits(const Point2& p) { return arrayBits<Point2, 2>(p); }
std::vector<std::uint64_t> bits(const Matrix3& m) { return arrayBits<Matrix3, 9>(m); }
std::vector<std::uint64_t> bits(const corvel::Quaternion& q) { return arrayBits<corvel::Quaternion, 4>(q); }
std::vector<std::uint64_t> bits(const CoordSys& s)
{
    std::vector<std::uint64_t> result = bits(s.getOrigin());
    const std::vector<std::uint64_t> matrix = bits(s.getMatrix());
    result.insert(result.end(), matrix.begin(), matrix.end());
    return result;
}
std::vector<std::uint64_t> bits(bool b) { return {b ? 1u : 0u}; }
std::vector<std::uint64_t> bits(int i) { return {static_cast<std::uint64_t>(i)}; }

corvel_vector3 c(const Vector3& v) { double a[3]; v.asArray(a); return {a[0], a[1], a[2]}; }
corvel_point3 c(const Point3& p) { double a[3]; p.asArray(a); return {a[0], a[1], a[2]}; }
corvel_point4 c(const Point4& p) { double a[4]; p.asArray(a); return {a[0], a[1], a[2], a[3]}; }
corvel_vector2 c(const Vector2& v) { double a[2]; v.asArray(a); return {a[0], a[1]}; }
corvel_point2 c(const Point2& p) { double a[2]; p.asArray(a); return {a[0], a[1]}; }
corvel_matrix3 c(const Matrix3& m) { corvel_matrix3 r; m.asArray(r.rows); return r; }
corvel_coordsys c(const CoordSys& s) { return {c(s.getOrigin()), c(s.getMatrix())}; }

// A C function's status and result against the C++ member's result.
template <typename Out, typename Expected>
void expectSame(corvel_status status, const Out& out, const Expected& expected, const char* function)
{
    ASSERT_EQ(status, CORVEL_OK) << function;
    EXPECT_EQ(bits(out), bits(expected)) << function;
}

const std::vector<Vector3> vectors = {
    Vector3(), Vector3(1, 0, 0), Vector3(-0.0, 0.0, -0.0), Vector3(3, -4, 12), Vector3(1e-11, 0, 0),
    Vector3(0.1, 0.7, -2.3), Vector3(1e200, -1e200, 3), Vector3(infinity, 1, 0), Vector3(notANumber, 2, -1),
    Vector3(2, 1, -0.5),
};
const std::vector<double> scalars = {0.0, -0.0, 1.0, -3.5, 1e-300, infinity, notANumber};
const std::vector<double> tolerances = {tol, 0.0, -1.0, 0.5};

// Nine doubles as callers pass them: matrices the library made, and raw
// entries that fail the orthonormality test (scaled, skewed, all zero, a
// rotation scaled by 3, one entry off by 1e-12, NaN, an infinity).
const std::vector<corvel_matrix3> matrices = {
    c(Matrix3()),
    c(Matrix3(0.3, -1.1, 2.5)),
    c(Matrix3(0.0, pi / 2, 0.2)),
    c(Matrix3(1.0, Vector3(1, 2, 3))),
    {{2, 0, 0, 0, 2, 0, 0, 0, 2}},
    {{1, 0.1, 0, 0.2, 1, 0, 0, 0.3, 1}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 3, 0, -3, 0, 0, 0, 0, 3}},
    {{0.6, 0.8 + 1e-12, 0, -0.8, 0.6, 0, 0, 0, 1}},
    {{notANumber, 0, 0, 0, 1, 0, 0, 0, 1}},
    {{0.5, -0.2, 0.1, 0.3, infinity, 0, 0, 0, 1}},
};

// What the C++ interface makes of a C matrix or system: the array
// constructor's reading of the nine doubles.
Matrix3 read(const corvel_matrix3& m) { return Matrix3(m.rows); }
CoordSys read(const corvel_coordsys& s)
{
    return CoordSys(Point3(s.origin.x, s.origin.y, s.origin.z), read(s.matrix));
}

}  // namespace

TEST(CApi, Vector3FunctionsGiveTheMembersBits)
{
    for (const Vector3& a : vectors) {
        for (const Vector3& b : vectors) {
            SCOPED_TRACE(::testing::PrintToString(bits(a)) + " " + ::testing::PrintToString(bits(b)));
            const corvel_vector3 ca = c(a), cb = c(b);
            const corvel_point3 pb = c(b.asPoint3());
            corvel_vector3 v;
            corvel_point3 p;
            double d;
            int flag;
            expectSame(corvel_vector3_add(&ca, &cb, &v), v, a + b, "corvel_vector3_add");
            expectSame(corvel_vector3_sub(&ca, &cb, &v), v, a - b, "corvel_vector3_sub");
            expectSame(corvel_vector3_cross(&ca, &cb, &v), v, a.cross(b), "corvel_vector3_cross");
            expectSame(corvel_vector3_dot(&ca, &cb, &d), d, a.dot(b), "corvel_vector3_dot");
            expectSame(corvel_vector3_add_point3(&ca, &pb, &p), p, a + b.asPoint3(), "corvel_vector3_add_point3");
            expectSame(corvel_vector3_equal(&ca, &cb, &flag), flag, a == b, "corvel_vector3_equal");
            for (double t : tolerances) {
                expectSame(corvel_vector3_ask_angle(&ca, &cb, t, &d), d, a.askAngle(b, t), "corvel_vector3_ask_angle");
                expectSame(corvel_vector3_is_equal(&ca, &cb, t, &flag), flag, a.isEqual(b, t), "corvel_vector3_is_equal");
                expectSame(corvel_vector3_is_parallel(&ca, &cb, t, &flag), flag, a.isParallel(b, t), "corvel_vector3_is_parallel");
                expectSame(corvel_vector3_is_perpendicular(&ca, &cb, t, &flag), flag, a.isPerpendicular(b, t), "corvel_vector3_is_perpendicular");
            }
        }
        const corvel_vector3 ca = c(a);
        const corvel_vector3 ref = c(Vector3(0, 0, -1));
        const corvel_vector3 cb = c(Vector3(0.5, -2, 1));
        corvel_vector3 v;
        corvel_point3 p;
        corvel_vector2 v2;
        double d;
        expectSame(corvel_vector3_ask_angle_about(&ca, &cb, &ref, tol, &d), d, a.askAngle(Vector3(0.5, -2, 1), Vector3(0, 0, -1), tol), "corvel_vector3_ask_angle_about");
        expectSame(corvel_vector3_neg(&ca, &v), v, -a, "corvel_vector3_neg");
        for (const corvel_matrix3& m : matrices) {
            expectSame(corvel_vector3_mul_matrix3(&ca, &m, &v), v, a * read(m), "corvel_vector3_mul_matrix3");
        }
        expectSame(corvel_vector3_ask_magnitude(&ca, &d), d, a.askMagnitude(), "corvel_vector3_ask_magnitude");
        expectSame(corvel_vector3_ask_perpendicular(&ca, &v), v, a.askPerpendicular(), "corvel_vector3_ask_perpendicular");
        expectSame(corvel_vector3_as_point3(&ca, &p), p, a.asPoint3(), "corvel_vector3_as_point3");
        expectSame(corvel_vector3_as_vector2(&ca, &v2), v2, a.asVector2(), "corvel_vector3_as_vector2");
        for (double s : scalars) {
            expectSame(corvel_vector3_scale(&ca, s, &v), v, a * s, "corvel_vector3_scale");
            expectSame(corvel_vector3_div(&ca, s, &v), v, a / s, "corvel_vector3_div");
            if (a.askMagnitude() >= s) {
                expectSame(corvel_vector3_ask_unit(&ca, s, &v), v, a.askUnit(s), "corvel_vector3_ask_unit");
            }
        }
    }
}

TEST(CApi, PointFunctionsGiveTheMembersBits)
{
    for (const Vector3& a : vectors) {
        for (const Vector3& b : vectors) {
            const Point3 p = a.asPoint3(), q = b.asPoint3();
            const corvel_point3 cp = c(p), cq = c(q);
            const corvel_vector3 cb = c(b);
            const Point4 p4(a.asPoint3(), 2.0), q4(b.asPoint3(), -0.5);
            const corvel_point4 cp4 = c(p4), cq4 = c(q4);
            corvel_point3 r;
            corvel_vector3 v;
            double d;
            int flag;
            expectSame(corvel_point3_add(&cp, &cb, &r), r, p + b, "corvel_point3_add");
            expectSame(corvel_point3_sub(&cp, &cb, &r), r, p - b, "corvel_point3_sub");
            expectSame(corvel_point3_sub_point3(&cp, &cq, &v), v, p - q, "corvel_point3_sub_point3");
            expectSame(corvel_point3_ask_distance(&cp, &cq, &d), d, p.askDistance(q), "corvel_point3_ask_distance");
            expectSame(corvel_point3_equal(&cp, &cq, &flag), flag, p == q, "corvel_point3_equal");
            expectSame(corvel_point4_equal(&cp4, &cq4, &flag), flag, p4 == q4, "corvel_point4_equal");
            for (double t : tolerances) {
                expectSame(corvel_point3_is_equal(&cp, &cq, t, &flag), flag, p.isEqual(q, t), "corvel_point3_is_equal");
                expectSame(corvel_point4_is_equal(&cp4, &cq4, t, &flag), flag, p4.isEqual(q4, t),
                           "corvel_point4_is_equal");
            }
        }
        const Point3 p = a.asPoint3();
        const corvel_point3 cp = c(p);
        const corvel_point4 cp4 = c(Point4(1.5, -2, 0, 0.25));
        corvel_point3 r;
        corvel_vector3 v;
        corvel_point2 p2;
        corvel_point4 r4;
        for (const corvel_matrix3& m : matrices) {
            expectSame(corvel_point3_mul_matrix3(&cp, &m, &r), r, p * read(m), "corvel_point3_mul_matrix3");
        }
        expectSame(corvel_point3_as_vector3(&cp, &v), v, p.asVector3(), "corvel_point3_as_vector3");
        expectSame(corvel_point3_as_point2(&cp, &p2), p2, p.asPoint2(), "corvel_point3_as_point2");
        expectSame(corvel_point4_as_point3(&cp4, &r), r, Point4(1.5, -2, 0, 0.25).asPoint3(), "corvel_point4_as_point3");
        for (double s : scalars) {
            expectSame(corvel_point3_scale(&cp, s, &r), r, p * s, "corvel_point3_scale");
            expectSame(corvel_point3_div(&cp, s, &r), r, p / s, "corvel_point3_div");
            expectSame(corvel_point4_from_point3(&cp, s, &r4), r4, Point4(p, s), "corvel_point4_from_point3");
        }
    }
}

TEST(CApi, PlaneFunctionsGiveTheMembersBits)
{
    for (const Vector3& a3 : vectors) {
        for (const Vector3& b3 : vectors) {
            const Vector2 a = a3.asVector2(), b = Vector2(b3.askPerpendicular().asVector2());
            const Point2 p = a.asPoint2(), q = b.asPoint2();
            const corvel_vector2 ca = c(a), cb = c(b);
            const corvel_point2 cp = c(p), cq = c(q);
            corvel_vector2 v;
            corvel_point2 r;
            double d, s, t;
            int flag;
            expectSame(corvel_vector2_add(&ca, &cb, &v), v, a + b, "corvel_vector2_add");
            expectSame(corvel_vector2_sub(&ca, &cb, &v), v, a - b, "corvel_vector2_sub");
            expectSame(corvel_vector2_add_point2(&ca, &cq, &r), r, a + q, "corvel_vector2_add_point2");
            expectSame(corvel_vector2_dot(&ca, &cb, &d), d, a.dot(b), "corvel_vector2_dot");
            expectSame(corvel_vector2_cross(&ca, &cb, &d), d, a.cross(b), "corvel_vector2_cross");
            expectSame(corvel_vector2_equal(&ca, &cb, &flag), flag, a == b, "corvel_vector2_equal");
            expectSame(corvel_point2_add(&cp, &cb, &r), r, p + b, "corvel_point2_add");
            expectSame(corvel_point2_sub(&cp, &cb, &r), r, p - b, "corvel_point2_sub");
            expectSame(corvel_point2_sub_point2(&cp, &cq, &v), v, p - q, "corvel_point2_sub_point2");
            expectSame(corvel_point2_ask_distance(&cp, &cq, &d), d, p.askDistance(q), "corvel_point2_ask_distance");
            expectSame(corvel_point2_equal(&cp, &cq, &flag), flag, p == q, "corvel_point2_equal");
            for (double tolerance : tolerances) {
                expectSame(corvel_vector2_ask_angle(&ca, &cb, tolerance, &d), d, a.askAngle(b, tolerance),
                           "corvel_vector2_ask_angle");
                expectSame(corvel_vector2_is_equal(&ca, &cb, tolerance, &flag), flag, a.isEqual(b, tolerance),
                           "corvel_vector2_is_equal");
                expectSame(corvel_vector2_is_parallel(&ca, &cb, tolerance, &flag), flag, a.isParallel(b, tolerance),
                           "corvel_vector2_is_parallel");
                expectSame(corvel_vector2_is_perpendicular(&ca, &cb, tolerance, &flag), flag,
                           a.isPerpendicular(b, tolerance), "corvel_vector2_is_perpendicular");
                expectSame(corvel_point2_is_equal(&cp, &cq, tolerance, &flag), flag, p.isEqual(q, tolerance),
                           "corvel_point2_is_equal");
                // Both decompositions: along a and b, and of a along a alone.
                for (const Vector2& onto : {b, a}) {
                    const corvel_vector2 conto = c(onto);
                    double want[2];
                    const bool found = Vector2(1, 2).askComponents(a, onto, &want[0], &want[1], tolerance);
                    const corvel_vector2 target = c(Vector2(1, 2));
                    ASSERT_EQ(corvel_vector2_ask_components(&target, &ca, &conto, tolerance, &s, &t, &flag), CORVEL_OK);
                    EXPECT_EQ(bits({s, t}), bits({want[0], want[1]}));
                    EXPECT_EQ(flag, found ? 1 : 0);
                }
            }
        }
        const Vector2 a = a3.asVector2();
        const Point2 p = a.asPoint2();
        const corvel_vector2 ca = c(a);
        const corvel_point2 cp = c(p);
        corvel_vector2 v;
        corvel_vector3 v3;
        corvel_point2 r;
        corvel_point3 r3;
        double d;
        expectSame(corvel_vector2_neg(&ca, &v), v, -a, "corvel_vector2_neg");
        expectSame(corvel_vector2_ask_magnitude(&ca, &d), d, a.askMagnitude(), "corvel_vector2_ask_magnitude");
        expectSame(corvel_vector2_ask_perpendicular(&ca, &v), v, a.askPerpendicular(), "corvel_vector2_ask_perpendicular");
        expectSame(corvel_vector2_as_vector3(&ca, &v3), v3, a.asVector3(), "corvel_vector2_as_vector3");
        expectSame(corvel_vector2_as_point2(&ca, &r), r, a.asPoint2(), "corvel_vector2_as_point2");
        expectSame(corvel_point2_as_vector2(&cp, &v), v, p.asVector2(), "corvel_point2_as_vector2");
        expectSame(corvel_point2_as_point3(&cp, &r3), r3, p.asPoint3(), "corvel_point2_as_point3");
        for (double s : scalars) {
            expectSame(corvel_vector2_scale(&ca, s, &v), v, a * s, "corvel_vector2_scale");
            expectSame(corvel_vector2_div(&ca, s, &v), v, a / s, "corvel_vector2_div");
            expectSame(corvel_vector2_rotate(&ca, s, &v), v, a.rotate(s), "corvel_vector2_rotate");
            expectSame(corvel_point2_scale(&cp, s, &r), r, p * s, "corvel_point2_scale");
            expectSame(corvel_point2_div(&cp, s, &r), r, p / s, "corvel_point2_div");
            if (a.askMagnitude() >= s) {
                expectSame(corvel_vector2_ask_unit(&ca, s, &v), v, a.askUnit(s), "corvel_vector2_ask_unit");
            }
        }
    }
}

TEST(CApi, MatrixFunctionsGiveTheMembersBits)
{
    for (double roll : {0.0, 0.3, -2.0, pi}) {
        for (double pitch : {0.0, 1.2, pi / 2, notANumber}) {
            corvel_matrix3 m;
            expectSame(corvel_matrix3_from_roll_pitch_yaw(roll, pitch, 0.7, &m), m, Matrix3(roll, pitch, 0.7),
                       "corvel_matrix3_from_roll_pitch_yaw");
        }
    }
    for (const Vector3& v : vectors) {
        const corvel_vector3 cv = c(v);
        corvel_matrix3 m;
        expectSame(corvel_matrix3_from_angle_axis(0.9, &cv, &m), m, Matrix3(0.9, v), "corvel_matrix3_from_angle_axis");
    }
    for (const corvel_matrix3& ca : matrices) {
        SCOPED_TRACE(::testing::PrintToString(bits(ca)));
        const Matrix3 a = read(ca);
        for (const corvel_matrix3& cb : matrices) {
            const Matrix3 b = read(cb);
            corvel_matrix3 m;
            int flag;
            expectSame(corvel_matrix3_mul(&ca, &cb, &m), m, a * b, "corvel_matrix3_mul");
            expectSame(corvel_matrix3_equal(&ca, &cb, &flag), flag, a == b, "corvel_matrix3_equal");
            expectSame(corvel_matrix3_is_equal(&ca, &cb, 0.5, &flag), flag, a.isEqual(b, 0.5), "corvel_matrix3_is_equal");
        }
        corvel_matrix3 m;
        double d, angles[3], want[3];
        expectSame(corvel_matrix3_transpose(&ca, &m), m, a.transpose(), "corvel_matrix3_transpose");
        expectSame(corvel_matrix3_ask_determinant(&ca, &d), d, a.askDeterminant(), "corvel_matrix3_ask_determinant");
        a.askRollPitchYaw(&want[0], &want[1], &want[2]);
        ASSERT_EQ(corvel_matrix3_ask_roll_pitch_yaw(&ca, &angles[0], &angles[1], &angles[2]), CORVEL_OK);
        EXPECT_EQ(bits({angles[0], angles[1], angles[2]}), bits({want[0], want[1], want[2]}));
        expectSame(corvel_matrix3_from_array(ca.rows, &m), m, a, "corvel_matrix3_from_array");
        // What the library handed out comes back with the same bits.
        const corvel_matrix3 made = m;
        expectSame(corvel_matrix3_from_array(made.rows, &m), m, made, "corvel_matrix3_from_array");
    }
    for (int kind = 0; kind < 3; ++kind) {
        const corvel_vector3 first = c(Vector3(1, 2, 0)), second = c(Vector3(-2, 1, 5));
        corvel_matrix3 m;
        expectSame(corvel_matrix3_from_one_vector(kind, &first, &m), m,
                   Matrix3(static_cast<Matrix3::OneVectorInput>(kind), Vector3(1, 2, 0)),
                   "corvel_matrix3_from_one_vector");
        expectSame(corvel_matrix3_from_two_vectors(kind, &first, &second, &m), m,
                   Matrix3(static_cast<Matrix3::TwoVectorInput>(kind), Vector3(1, 2, 0), Vector3(-2, 1, 5)),
                   "corvel_matrix3_from_two_vectors");
    }
}

// Nine doubles that are no rotation act as a rotation, never as the
// linear map their entries describe: a scaling by 2 keeps lengths.
TEST(CApi, ARawMatrixActsAsARotation)
{
    const corvel_matrix3 scaled = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
    const corvel_vector3 v = {0, 0, 5};
    corvel_vector3 out;
    double length, determinant;
    ASSERT_EQ(corvel_vector3_mul_matrix3(&v, &scaled, &out), CORVEL_OK);
    ASSERT_EQ(corvel_vector3_ask_magnitude(&out, &length), CORVEL_OK);
    EXPECT_DOUBLE_EQ(length, 5);
    ASSERT_EQ(corvel_matrix3_ask_determinant(&scaled, &determinant), CORVEL_OK);
    EXPECT_DOUBLE_EQ(determinant, 1);
}

TEST(CApi, FrameFunctionsGiveTheMembersBits)
{
    // Systems the library made, and a raw origin with every raw matrix.
    std::vector<corvel_coordsys> systems = {
        c(CoordSys()), c(corvel::attitudeFrame(Point3(10, 0, -4), 1, 0.2, -3)),
        c(CoordSys(Point3(notANumber, 0, 1), Matrix3(2.0, Vector3(0, 1, 1)))),
    };
    for (const corvel_matrix3& m : matrices) {
        systems.push_back({{1, -2, 3}, m});
    }
    const double triples[] = {1, 2, 3, -0.0, infinity, 0.5, 1e10, -7, notANumber, 0.25, 0.5, 0.75};
    constexpr std::size_t count = 4;
    for (const corvel_coordsys& cfrom : systems) {
        const CoordSys from = read(cfrom);
        corvel_coordsys s;
        expectSame(corvel_inverse(&cfrom, &s), s, corvel::inverse(from), "corvel_inverse");
        for (const corvel_coordsys& cto : systems) {
            const CoordSys to = read(cto);
            int flag;
            expectSame(corvel_compose(&cfrom, &cto, &s), s, corvel::compose(from, to), "corvel_compose");
            expectSame(corvel_coordsys_equal(&cfrom, &cto, &flag), flag, from == to, "corvel_coordsys_equal");
            expectSame(corvel_coordsys_is_equal(&cfrom, &cto, 2.0, &flag), flag, from.isEqual(to, 2.0),
                       "corvel_coordsys_is_equal");
            for (const Vector3& v : vectors) {
                const corvel_vector3 cv = c(v);
                const corvel_point3 cp = c(v.asPoint3());
                corvel_vector3 w;
                corvel_point3 q;
                expectSame(corvel_coordsys_map_point3(&cfrom, &cp, &cto, &q), q, from.map(v.asPoint3(), to),
                           "corvel_coordsys_map_point3");
                expectSame(corvel_coordsys_map_vector3(&cfrom, &cv, &cto, &w), w, from.map(v, to),
                           "corvel_coordsys_map_vector3");
            }
            double got[3 * count], want[3 * count];
            corvel::mapPoints(from, to, triples, want, count);
            ASSERT_EQ(corvel_map_points(&cfrom, &cto, triples, got, count), CORVEL_OK);
            EXPECT_EQ(0, std::memcmp(got, want, sizeof got));
            corvel::mapVectors(from, to, triples, want, count);
            ASSERT_EQ(corvel_map_vectors(&cfrom, &cto, triples, got, count), CORVEL_OK);
            EXPECT_EQ(0, std::memcmp(got, want, sizeof got));
        }
    }
    const corvel_point3 origin = c(Point3(1, 2, 3));
    corvel_coordsys s;
    expectSame(corvel_attitude_frame(&origin, 0.1, -0.2, 2.9, &s), s, corvel::attitudeFrame(Point3(1, 2, 3), 0.1, -0.2, 2.9),
               "corvel_attitude_frame");
}

// An output that is also an input: the inputs are read in full first.
TEST(CApi, AnOutputMayBeAnInput)
{
    corvel_vector3 v = c(Vector3(1, 2, 3));
    ASSERT_EQ(corvel_vector3_cross(&v, &v, &v), CORVEL_OK);
    EXPECT_EQ(bits(v), bits(Vector3(1, 2, 3).cross(Vector3(1, 2, 3))));
    corvel_matrix3 m = c(Matrix3(0.3, -1.1, 2.5));
    ASSERT_EQ(corvel_matrix3_mul(&m, &m, &m), CORVEL_OK);
    EXPECT_EQ(bits(m), bits(Matrix3(0.3, -1.1, 2.5) * Matrix3(0.3, -1.1, 2.5)));
    double triples[6] = {1, 2, 3, 4, 5, 6};
    double want[6];
    const CoordSys from(Point3(1, 0, 0), Matrix3(0.5, 0.5, 0.5));
    corvel::mapPoints(from, CoordSys(), triples, want, 2);
    const corvel_coordsys cfrom = c(from), absolute = c(CoordSys());
    ASSERT_EQ(corvel_map_points(&cfrom, &absolute, triples, triples, 2), CORVEL_OK);
    EXPECT_EQ(0, std::memcmp(triples, want, sizeof want));
}

namespace {

// A function called in a way that must fail, with its outputs filled with a
// pattern beforehand.
struct Failure {
    const char* name;
    corvel_status expected;
    std::function<corvel_status(unsigned char* outputs)> call;
};

}  // namespace

// The statuses of the exceptions (decided by the members' own tests, which
// the C++ members confirm by throwing), null pointers and bad ranges: each
// leaves every output byte as it was.
TEST(CApi, FailuresReturnTheirStatusAndWriteNothing)
{
    static const corvel_vector3 zero = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0}, slanted = {1, 1, 0},
                                tiny = {1e-11, 0, 0}, nanVector = {notANumber, 0, 0}, infinite = {infinity, 0, 0};
    static const corvel_vector2 zero2 = {0, 0}, x2 = {1, 0};
    static const corvel_coordsys absolute = c(CoordSys());
    static const corvel_point3 p = {1, 2, 3};
    static double triples[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Arrays one byte off the alignment of double, as a C caller can make.
    alignas(double) static unsigned char bytes[sizeof(double) * 10] = {};
    const auto* const misaligned = reinterpret_cast<const double*>(bytes + 1);
    auto* const misalignedOut = reinterpret_cast<double*>(bytes + 1);
    auto v3 = [](unsigned char* o) { return reinterpret_cast<corvel_vector3*>(o); };
    auto v2 = [](unsigned char* o) { return reinterpret_cast<corvel_vector2*>(o); };
    auto m3 = [](unsigned char* o) { return reinterpret_cast<corvel_matrix3*>(o); };
    auto d = [](unsigned char* o) { return reinterpret_cast<double*>(o); };
    auto cs = [](unsigned char* o) { return reinterpret_cast<corvel_coordsys*>(o); };
    const std::vector<Failure> failures = {
        {"unit of zero", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_vector3_ask_unit(&zero, tol, v3(o)); }},
        {"unit of NaN", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_vector3_ask_unit(&nanVector, 0.0, v3(o)); }},
        {"unit of a short vector", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_vector3_ask_unit(&tiny, tol, v3(o)); }},
        {"plane unit of zero", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_vector2_ask_unit(&zero2, tol, v2(o)); }},
        {"frame of zero", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_matrix3_from_one_vector(0, &zero, m3(o)); }},
        {"frame of infinity", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_matrix3_from_one_vector(2, &infinite, m3(o)); }},
        {"second axis zero", CORVEL_ZERO_VECTOR, [&](unsigned char* o) { return corvel_matrix3_from_two_vectors(1, &x, &zero, m3(o)); }},
        {"axes not perpendicular", CORVEL_NON_ORTHOGONAL, [&](unsigned char* o) { return corvel_matrix3_from_two_vectors(0, &x, &slanted, m3(o)); }},
        {"one-vector kind 3", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_matrix3_from_one_vector(3, &x, m3(o)); }},
        {"two-vector kind -1", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_matrix3_from_two_vectors(-1, &x, &y, m3(o)); }},
        {"null input", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_vector3_cross(&x, nullptr, v3(o)); }},
        {"null angle", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_matrix3_ask_roll_pitch_yaw(m3(o), d(o), d(o) + 1, nullptr); }},
        {"null s", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_vector2_ask_components(&x2, &x2, &x2, tol, nullptr, d(o), reinterpret_cast<int*>(o + 8)); }},
        {"null system", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_coordsys_map_point3(&absolute, &p, nullptr, reinterpret_cast<corvel_point3*>(o)); }},
        {"null points", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_map_points(&absolute, &absolute, nullptr, d(o), 1); }},
        {"null points, none to map", CORVEL_INVALID_ARGUMENT, [&](unsigned char*) { return corvel_map_points(&absolute, &absolute, triples, nullptr, 0); }},
        {"overlapping points", CORVEL_INVALID_ARGUMENT, [&](unsigned char*) { return corvel_map_points(&absolute, &absolute, triples, triples + 1, 2); }},
        {"misaligned points", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_map_points(&absolute, &absolute, misaligned, d(o), 1); }},
        {"misaligned output", CORVEL_INVALID_ARGUMENT, [&](unsigned char*) { return corvel_map_vectors(&absolute, &absolute, triples, misalignedOut, 1); }},
        {"misaligned entries", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_matrix3_from_array(misaligned, m3(o)); }},
        {"too many vectors", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_map_vectors(&absolute, &absolute, triples, d(o), SIZE_MAX / 8); }},
        {"null parent", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_compose(nullptr, &absolute, cs(o)); }},
        {"null system to invert", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_inverse(nullptr, cs(o)); }},
        {"null attitude origin", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_attitude_frame(nullptr, 0.1, 0.2, 0.3, cs(o)); }},
        {"null version", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_version(reinterpret_cast<int*>(o), nullptr, nullptr, nullptr); }},
        {"unknown Euler sequence", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_euler_to_matrices(24, triples, 1, d(o)); }},
        {"null angles", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_euler_to_matrices(0, nullptr, 0, d(o)); }},
        {"misaligned angles", CORVEL_INVALID_ARGUMENT, [&](unsigned char* o) { return corvel_euler_to_matrices(0, misaligned, 1, d(o)); }},
        {"matrices over the angles", CORVEL_INVALID_ARGUMENT, [&](unsigned char*) { return corvel_euler_to_matrices(0, triples + 6, 1, triples); }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        alignas(double) unsigned char outputs[sizeof(corvel_coordsys)];
        std::memset(outputs, 0xA5, sizeof outputs);
        const double before[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        EXPECT_EQ(failure.call(outputs), failure.expected);
        for (unsigned char byte : outputs) {
            ASSERT_EQ(byte, 0xA5);
        }
        EXPECT_EQ(0, std::memcmp(triples, before, sizeof before));
        for (unsigned char byte : bytes) {
            ASSERT_EQ(byte, 0);
        }
    }
    // The members throw where the statuses say they would.
    EXPECT_THROW(Matrix3(Matrix3::OneVectorZ, Vector3(infinity, 0, 0)), VectorMathZeroVector);
    EXPECT_THROW(Matrix3(Matrix3::TwoVectorXY, Vector3(1, 0, 0), Vector3(1, 1, 0)), VectorMathNonOrthogonal);
    EXPECT_THROW(Matrix3(Matrix3::TwoVectorYZ, Vector3(1, 0, 0), Vector3()), VectorMathZeroVector);
}

// Rows of Euler angles in C: every sequence, NaN and infinities among the
// angles, the bits of the C++ bulk conversion.
TEST(CApi, EulerToMatricesGivesTheBulkBits)
{
    const double angles[] = {0.1, -0.2, 0.3, pi / 2, 1e-300, -0.0, notANumber, 1.0, 2.0,
                             4e5, -infinity, 0.5, -3.0, 2.5, 1e22, 0.7, -pi, 6.0};
    const std::size_t rows = sizeof angles / sizeof angles[0] / 3;
    for (int sequence = 0; sequence < 24; ++sequence) {
        SCOPED_TRACE(sequence);
        double expected[9 * rows];
        double got[9 * rows];
        corvel::eulerToMatrices(static_cast<corvel::EulerSequence>(sequence), angles, rows, expected);
        ASSERT_EQ(corvel_euler_to_matrices(sequence, angles, rows, got), CORVEL_OK);
        EXPECT_EQ(0, std::memcmp(expected, got, sizeof got));
    }
}

TEST(CApi, VersionToleranceAndStatusMessages)
{
    EXPECT_EQ(bitsOf(CORVEL_DEFAULT_TOLERANCE), bitsOf(VectorMathDefaultTolerance));
    int major, minor, patch;
    const char* text;
    ASSERT_EQ(corvel_version(&major, &minor, &patch, &text), CORVEL_OK);
    const corvel::Version version = corvel::version();
    EXPECT_EQ(major, version.major);
    EXPECT_EQ(minor, version.minor);
    EXPECT_EQ(patch, version.patch);
    EXPECT_STREQ(text, version.text);
    std::vector<std::string> messages;
    for (corvel_status status : {CORVEL_OK, CORVEL_BAD_INDEX, CORVEL_ZERO_VECTOR, CORVEL_NON_ORTHOGONAL,
                                 CORVEL_INVALID_ARGUMENT, static_cast<corvel_status>(7)}) {
        const std::string message = corvel_status_message(status);
        EXPECT_FALSE(message.empty());
        for (const std::string& other : messages) {
            EXPECT_NE(message, other);
        }
        messages.push_back(message);
    }
}

// The samples of the generated cases: every combination of them is passed
// to each C function of the default mapping and to its C++ member.
namespace corvel_generated_cases {

// Two NaNs that differ in sign meet in the sums and products.
std::vector<Vector3> withOtherNaN(std::vector<Vector3> samples)
{
    samples.push_back(Vector3(-notANumber, 0.5, -notANumber));
    return samples;
}
const std::vector<Vector3> vectors = withOtherNaN(::vectors);
const std::vector<double>& scalars = ::scalars;
const std::vector<Point3> points = {Point3(), Point3(1, -2, 3), Point3(-0.0, 0.0, -0.0), Point3(notANumber, 1, 0),
                                    Point3(1e200, infinity, -5)};
const std::vector<Point4> point4s = {Point4(), Point4(1, 2, 3, 2), Point4(1, 0, 0, 0), Point4(notANumber, 1, 0, -0.0)};
const std::vector<Matrix3> matrices = {Matrix3(), Matrix3(0.3, -1.1, 2.5), Matrix3(0.0, pi / 2, 0.2),
                                       Matrix3(1.0, Vector3(1, 2, 3))};
const std::vector<CoordSys> systems = {CoordSys(), corvel::attitudeFrame(Point3(10, 0, -4), 1, 0.2, -3),
                                       CoordSys(Point3(notANumber, 0, 1), Matrix3(2.0, Vector3(0, 1, 1)))};
const std::vector<Vector2> vectors2 = {Vector2(), Vector2(1, 0), Vector2(-0.0, 0.0), Vector2(3, -4),
                                       Vector2(1e-11, 0), Vector2(infinity, 1), Vector2(notANumber, 2)};
const std::vector<Point2> points2 = {Point2(), Point2(1, -2), Point2(-0.0, 0.0), Point2(notANumber, 1)};

// Calls check with every combination of one element of each of samples.
template <typename Check>
void forEachCombination(Check check)
{
    check();
}

template <typename Check, typename First, typename... Rest>
void forEachCombination(Check check, const std::vector<First>& first, const std::vector<Rest>&... rest)
{
    for (const First& value : first) {
        forEachCombination([&](const Rest&... others) { check(value, others...); }, rest...);
    }
}

}  // namespace corvel_generated_cases

#include "CApiGeneratedCases.h"

TEST(CApi, EveryGeneratedFunctionGivesItsMembersBits)
{
    corvel_generated_cases::runEveryCase();
}

// The last guard of every C function: a throw inside ends the program
// instead of unwinding into the C caller.
TEST(CApiDeathTest, AThrowInsideAFunctionEndsTheProgram)
{
#if GTEST_HAS_DEATH_TEST
    using corvel::detail::c_interface::noUnwind;
    EXPECT_DEATH(noUnwind([]() -> corvel_status { throw VectorMathZeroVector(); }), "");
#else
    GTEST_SKIP() << "no death tests here (WebAssembly has no processes to fork)";
#endif
}
