/*
 * Checks rotations held as quaternions, matrices, rotation vectors and Euler angles by reaching
 * one result in two ways and comparing. Small helpers copy quaternions and matrices into plain
 * arrays, so that results can be compared either within a bound or bit for bit. A bound is used
 * where the two ways round differently, and equal bits are demanded where the bulk, C and
 * roll-pitch-yaw forms must repeat another computation exactly. One set of sample quaternions
 * feeds the matrix round trips and the bulk conversions, and one table of sequences drives most of
 * the Euler tests. The tests share constant data only, so they can run in any order.
 */
#include <corvel/batch.h>
#include <corvel/c_api.h>
#include <corvel/rotations.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"

using corvel::EulerSequence;
using corvel::Quaternion;
using corvel::QuaternionOrder;

namespace {

// The nearest double to π lies slightly below it. A quaternion built from this angle therefore has
// a w of about 6e-17 rather than 0, and its sign still follows from w. Tests that need an exact
// half turn give the components instead.
const double pi = 3.141592653589793;
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

using Components = std::array<double, 4>;
using Entries = std::array<double, 9>;

// Uses asArray's default order, which puts the scalar last: the identity comes out as {0, 0, 0,
// 1}.
Components componentsOf(const Quaternion& q)
{
    Components c{};
    q.asArray(c.data());
    return c;
}

Entries entriesOf(const Matrix3& m)
{
    Entries e{};
    m.asArray(e.data());
    return e;
}

// One number stands for all nine entries, so a test can hold a whole matrix to a single bound.
double largestDifference(const Entries& a, const Entries& b)
{
    double d = 0.0;
    for (int i = 0; i < 9; ++i) {
        d = std::max(d, std::fabs(a[i] - b[i]));
    }
    return d;
}

::testing::AssertionResult sameEntries(const Entries& actual, const Entries& expected)
{
    // The first entry that differs ends the comparison, and the message names its index and both
    // values.
    for (int i = 0; i < 9; ++i) {
        if (!sameDouble(actual[i], expected[i])) {
            return ::testing::AssertionFailure() << "entry " << i << ": " << hexBits(actual[i]) << " instead of "
                                                 << hexBits(expected[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

// Quaternions from several sources: unit ones of every size of angle,
// float32-rounded ones (as glTF and ROS carry them), and far from unit.
std::vector<Components> sampleQuaternions()
{
    // The fixed seed repeats the samples on every run of one build. The C++ standard fixes the
    // engine's output but not the algorithm of normal_distribution, so another standard library
    // may give other samples.
    std::mt19937_64 random(27);
    std::normal_distribution<double> normal;
    std::vector<Components> samples;
    for (int i = 0; i < 200; ++i) {
        // Four independent normal values point in a direction spread evenly over all rotations.
        // Their length is left as it falls, which makes these the samples far from unit length.
        Components c{normal(random), normal(random), normal(random), normal(random)};
        samples.push_back(c);
        const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
        Components rounded{};
        for (int k = 0; k < 4; ++k) {
            // Dividing in double and then rounding to float moves a component by up to about 3e-8,
            // so the rounded quaternion is close to unit length but not at it to double precision.
            rounded[k] = static_cast<float>(c[k] / length);
        }
        samples.push_back(rounded);
    }
    // Edge cases follow the 400 random samples: both signs of the identity, half turns about each
    // axis, a turn of only 2e-8, and a half turn whose axis leans slightly off x. They bring the
    // total to 407.
    samples.push_back({0, 0, 0, 1});
    samples.push_back({1, 0, 0, 0});
    samples.push_back({0, 1, 0, 0});
    samples.push_back({0, 0, 1, 0});
    samples.push_back({0, 0, 0, -1});
    samples.push_back({1e-8, 0, 0, 1});
    samples.push_back({1, 1e-8, 0, 0});
    return samples;
}

// The determinant is -1, so no quaternion stands for this matrix. The array is static, which keeps
// the returned pointer valid after the call.
const double* reflection()
{
    static const double entries[9] = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    return entries;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and access

TEST(QuaternionTest, ConstructorsNormaliseAndReadEitherOrder)
{
    const Quaternion identity;
    EXPECT_EQ(componentsOf(identity), (Components{0, 0, 0, 1}));

    const Quaternion q(1, 2, 2, 4);  // length 5
    // The squares 1 + 4 + 4 + 16 add up to 25, whose root is exact, so the test can ask for the
    // very doubles of the literals and not just for nearby ones.
    EXPECT_EQ(componentsOf(q), (Components{0.2, 0.4, 0.4, 0.8}));
    // Both arrays hold the quaternion x = 1, y = 2, z = 2, w = 4. Only the position of the 4
    // differs, so reading one in the wrong order would give another quaternion.
    const double scalarFirst[4] = {4, 1, 2, 2};
    const double scalarLast[4] = {1, 2, 2, 4};
    EXPECT_EQ(componentsOf(Quaternion(scalarFirst, QuaternionOrder::WXYZ)), componentsOf(q));
    EXPECT_EQ(componentsOf(Quaternion(scalarLast, QuaternionOrder::XYZW)), componentsOf(q));
    double written[4];
    q.asArray(written, QuaternionOrder::WXYZ);
    EXPECT_EQ((Components{written[0], written[1], written[2], written[3]}), (Components{0.8, 0.2, 0.4, 0.4}));

    // Lengths far from 1, without overflow or underflow on the way.
    for (const double scale : {1e300, 0x1p-1060, 1e-200}) {
        // The tolerance of 0 is needed because a length such as 5e-200 is far below the default
        // one and would be refused. Squaring the components directly would overflow for 1e300 and
        // underflow to 0 for 1e-200, leaving no usable length.
        const Components scaled = componentsOf(Quaternion(scale, 2 * scale, 2 * scale, 4 * scale, 0.0));
        const Components expected{0.2, 0.4, 0.4, 0.8};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(scaled[k], expected[k], 2e-16) << scale;
        }
    }

    EXPECT_EQ(q[VectorMathCoordX], 0.2);
    EXPECT_EQ(q[VectorMathCoordW], 0.8);
    // A try block is used in place of EXPECT_THROW because the test also reads the index that the
    // exception carries. FAIL covers the case where nothing is thrown.
    try {
        (void)q[static_cast<VectorMathCoordType>(4)];
        FAIL() << "index 4 accepted";
    } catch (const VectorMathBadIndex& e) {
        EXPECT_EQ(e.askIndex(), static_cast<VectorMathCoordType>(4));
    }
}

// The components of any quaternion, read back through the constructor (as
// C, JavaScript and copies of the components do), keep every bit; so does a
// result of C fed back into C.
TEST(QuaternionTest, ComponentsReadBackKeepTheirBits)
{
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> component(-1.0, 1.0);
    // The checks in the loop are ASSERTs, so the first broken case ends the test instead of
    // repeating the failure up to 20000 times.
    for (int k = 0; k < 20000; ++k) {
        const float rounded[4] = {static_cast<float>(component(random)), static_cast<float>(component(random)),
                                  static_cast<float>(component(random)), static_cast<float>(component(random))};
        const Quaternion q(rounded[0], rounded[1], rounded[2], rounded[3]);
        const Components c = componentsOf(q);
        // A stored quaternion's computed length can miss 1 by a rounding error. Dividing by it
        // again could change last bits, so the constructor has to leave components that are
        // already normalised as they are.
        ASSERT_EQ(componentsOf(Quaternion(c[0], c[1], c[2], c[3])), c) << k;
        ASSERT_EQ(componentsOf(Quaternion(c.data(), QuaternionOrder::XYZW)), c) << k;
        // A product is a stored result too, so the same rule must hold for it. The C call below
        // then has to reach these bits from the plain components.
        const Components product = componentsOf(q * q);
        ASSERT_EQ(componentsOf(Quaternion(product[0], product[1], product[2], product[3])), product) << k;

        const corvel_quaternion held{c[0], c[1], c[2], c[3]};
        corvel_quaternion fromC{};
        ASSERT_EQ(corvel_quaternion_mul(&held, &held, &fromC), CORVEL_OK);
        ASSERT_EQ((Components{fromC.x, fromC.y, fromC.z, fromC.w}), product) << k;
    }
}

TEST(QuaternionTest, RefusesLengthsWithoutDirection)
{
    struct Case {
        const char* name;
        Components c;
        double tol;
    };
    // The length must exceed the tolerance, so equality is refused as well: 1e-10 against 1e-10,
    // and 0.5 against 0.5. A NaN or infinite component is refused whatever the tolerance.
    const Case cases[] = {
        {"zero", {0, 0, 0, 0}, 1e-10},
        {"at the tolerance", {0, 0, 0, 1e-10}, 1e-10},
        {"below a chosen tolerance", {0, 0, 0.5, 0}, 0.5},
        {"NaN", {notANumber, 0, 0, 1}, 1e-10},
        {"infinite", {0, inf, 0, 1}, 1e-10},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Quaternion(c.c[0], c.c[1], c.c[2], c.c[3], c.tol), VectorMathZeroVector) << c.name;
        EXPECT_THROW(Quaternion(c.c.data(), QuaternionOrder::XYZW, c.tol), VectorMathZeroVector) << c.name;
    }
    // This call leaves the tolerance out. A length just above 1e-10 passes, which bounds the
    // default from above.
    EXPECT_NO_THROW(Quaternion(0, 0, 0, 1.1e-10));
}

TEST(QuaternionTest, CanonicalSignFollowsTheScalarThenTheFirstNonZero)
{
    struct Case {
        const char* name;
        Components in;
        Components canonical;
    };
    // Components of 0.6 and 0.8 already have length 1, so the expected values are the inputs with
    // their signs kept or flipped. A flip applies to all four components, since flipping some of
    // them would give another rotation.
    const Case cases[] = {
        {"w positive", {-0.6, 0, 0, 0.8}, {-0.6, 0, 0, 0.8}},
        {"w negative", {0.6, 0, 0, -0.8}, {-0.6, 0, 0, 0.8}},
        {"w zero, x decides", {-0.6, 0.8, 0, 0}, {0.6, -0.8, 0, 0}},
        {"w zero, x positive", {0.6, -0.8, 0, 0}, {0.6, -0.8, 0, 0}},
        {"w and x zero, y decides", {0, -0.6, 0.8, 0}, {0, 0.6, -0.8, 0}},
        {"only z", {0, 0, -1, 0}, {0, 0, 1, 0}},
        {"negative zeros are zeros", {-0.0, -0.0, 1, -0.0}, {-0.0, -0.0, 1, -0.0}},
    };
    for (const Case& c : cases) {
        const Components actual = componentsOf(Quaternion(c.in[0], c.in[1], c.in[2], c.in[3]).askCanonical());
        for (int k = 0; k < 4; ++k) {
            // EXPECT_EQ compares with ==, for which -0.0 equals 0.0. A flip that turns 0 into -0.0
            // therefore passes, and the last case checks only that zeros do not decide the sign.
            EXPECT_EQ(actual[k], c.canonical[k]) << c.name << ", component " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Matrices

TEST(QuaternionTest, MatrixTurnsAsTheAxisAngleMatrix)
{
    struct Case {
        const char* name;
        double angle;
    };
    // The angles include both ends of the range, where the sine or the cosine of the half angle
    // nearly vanishes, and a negative turn.
    const Case angles[] = {{"zero", 0.0}, {"1e-8", 1e-8}, {"one radian", 1.0}, {"pi - 1e-8", pi - 1e-8},
                           {"pi", pi}, {"-2", -2.0}};
    // The last two axes are not of unit length, so both constructors have to normalise the axis
    // for the matrices to agree.
    const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, -2, 3),
                            Vector3(-1e-3, 1, 1e-3)};
    for (const Case& c : angles) {
        for (const Vector3& axis : axes) {
            const Matrix3 expected(c.angle, axis);
            const Matrix3 actual = Quaternion(c.angle, axis).asMatrix3();
            EXPECT_LE(largestDifference(entriesOf(actual), entriesOf(expected)), 1e-15) << c.name;
        }
    }
    // A quarter turn about z takes x to y, as v * M.
    const Vector3 turned = Vector3(1, 0, 0) * Quaternion(pi / 2, Vector3(0, 0, 1)).asMatrix3();
    EXPECT_TRUE(turned.isEqual(Vector3(0, 1, 0), 4e-16));
    // The zero-axis rule of Matrix3(angle, axis).
    EXPECT_EQ(componentsOf(Quaternion(1.0, Vector3(0, 0, 1e-11))), (Components{0, 0, 0, 1}));
    // A NaN axis is treated like one that is too short: the result is the identity, with no
    // exception.
    EXPECT_EQ(componentsOf(Quaternion(1.0, Vector3(notANumber, 0, 0))), (Components{0, 0, 0, 1}));
}

TEST(QuaternionTest, MatrixPassesTheOrthonormalityTestAsComputed)
{
    // Read back through the array constructor, the entries keep their bits:
    // the matrix was not rebuilt.
    for (const Components& c : sampleQuaternions()) {
        const Entries entries = entriesOf(Quaternion(c[0], c[1], c[2], c[3]).asMatrix3());
        EXPECT_TRUE(sameEntries(entriesOf(Matrix3(entries.data())), entries));
    }
}

TEST(QuaternionTest, MatrixRoundTripKeepsTheRotationNearAHalfTurn)
{
    // Half turns and near half turns, where the trace carries no
    // information, and the float32-rounded samples.
    std::vector<Components> cases = sampleQuaternions();
    const double s = std::sqrt(0.5);
    // The trace of a unit quaternion's matrix is 4w² - 1. With w = 1e-9 the first term is 4e-18,
    // which is lost beside 1, so w can only come back from the off-diagonal entries.
    for (const Components& c : std::vector<Components>{
             {1, 0, 0, 0}, {0, s, s, 0}, {s, 0, -s, 0}, {0.6, 0, 0.8, 1e-9}, {0.6, -0.8, 0, 1e-17}}) {
        cases.push_back(c);
    }
    for (const Components& c : cases) {
        // A quaternion and its negative give the same matrix, so the sign cannot survive the trip.
        // Taking the canonical sign first makes a comparison of single components meaningful.
        const Quaternion q = Quaternion(c[0], c[1], c[2], c[3]).askCanonical();
        const Quaternion back(q.asMatrix3());
        const Components expected = componentsOf(q);
        const Components actual = componentsOf(back);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(actual[k], expected[k], 6e-16) << "component " << k << " of " << c[0] << " " << c[1]
                                                       << " " << c[2] << " " << c[3];
        }
        EXPECT_TRUE(back == q);
    }
}

TEST(QuaternionTest, ReflectionIsNotARotation)
{
    // This local array hides the helper function of the same name. Mirroring z makes the
    // determinant -1.
    const double reflection[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_THROW(Quaternion{Matrix3(reflection)}, corvel::NotARotation);
    // Catching the base class shows that code which handles VectorMathException also handles
    // NotARotation. An exception outside that family would leave the test body and fail the test.
    try {
        Quaternion{Matrix3(reflection)};
    } catch (const VectorMathException&) {
        SUCCEED();
    }
    // A half turn about z also has negative entries on its diagonal, but its determinant is +1, so
    // it must be accepted.
    const double turn[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
    EXPECT_NO_THROW(Quaternion{Matrix3(turn)});
}

// ---------------------------------------------------------------------------
// Angles and rotation vectors

TEST(QuaternionTest, AnglesAndRotationVectorsFromZeroToAHalfTurn)
{
    struct Case {
        const char* name;
        double angle;
    };
    const Case cases[] = {{"zero", 0.0},         {"1e-300", 1e-300}, {"1e-8", 1e-8}, {"one", 1.0},
                          {"pi - 1e-8", pi - 1e-8}, {"pi", pi}};
    // (2, -3, 6) has length 7, so this is a unit axis and the rotation vector's length is the
    // angle itself.
    const Vector3 axis = Vector3(2, -3, 6) / 7.0;
    for (const Case& c : cases) {
        const Vector3 v = axis * c.angle;
        const Quaternion q = Quaternion::fromRotationVector(v);
        // The bound shrinks with the angle. For 1e-300 a result of 0 would fail, and for an angle
        // of 0 the result must be exactly 0.
        EXPECT_NEAR(q.askAngle(), c.angle, 4e-16 * c.angle) << c.name;
        const Vector3 back = q.askRotationVector();
        EXPECT_TRUE(back.isEqual(v, 1e-15 * c.angle)) << c.name;
        // The other sign of the same rotation gives the same vector.
        double m[4];
        q.asArray(m);
        EXPECT_TRUE(Quaternion(-m[0], -m[1], -m[2], -m[3]).askRotationVector().isEqual(back, 1e-15 * c.angle))
            << c.name;
    }
    // At exactly a half turn the canonical sign picks the axis.
    EXPECT_TRUE(Quaternion(0, -0.6, 0.8, 0).askRotationVector().isEqual(Vector3(0, 0.6 * pi, -0.8 * pi), 1e-15));
    EXPECT_EQ(Quaternion::fromRotationVector(Vector3(0, 0, 0)).askRotationVector().askMagnitude(), 0.0);
}

TEST(QuaternionTest, AngleBetweenRotationsKeepsSmallDifferences)
{
    const Quaternion a(pi / 3, Vector3(1, 2, 3));
    // Small angles rule out the arc cosine of the dot product: for 1e-12 the cosine of the half
    // angle is 1 - 1.25e-25, which rounds to 1 and would give an angle of 0.
    for (double d : {0.0, 1e-15, 1e-12, 1e-6, 0.5, 3.0}) {
        // The second turn is applied after a, so its angle d is the angle between a and b whatever
        // a is.
        const Quaternion b = a * Quaternion(d, Vector3(-2, 1, 0));
        EXPECT_NEAR(a.askAngle(b), d, 1e-15 + 1e-15 * d) << d;
        EXPECT_NEAR(b.askAngle(a), d, 1e-15 + 1e-15 * d) << d;
    }
}

TEST(QuaternionTest, EqualityComparesRotations)
{
    const Quaternion q(0.1, -0.2, 0.3, 0.9);
    const Quaternion negated(-0.1, 0.2, -0.3, -0.9);
    EXPECT_TRUE(q == negated);
    EXPECT_FALSE(q != negated);
    // The turns of 0.5e-10 and 2e-10 enclose the tolerance of ==. The isEqual call after them
    // accepts the larger turn because its own tolerance is 3e-10.
    EXPECT_TRUE(q == q * Quaternion(0.5e-10, Vector3(1, 0, 0)));
    EXPECT_FALSE(q == q * Quaternion(2e-10, Vector3(1, 0, 0)));
    EXPECT_TRUE(q.isEqual(q * Quaternion(2e-10, Vector3(1, 0, 0)), 3e-10));
    // A NaN angle gets through this constructor, unlike a NaN component. The resulting quaternion
    // must not equal anything, not even itself.
    const Quaternion undefined(notANumber, Vector3(1, 0, 0));
    EXPECT_FALSE(undefined == undefined);
}

TEST(QuaternionTest, ProductAppliesTheLeftOperandFirst)
{
    const Quaternion a(0.7, Vector3(1, 0, 0));
    const Quaternion b(-1.2, Vector3(0.3, 1, -0.5));
    const Vector3 v(0.25, -4, 2);
    // Vectors are rows and multiply from the left, so a's matrix acts first here. The product a *
    // b has to keep that order, and since a and b turn about different axes, swapping them would
    // give another vector.
    const Vector3 stepwise = (v * a.asMatrix3()) * b.asMatrix3();
    // v is about 4.5 long and scales the rounding error, so its bound is wider than the 1e-15 used
    // for matrix entries.
    EXPECT_TRUE((v * (a * b).asMatrix3()).isEqual(stepwise, 4e-15));
    EXPECT_LE(largestDifference(entriesOf((a * b).asMatrix3()), entriesOf(a.asMatrix3() * b.asMatrix3())), 1e-15);
    EXPECT_TRUE(a * a.inverse() == Quaternion());
    EXPECT_TRUE((v * a.asMatrix3() * a.inverse().asMatrix3()).isEqual(v, 4e-15));
}

// ---------------------------------------------------------------------------
// Interpolation

TEST(InterpolationTest, EndsTiesAndHalfTurns)
{
    const Quaternion a(0.4, Vector3(0, 0, 1));
    const Quaternion b(1.4, Vector3(0, 1, 1));
    double bc[4];
    b.asArray(bc);
    const Quaternion negatedB(-bc[0], -bc[1], -bc[2], -bc[3]);
    const Quaternion identity;
    const Quaternion halfTurn(1, 0, 0, 0);
    // Both functions have the same signature and must keep the same rules at the ends, for equal
    // rotations and at half turns. They differ only in the speed between the ends.
    for (auto interpolate : {corvel::slerp, corvel::nlerp}) {
        // The ends must be returned bit for bit. The dot product of a and b is positive, about
        // 0.84, so b is not flipped on the way and keeps its sign at t = 1.
        EXPECT_EQ(componentsOf(interpolate(a, b, 0.0)), componentsOf(a));
        EXPECT_EQ(componentsOf(interpolate(a, b, 1.0)), componentsOf(b));
        // The short way flips b's sign, and t = 1 gives that sign.
        const Quaternion far(0.1, 0.2, 0.3, -0.9);
        double f[4];
        far.asArray(f);
        EXPECT_EQ(componentsOf(interpolate(identity, far, 1.0)), (Components{-f[0], -f[1], -f[2], -f[3]}));
        // Equal and opposite quaternions are one rotation.
        for (double t : {0.0, 0.3, 0.5, 1.0, 1.5}) {
            EXPECT_TRUE(interpolate(a, a, t) == a) << t;
            // Without flipping one sign, the plain mix at t = 0.5 would be 0.5b - 0.5b, a zero
            // quaternion with no direction. The textbook slerp weights also divide by the sine of
            // an angle that is 0 here.
            EXPECT_TRUE(interpolate(b, negatedB, t) == b) << t;
        }
        // Exactly a half turn apart (a · b = 0): b as given, and halfway is
        // a quarter turn from both.
        const Quaternion middle = interpolate(identity, halfTurn, 0.5);
        EXPECT_NEAR(middle.askAngle(identity), pi / 2, 1e-15);
        EXPECT_NEAR(middle.askAngle(halfTurn), pi / 2, 1e-15);
        EXPECT_TRUE(middle == Quaternion(pi / 2, Vector3(1, 0, 0)));
    }
}

TEST(InterpolationTest, SlerpTurnsAtConstantSpeedTheShortWay)
{
    const Quaternion a(0.3, Vector3(1, 2, 3));
    for (double angle : {1e-12, 1e-5, 0.5, 2.0, 3.1, pi}) {
        const Quaternion b = a * Quaternion(angle, Vector3(-1, 0, 2));
        for (double t : {0.25, 0.5, 0.9, 2.0}) {
            const Quaternion q = corvel::slerp(a, b, t);
            // At t the turn from a is t times the angle, while askAngle reports the shorter way
            // round. For an angle of 2.0 and t = 2.0 the turn is 4.0, and the expected value is 2π
            // - 4.0, about 2.28. Values of t above 1 check that the motion carries on past b.
            const double expected = std::fmod(t * angle, 2 * pi);
            EXPECT_NEAR(a.askAngle(q), std::min(expected, 2 * pi - expected), 1e-14) << angle << " " << t;
        }
    }
    // Longer than a half turn the other way round is shorter.
    const Quaternion b = a * Quaternion(4.0, Vector3(0, 1, 0));
    // A turn of 4.0 is the same as one of about 2.28 the other way, so halfway lies about 1.14
    // from a.
    EXPECT_NEAR(a.askAngle(corvel::slerp(a, b, 0.5)), (2 * pi - 4.0) / 2, 1e-14);
}

// ---------------------------------------------------------------------------
// Euler sequences

namespace {

// The axes are numbered 0 to 2 for x to z, in the order in which the sequence name lists them. The
// flag tells whether they move with the body, which decides the order of multiplication in
// composedTurns.
struct Sequence {
    const char* name;
    EulerSequence sequence;
    int axes[3];
    bool intrinsic;
};

const Sequence sequences[] = {
    {"ExtrinsicXYZ", EulerSequence::ExtrinsicXYZ, {0, 1, 2}, false},
    {"ExtrinsicXZY", EulerSequence::ExtrinsicXZY, {0, 2, 1}, false},
    {"ExtrinsicYXZ", EulerSequence::ExtrinsicYXZ, {1, 0, 2}, false},
    {"ExtrinsicYZX", EulerSequence::ExtrinsicYZX, {1, 2, 0}, false},
    {"ExtrinsicZXY", EulerSequence::ExtrinsicZXY, {2, 0, 1}, false},
    {"ExtrinsicZYX", EulerSequence::ExtrinsicZYX, {2, 1, 0}, false},
    {"ExtrinsicXYX", EulerSequence::ExtrinsicXYX, {0, 1, 0}, false},
    {"ExtrinsicXZX", EulerSequence::ExtrinsicXZX, {0, 2, 0}, false},
    {"ExtrinsicYXY", EulerSequence::ExtrinsicYXY, {1, 0, 1}, false},
    {"ExtrinsicYZY", EulerSequence::ExtrinsicYZY, {1, 2, 1}, false},
    {"ExtrinsicZXZ", EulerSequence::ExtrinsicZXZ, {2, 0, 2}, false},
    {"ExtrinsicZYZ", EulerSequence::ExtrinsicZYZ, {2, 1, 2}, false},
    {"IntrinsicXYZ", EulerSequence::IntrinsicXYZ, {0, 1, 2}, true},
    {"IntrinsicXZY", EulerSequence::IntrinsicXZY, {0, 2, 1}, true},
    {"IntrinsicYXZ", EulerSequence::IntrinsicYXZ, {1, 0, 2}, true},
    {"IntrinsicYZX", EulerSequence::IntrinsicYZX, {1, 2, 0}, true},
    {"IntrinsicZXY", EulerSequence::IntrinsicZXY, {2, 0, 1}, true},
    {"IntrinsicZYX", EulerSequence::IntrinsicZYX, {2, 1, 0}, true},
    {"IntrinsicXYX", EulerSequence::IntrinsicXYX, {0, 1, 0}, true},
    {"IntrinsicXZX", EulerSequence::IntrinsicXZX, {0, 2, 0}, true},
    {"IntrinsicYXY", EulerSequence::IntrinsicYXY, {1, 0, 1}, true},
    {"IntrinsicYZY", EulerSequence::IntrinsicYZY, {1, 2, 1}, true},
    {"IntrinsicZXZ", EulerSequence::IntrinsicZXZ, {2, 0, 2}, true},
    {"IntrinsicZYZ", EulerSequence::IntrinsicZYZ, {2, 1, 2}, true},
};

// Sequences that repeat the first axis have a middle angle from 0 to π and lock at its two ends.
// The others have one from -π/2 to π/2. The tests choose their angles by this answer.
bool isRepeated(const Sequence& s)
{
    return s.axes[0] == s.axes[2];
}

Vector3 unitAxis(int axis)
{
    return Vector3(axis == 0 ? 1 : 0, axis == 1 ? 1 : 0, axis == 2 ? 1 : 0);
}

// The sequence as three elementary turns, composed by Matrix3's product
// (the left operand turns first).
Matrix3 composedTurns(const Sequence& s, double a1, double a2, double a3)
{
    // Each turn comes from Matrix3's axis-angle constructor, so the reference does not use
    // eulerMatrix, the function under test.
    const Matrix3 first(a1, unitAxis(s.axes[0]));
    const Matrix3 second(a2, unitAxis(s.axes[1]));
    const Matrix3 third(a3, unitAxis(s.axes[2]));
    // Intrinsic turns about the moving axes: the last one acts first on a
    // vector given in the moving frame.
    return s.intrinsic ? third * second * first : first * second * third;
}

}  // namespace

TEST(EulerTest, EverySequenceComposesItsThreeTurns)
{
    // Composing turns needs no angle ranges, so the same rows serve all sequences, even where a
    // middle angle of -0.4 could never be read back.
    const double angles[][3] = {{0.3, -0.4, 2.5}, {-3.0, 1.2, -0.1}, {pi, 0.5, -pi / 2}, {1e-8, 2e-8, -1e-8}};
    for (const Sequence& s : sequences) {
        for (const auto& a : angles) {
            const Matrix3 m = corvel::eulerMatrix(s.sequence, a[0], a[1], a[2]);
            EXPECT_LE(largestDifference(entriesOf(m), entriesOf(composedTurns(s, a[0], a[1], a[2]))), 2e-15)
                << s.name;
        }
    }
}

TEST(EulerTest, ExtrinsicXYZIsRollPitchYawBitForBit)
{
    const double angles[][3] = {{0.3, -0.4, 2.5}, {pi, pi / 2, -pi}, {1e-6, pi / 2 - 1e-7, 3.0}, {0, -pi / 2, 0.2}};
    for (const auto& a : angles) {
        const Matrix3 m(a[0], a[1], a[2]);
        EXPECT_TRUE(sameEntries(entriesOf(corvel::eulerMatrix(EulerSequence::ExtrinsicXYZ, a[0], a[1], a[2])),
                                entriesOf(m)));
        // Turning about fixed x, y, z equals turning about moving z, y, x with the angles in
        // reverse order. Both forms multiply the same three matrices in the same order, so even
        // the bits must agree.
        EXPECT_TRUE(sameEntries(entriesOf(corvel::eulerMatrix(EulerSequence::IntrinsicZYX, a[2], a[1], a[0])),
                                entriesOf(m)));
        double expected[3];
        m.askRollPitchYaw(&expected[0], &expected[1], &expected[2]);
        double actual[3];
        corvel::askEulerAngles(m, EulerSequence::ExtrinsicXYZ, &actual[0], &actual[1], &actual[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(sameDouble(actual[k], expected[k])) << k;
        }
    }
    double r = 0, p = 0, y = 0;
    // With the pitch at a quarter turn the function reports the lock, and at 1.0 it does not. Only
    // the return value matters here.
    EXPECT_TRUE(corvel::askEulerAngles(Matrix3(0.2, pi / 2, 0.5), EulerSequence::ExtrinsicXYZ, &r, &p, &y));
    EXPECT_FALSE(corvel::askEulerAngles(Matrix3(0.2, 1.0, 0.5), EulerSequence::ExtrinsicXYZ, &r, &p, &y));
}

TEST(EulerTest, AnglesComeBackInTheirRangesWithoutFolding)
{
    // Yaw beyond a quarter turn, and first and third angles of a half turn.
    const double angles[][3] = {{2.5, 0.4, -2.9}, {-3.0, -1.2, 3.0}, {pi, 0.9, pi}, {-0.1, 1.5, 2.0}};
    for (const Sequence& s : sequences) {
        for (const auto& given : angles) {
            double a[3] = {given[0], given[1], given[2]};
            // The shift of 1.6 turns the middle angles 0.4, -1.2, 0.9 and 1.5 into 2.0, 0.4, 2.5
            // and 3.1. All lie strictly between 0 and π, as a repeated axis requires, and none is
            // near enough to an end to lock.
            if (isRepeated(s)) {
                a[1] = a[1] + 1.6;  // into (0, π)
            }
            const Matrix3 m = corvel::eulerMatrix(s.sequence, a[0], a[1], a[2]);
            double b[3];
            EXPECT_FALSE(corvel::askEulerAngles(m, s.sequence, &b[0], &b[1], &b[2])) << s.name;
            for (int k = 0; k < 3; ++k) {
                const double expected = a[k] == -pi ? pi : a[k];
                EXPECT_NEAR(b[k], expected, 1e-14) << s.name << " angle " << k;
            }
            // The first and third angles lie in (-π, π], so a half turn comes back as +π and never
            // as -π.
            EXPECT_GT(b[0], -pi);
            EXPECT_GT(b[2], -pi);
        }
    }
}

TEST(EulerTest, GimbalLockSetsTheThirdAngleToZero)
{
    for (const Sequence& s : sequences) {
        // The locks of the middle angle, and points just inside (a sine of
        // 1e-11 from the lock) and just outside (1e-8) of it.
        const double locks[2] = {isRepeated(s) ? 0.0 : pi / 2, isRepeated(s) ? pi : -pi / 2};
        for (double lock : locks) {
            for (double offset : {0.0, 1e-11, 1e-8}) {
                // The offset moves into the range of the middle angle from either end: down from
                // π/2 or π, and up from -π/2 or 0.
                const double middle = lock + (lock > 0 ? -offset : offset);
                const Matrix3 m = corvel::eulerMatrix(s.sequence, 0.7, middle, -0.4);
                double a[3];
                const bool locked = corvel::askEulerAngles(m, s.sequence, &a[0], &a[1], &a[2]);
                // The offsets 1e-11 and 1e-8 lie on either side of the switch to locked. The 1e-9
                // here merely separates them and is not the library's own limit.
                EXPECT_EQ(locked, offset < 1e-9) << s.name << " at " << middle;
                if (locked) {
                    // At the lock the first and third turns share one axis, so only their
                    // combination can be recovered. For a repeated axis with the middle angle at
                    // 0, the turns 0.7 and -0.4 come back as 0.3 and 0.
                    EXPECT_EQ(a[2], 0.0) << s.name;
                }
                // Inside the lock the angles stand for the lock itself, off
                // by the distance from it; askRollPitchYaw also snaps a pitch
                // within about 1.4e-5 of a quarter turn onto it.
                double bound = 3e-15;
                if (s.sequence == EulerSequence::ExtrinsicXYZ) {
                    bound = 1e-7;
                } else if (locked && offset > 0) {
                    bound = offset;
                }
                // The test compares matrices because the recovered angles differ from the given
                // ones at a lock, although they describe the same rotation.
                const Matrix3 again = corvel::eulerMatrix(s.sequence, a[0], a[1], a[2]);
                EXPECT_LE(largestDifference(entriesOf(again), entriesOf(m)), bound) << s.name << " at " << middle;
            }
        }
    }
}

TEST(EulerTest, UnknownSequenceIsRefused)
{
    double a = 0, b = 0, c = 0;
    // The valid values run from 0 to 23, so 24 and -1 are the nearest ones outside at either end.
    EXPECT_THROW(corvel::eulerMatrix(static_cast<EulerSequence>(24), 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(corvel::askEulerAngles(Matrix3(), static_cast<EulerSequence>(-1), &a, &b, &c),
                 std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Bulk conversions

TEST(RotationsBatchTest, BulkGivesThePerElementBits)
{
    const std::vector<Components> samples = sampleQuaternions();
    for (QuaternionOrder order : {QuaternionOrder::XYZW, QuaternionOrder::WXYZ}) {
        std::vector<double> q;
        for (const Components& c : samples) {
            // The numbers are stored unchanged for both orders. Under WXYZ the first number
            // becomes the scalar, so the second pass converts different rotations. Reading in the
            // wrong order would therefore show up.
            q.insert(q.end(), c.begin(), c.end());
        }
        const std::size_t n = samples.size();
        std::vector<double> m(9 * n);
        corvel::quaternionsToMatrices(q.data(), n, m.data(), order);
        std::vector<double> back(4 * n);
        corvel::matricesToQuaternions(m.data(), n, back.data(), order);
        for (std::size_t i = 0; i < n; ++i) {
            Entries expected = entriesOf(Quaternion(q.data() + 4 * i, order).asMatrix3());
            Entries actual{};
            std::copy(m.begin() + 9 * i, m.begin() + 9 * i + 9, actual.begin());
            EXPECT_TRUE(sameEntries(actual, expected)) << i;
            double expectedBack[4];
            // The reference starts from the bulk matrix itself, so this check covers only the way
            // back and does not depend on the check before it.
            Quaternion(Matrix3(m.data() + 9 * i)).asArray(expectedBack, order);
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(sameDouble(back[4 * i + k], expectedBack[k])) << i;
            }
        }
    }
}

// Nine raw doubles on both sides of the orthonormality test (kept as given,
// or rebuilt first), NaN and infinite entries, each in every position of a
// group of four and in the tail, read as Matrix3's array constructor reads
// them.
TEST(RotationsBatchTest, BulkReadsRawMatricesAsTheArrayConstructor)
{
    const Entries turn = entriesOf(Quaternion(0.1, -0.7, 0.3, 0.6).asMatrix3());
    // Scaling by 1 + e changes each squared row length by about 2e, so the factors used below give
    // deviations of about 8e-15 and 2e-14.
    const auto scaled = [&](double factor) {
        Entries e = turn;
        for (double& entry : e) {
            entry *= factor;
        }
        return e;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Entries entries;
    } cases[] = {
        {"rotation", turn},
        {"just inside the test", scaled(1 + 4e-15)},
        {"just outside the test", scaled(1 + 1e-14)},
        {"far from orthonormal", {1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"shear inside the test", {1, 4e-15, 0, 0, 1, 0, 0, 0, 1}},
        {"shear outside the test", {1, 2e-14, 0, 0, 1, 0, 0, 0, 1}},
        {"cyclic permutation", {0, 1, 0, 0, 0, 1, 1, 0, 0}},
        {"half turn about x", {1, 0, 0, 0, -1, 0, 0, 0, -1}},
        {"half turn about y, signed zeros", {-1, -0.0, 0, 0.0, 1, -0.0, 0, 0, -1}},
        // Ties for the largest of trace, m00, m11, m22 go to the first.
        {"tie of trace and m00", {1, 0, 0, 0, 0, -1, 0, 1, 0}},
        {"tie of m00 and m11", {0, 1, 0, 1, 0, 0, 0, 0, -1}},
        {"tie of m11 and m22", {-1, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"tie of all three", {-1.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3, -1.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3, -1.0 / 3}},
        {"one NaN entry", {nan, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"all NaN", {nan, nan, nan, nan, nan, nan, nan, nan, nan}},
        {"an infinite entry", {1, 0, 0, 0, inf, 0, 0, 0, 1}},
        {"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    std::vector<double> m;
    for (std::size_t shift = 0; shift < 4; ++shift) {
        for (std::size_t k = 0; k < shift; ++k) {
            m.insert(m.end(), turn.begin(), turn.end());
        }
        for (const auto& c : cases) {
            m.insert(m.end(), c.entries.begin(), c.entries.end());
        }
    }
    const std::size_t n = m.size() / 9;
    std::vector<double> back(4 * n);
    // No exception is expected here, not even for the NaN, infinite and zero matrices. One would
    // end the test.
    corvel::matricesToQuaternions(m.data(), n, back.data());
    for (std::size_t i = 0; i < n; ++i) {
        double expected[4];
        Quaternion(Matrix3(m.data() + 9 * i)).asArray(expected);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(sameDouble(back[4 * i + k], expected[k])) << "matrix " << i << ", component " << k;
        }
    }
    // A reflection inside a group of four stops the loop at its index.
    const Entries reflection = {1, 0, 0, 0, 1, 0, 0, 0, -1};
    // The reflection becomes matrix 6, the third of the group formed by matrices 4 to 7, so a
    // valid matrix precedes it within its own group.
    m.insert(m.begin() + 9 * 6, reflection.begin(), reflection.end());
    // Components of a unit quaternion lie between -1 and 1, so -7 marks a place that has not been
    // written.
    std::fill(back.begin(), back.end(), -7.0);
    EXPECT_THROW(corvel::matricesToQuaternions(m.data(), n + 1, back.data()), corvel::NotARotation);
    // Matrix 5 shares the group with the reflection and must still be converted, while the place
    // of the reflection itself stays untouched.
    EXPECT_NE(back[4 * 5], -7.0);
    EXPECT_EQ(back[4 * 6], -7.0);
}

TEST(RotationsBatchTest, BulkRefusesBadRangesAndStopsAtABadElement)
{
    // The first quaternion is the identity and the second is zero, so a conversion of both has to
    // fail at the second.
    double q[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    double m[18];
    std::fill(m, m + 18, -7.0);
    EXPECT_NO_THROW(corvel::quaternionsToMatrices(nullptr, 0, nullptr));
    EXPECT_THROW(corvel::quaternionsToMatrices(nullptr, 1, m), std::invalid_argument);
    EXPECT_THROW(corvel::matricesToQuaternions(m, 1, nullptr), std::invalid_argument);
    // Two matrices take up all 18 doubles of m, so output that starts at m + 9 would overwrite the
    // second before it is read. The next call overlaps from the very start.
    EXPECT_THROW(corvel::matricesToQuaternions(m, 2, m + 9), std::invalid_argument);
    EXPECT_THROW(corvel::quaternionsToMatrices(m, 1, m), std::invalid_argument);
    // Bad ranges are found before any work is done, so the marks are still in place.
    EXPECT_EQ(m[0], -7.0);
    EXPECT_THROW(corvel::quaternionsToMatrices(q, 2, m), VectorMathZeroVector);
    // Results from before the bad element remain: the identity's first entry is 1, and the second
    // matrix still has its mark.
    EXPECT_EQ(m[0], 1.0);
    EXPECT_EQ(m[9], -7.0);
    const double reflections[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_THROW(corvel::matricesToQuaternions(reflections, 1, q), corvel::NotARotation);
}

// ---------------------------------------------------------------------------
// From C: the same bits, and the statuses in place of the exceptions

TEST(RotationsCTest, QuaternionsFromCGiveTheBitsOfCpp)
{
    // This quaternion has length 5. The C functions take plain components and must normalise them
    // just as the C++ constructor does.
    const corvel_quaternion raw{1, 2, 2, 4};
    corvel_matrix3 m;
    ASSERT_EQ(corvel_quaternion_as_matrix3(&raw, &m), CORVEL_OK);
    const Entries expected = entriesOf(Quaternion(1, 2, 2, 4).asMatrix3());
    EXPECT_TRUE(sameEntries(Entries{m.rows[0], m.rows[1], m.rows[2], m.rows[3], m.rows[4], m.rows[5], m.rows[6],
                                    m.rows[7], m.rows[8]},
                            expected));

    const corvel_quaternion b{0.5, 0.5, -0.5, 0.5};
    corvel_quaternion product{};
    ASSERT_EQ(corvel_quaternion_mul(&raw, &b, &product), CORVEL_OK);
    EXPECT_EQ((Components{product.x, product.y, product.z, product.w}),
              componentsOf(Quaternion(1, 2, 2, 4) * Quaternion(0.5, 0.5, -0.5, 0.5)));

    // A quaternion without a direction, as input or to construct.
    const corvel_quaternion zero{0, 0, 0, 0};
    // The sevens show whether a failing call writes to its output. They are checked once, after
    // both calls that were given this object and had to fail.
    corvel_quaternion untouched{7, 7, 7, 7};
    EXPECT_EQ(corvel_quaternion_as_matrix3(&zero, &m), CORVEL_ZERO_VECTOR);
    EXPECT_EQ(corvel_slerp(&raw, &zero, 0.5, &untouched), CORVEL_ZERO_VECTOR);
    EXPECT_EQ(corvel_quaternion_from_components(0, 0, 0, 0, CORVEL_DEFAULT_TOLERANCE, &untouched),
              CORVEL_ZERO_VECTOR);
    EXPECT_EQ(untouched.x, 7.0);

    const corvel_matrix3 reflection{{1, 0, 0, 0, 1, 0, 0, 0, -1}};
    EXPECT_EQ(corvel_quaternion_from_matrix3(&reflection, &untouched), CORVEL_NOT_A_ROTATION);
    // The new status needs a text of its own and must not fall through to the one for unknown
    // codes.
    EXPECT_STRNE(corvel_status_message(CORVEL_NOT_A_ROTATION), "unknown status");
}

TEST(RotationsCTest, EulerAndBulkFromC)
{
    corvel_matrix3 m;
    EXPECT_EQ(corvel_euler_matrix(24, 0, 0, 0, &m), CORVEL_INVALID_ARGUMENT);
    // The first and third axes are the same, so a middle angle of 1e-12 is within the lock at 0.
    // The flag below must therefore be 1.
    ASSERT_EQ(corvel_euler_matrix(CORVEL_INTRINSIC_ZXZ, 0.3, 1e-12, -0.2, &m), CORVEL_OK);
    const Matrix3 expected = corvel::eulerMatrix(EulerSequence::IntrinsicZXZ, 0.3, 1e-12, -0.2);
    EXPECT_TRUE(sameEntries(Entries{m.rows[0], m.rows[1], m.rows[2], m.rows[3], m.rows[4], m.rows[5], m.rows[6],
                                    m.rows[7], m.rows[8]},
                            entriesOf(expected)));
    double a[3];
    // Starting at -1, which is neither answer, makes the checks below fail if the flag is never
    // written.
    int locked = -1;
    ASSERT_EQ(corvel_ask_euler_angles(&m, CORVEL_INTRINSIC_ZXZ, &a[0], &a[1], &a[2], &locked), CORVEL_OK);
    double b[3];
    EXPECT_EQ(locked, corvel::askEulerAngles(expected, EulerSequence::IntrinsicZXZ, &b[0], &b[1], &b[2]) ? 1 : 0);
    EXPECT_EQ(locked, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(sameDouble(a[k], b[k]));
    }

    const double q[8] = {0.1, 0.2, 0.3, 0.9, 0, 0, 0, 0};
    double matrices[18];
    std::fill(matrices, matrices + 18, -7.0);
    // The order 2 is not a valid one. It is reported ahead of the zero quaternion in the data and
    // before anything is written.
    EXPECT_EQ(corvel_quaternions_to_matrices(q, 2, matrices, 2), CORVEL_INVALID_ARGUMENT);
    EXPECT_EQ(matrices[0], -7.0);
    // The first quaternion is converted and its matrix kept, although the call as a whole reports
    // the zero one after it.
    EXPECT_EQ(corvel_quaternions_to_matrices(q, 2, matrices, CORVEL_QUATERNION_XYZW), CORVEL_ZERO_VECTOR);
    EXPECT_TRUE(sameEntries(Entries{matrices[0], matrices[1], matrices[2], matrices[3], matrices[4], matrices[5],
                                    matrices[6], matrices[7], matrices[8]},
                            entriesOf(Quaternion(0.1, 0.2, 0.3, 0.9).asMatrix3())));
    EXPECT_EQ(matrices[9], -7.0);
    double back[4];
    EXPECT_EQ(corvel_matrices_to_quaternions(reflection(), 1, back, CORVEL_QUATERNION_WXYZ), CORVEL_NOT_A_ROTATION);
    // The input is the one matrix that the failed call above left behind, so the count has to be
    // 1: the second half of the array still holds marks.
    ASSERT_EQ(corvel_matrices_to_quaternions(matrices, 1, back, CORVEL_QUATERNION_WXYZ), CORVEL_OK);
    double expectedBack[4];
    Quaternion(Matrix3(matrices)).asArray(expectedBack, QuaternionOrder::WXYZ);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(sameDouble(back[k], expectedBack[k]));
    }
}
