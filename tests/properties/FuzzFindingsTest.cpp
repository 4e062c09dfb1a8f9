// Inputs with which the fuzz targets in fuzz/ found a fault, kept as cases so
// that the fault cannot come back unnoticed.

#include <cmath>

#include <gtest/gtest.h>

#include <corvel/corvel.h>

namespace {

constexpr double pi = 3.141592653589793;

// The repair of a matrix just off the orthonormality test reads its roll,
// pitch and yaw and may snap each of them onto a multiple of 90° when it
// lies within about 1.42e-5 of one; rows move by the sum of those losses at
// most, 4.3e-5, and by far less otherwise. A frame or rotation that comes
// back further away was turned by the repair.
constexpr double repairTolerance = 5e-5;

double distance(const Vector3& a, const Vector3& b)
{
    return (a - b).askMagnitude();
}

::testing::AssertionResult rowsNear(const Matrix3& m, const Vector3& r0, const Vector3& r1, const Vector3& r2)
{
    const Vector3 expected[3] = {r0, r1, r2};
    const VectorMathCoordType index[3] = {VectorMathCoordX, VectorMathCoordY, VectorMathCoordZ};
    for (int i = 0; i < 3; ++i) {
        const double d = distance(m[index[i]], expected[i]);
        if (!(d <= repairTolerance)) {
            return ::testing::AssertionFailure() << "row " << i << " is " << d << " away from where it belongs";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Found by vector_frame. Two directions perpendicular to within 1e-10 but
// not to within 1e-14, making a frame whose row 2 lies within 1e-10 of
// (±1, 0, 0), a pitch just short of ±90°: the frame fails the orthonormality
// test by a hair, and the snapping before the rebuild set m[2][0] to ±1 and
// cleared the rest of row 2, yet left the small entries above it in the
// first column. The extraction then took the general branch, read a roll
// from the cleared entries, (0, 0), and rebuilt the frame turned by up to a
// half turn: x axis (0, 0, 1) instead of about (0, 0.71, 0.71) for the
// first case below.
TEST(FuzzFindingsTest, TwoVectorFrameJustOffTheTestKeepsItsDirections)
{
    struct Case {
        const char* name;
        Vector3 first;
        Vector3 second;
    };
    const Case cases[] = {
        {"round numbers", Vector3(1e-5, 1, 1), Vector3(0, -1, 1 + 1e-11)},
        {"as the fuzzer found it", Vector3(9.9999999999999991e-06, 0.70710678115119208, 0.70710678115119208),
         Vector3(3.3717478812086977e-17, -0.70710678118416337, 0.70710678118893178)},
        // The first vector within 2e-10 of the x axis: as the z axis of a
        // ZX frame it puts 1 - 2e-20 into m[2][0].
        {"first vector next to an axis", Vector3(1, 1.867231896327354e-10, 7.1655149524493577e-11),
         Vector3(2.1455191522836686e-10, -0.93343657693072157, -0.35874246591093323)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 u1 = c.first.askUnit(1e-10);
        const Vector3 u2 = c.second.askUnit(1e-10);
        const Vector3 u3 = u1.cross(u2).askUnit(1e-10);
        EXPECT_TRUE(rowsNear(Matrix3(Matrix3::TwoVectorXY, c.first, c.second), u1, u2, u3));
        EXPECT_TRUE(rowsNear(Matrix3(Matrix3::TwoVectorYZ, c.first, c.second), u3, u1, u2));
        EXPECT_TRUE(rowsNear(Matrix3(Matrix3::TwoVectorZX, c.first, c.second), u2, u3, u1));
    }
}

// The same fault through the array constructor: a rotation just short of
// 90° of pitch, written out and read back with 1e-13 added to one entry,
// came back turned by a half turn about the x axis.
TEST(FuzzFindingsTest, NearRotationFromNineEntriesStaysNearIt)
{
    const Matrix3 rotations[] = {
        Matrix3(0.5, pi / 2 - 1e-5, 0.0),
        Matrix3(pi / 6, pi / 2 - 1e-5, pi / 3),
        Matrix3(-2.0, -(pi / 2 - 1e-5), 0.25),
    };
    for (const Matrix3& r : rotations) {
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            double e[9];
            r.asArray(e);
            e[k] += 1e-13;
            EXPECT_TRUE(rowsNear(Matrix3(e), r[VectorMathCoordX], r[VectorMathCoordY], r[VectorMathCoordZ]));
        }
    }
}

// Found by matrix_array once the snapping before the rebuild kept its
// column: a rotation near 90° of pitch whose m[0][1] and m[1][2] lie just
// outside 1e-10 of ±1, with 4.46e-14 added to m[0][0]. The rebuild brought
// m[0][1] inside, the snapping after it cleared m[0][0] but left m[1][0],
// and the second rebuild then read the first column as half its length:
// the roll pair came out (-1, 1), was put on the axis (-1, 0), and the
// rotation was turned by 1.41 in row 0.
TEST(FuzzFindingsTest, SnappingAfterTheRebuildKeepsTheRotation)
{
    const double rotation[9] = {-1.4142135623792185e-05, -0.99999999989999999,    -9.9999847461772129e-11,
                                -1.4142135623730951e-05, 1.0000011357601679e-10,  0.99999999989999999,
                                -0.99999999979999998,    1.4142135623792185e-05,  -1.4142135623730951e-05};
    double moved[9];
    for (int k = 0; k < 9; ++k) {
        moved[k] = rotation[k];
    }
    moved[0] = -1.4142135579147469e-05;
    EXPECT_TRUE(rowsNear(Matrix3(moved), Vector3(rotation), Vector3(rotation + 3), Vector3(rotation + 6)));
}
