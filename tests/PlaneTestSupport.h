#ifndef CORVEL_TESTS_PLANETESTSUPPORT_H
#define CORVEL_TESTS_PLANETESTSUPPORT_H

// Shared by the suites of the plane types, Vector2 and Point2, which read and
// reject indices alike.

#include <corvel/VectorMath.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

/// Passes when both components of a Vector2 or Point2 have the expected bits
/// (so the sign of a zero counts; NaN equals NaN).
template <typename Plane>
::testing::AssertionResult samePair(const Plane& actual, double x, double y)
{
    const ::testing::AssertionResult xs = sameDouble(actual[VectorMathCoordX], x);
    if (!xs) {
        return ::testing::AssertionFailure() << "x: " << xs.message();
    }
    const ::testing::AssertionResult ys = sameDouble(actual[VectorMathCoordY], y);
    if (!ys) {
        return ::testing::AssertionFailure() << "y: " << ys.message();
    }
    return ::testing::AssertionSuccess();
}

/// Every index that names neither x nor y, enumerators and converted values.
inline const VectorMathCoordType outsideThePlane[] = {VectorMathCoordZ, VectorMathCoordW,
                                                      static_cast<VectorMathCoordType>(-1),
                                                      static_cast<VectorMathCoordType>(7)};

/// Both forms of operator[] on (1, 2) throw VectorMathBadIndex carrying each
/// index of outsideThePlane and leave the object as it was.
template <typename Plane>
void expectIndicesOutsideThePlaneThrow()
{
    for (const VectorMathCoordType index : outsideThePlane) {
        SCOPED_TRACE(static_cast<int>(index));
        Plane object(1.0, 2.0);
        const Plane& constant = object;
        try {
            object[index] = 9.0;
            ADD_FAILURE() << "writable operator[] did not throw";
        } catch (const VectorMathBadIndex& e) {
            EXPECT_EQ(e.askIndex(), index);
        }
        try {
            (void)constant[index];
            ADD_FAILURE() << "const operator[] did not throw";
        } catch (const VectorMathBadIndex& e) {
            EXPECT_EQ(e.askIndex(), index);
        }
        EXPECT_TRUE(samePair(object, 1.0, 2.0));
    }
}

#endif
