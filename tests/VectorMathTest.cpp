#include <corvel/corvel.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <type_traits>

// The index type must hold every 32-bit value a caller converts into it, and
// the exceptions must stay outside the standard hierarchy.
static_assert(std::is_same<std::underlying_type<VectorMathCoordType>::type, std::int32_t>::value,
              "the index is a 32-bit signed integer");
static_assert(VectorMathCoordX == 0 && VectorMathCoordY == 1 && VectorMathCoordZ == 2 && VectorMathCoordW == 3,
              "the indices name x, y, z and w in that order");
static_assert(!std::is_base_of<std::exception, VectorMathException>::value,
              "a std::exception handler must not catch the library's exceptions");
static_assert(!std::is_default_constructible<VectorMathException>::value,
              "only the three subclasses are ever created");

TEST(VectorMathTest, DefaultToleranceIsOneTenBillionth)
{
    EXPECT_EQ(VectorMathDefaultTolerance, 1e-10);
}

// Each exception is thrown inside the shared library and caught here, so the
// handlers below only match if the type information crossed the boundary.
TEST(VectorMathTest, LibraryExceptionsAreCaughtByTypeAndByTheBaseOnly)
{
    struct Case {
        const char* name;
        void (*throwFromLibrary)();
        bool isBadIndex;
        bool isZeroVector;
        bool isNonOrthogonal;
    };
    const Case cases[] = {
        {"bad index", [] { static_cast<void>(Vector3()[VectorMathCoordW]); }, true, false, false},
        {"zero vector", [] { static_cast<void>(Vector3().askUnit(1e-10)); }, false, true, false},
        {"non-orthogonal",
         [] { static_cast<void>(Matrix3(Matrix3::TwoVectorXY, Vector3(1.0, 0.0, 0.0), Vector3(1e-9, 1.0, 0.0))); },
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool caughtByType = false;
        try {
            c.throwFromLibrary();
        } catch (const VectorMathBadIndex&) {
            caughtByType = c.isBadIndex;
        } catch (const VectorMathZeroVector&) {
            caughtByType = c.isZeroVector;
        } catch (const VectorMathNonOrthogonal&) {
            caughtByType = c.isNonOrthogonal;
        }
        EXPECT_TRUE(caughtByType);

        bool caughtByBase = false;
        try {
            c.throwFromLibrary();
        } catch (const std::exception&) {
            ADD_FAILURE() << "a std::exception handler caught it";
        } catch (const VectorMathException&) {
            caughtByBase = true;
        }
        EXPECT_TRUE(caughtByBase);
    }
}

TEST(VectorMathTest, BadIndexHandsBackTheIndexThroughCopiesAndAssignment)
{
    struct Case {
        const char* name;
        std::int32_t index;
    };
    const Case cases[] = {
        {"w, named but not a component of Vector3", VectorMathCoordW},
        {"converted from -1", -1},
        {"converted from 7", 7},
        {"the smallest 32-bit value", INT32_MIN},
        {"the largest 32-bit value", INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VectorMathCoordType index = static_cast<VectorMathCoordType>(c.index);
        try {
            static_cast<void>(Vector3()[index]);
            ADD_FAILURE() << "no exception";
        } catch (const VectorMathBadIndex& caught) {
            EXPECT_EQ(caught.askIndex(), index);
            const VectorMathBadIndex copy(caught);
            EXPECT_EQ(copy.askIndex(), index);
            VectorMathBadIndex assigned(VectorMathCoordX);
            EXPECT_EQ(&(assigned = caught), &assigned);
            EXPECT_EQ(assigned.askIndex(), index);
        }
    }
}

TEST(VectorMathTest, AssignmentsWithoutDataReturnTheObject)
{
    VectorMathZeroVector zero;
    EXPECT_EQ(&(zero = VectorMathZeroVector()), &zero);
    VectorMathNonOrthogonal nonOrthogonal;
    EXPECT_EQ(&(nonOrthogonal = VectorMathNonOrthogonal()), &nonOrthogonal);
    VectorMathException& base = zero;
    EXPECT_EQ(&(base = VectorMathNonOrthogonal()), &base);
}
