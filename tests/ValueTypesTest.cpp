// What the five vector and point types share: their default value, the
// array round trip, operator[] and its refusal of a bad index, and the
// equality operators.

#include <corvel/Point2.h>
#include <corvel/Point3.h>
#include <corvel/Point4.h>
#include <corvel/Vector2.h>
#include <corvel/Vector3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "TestSupport.h"

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// What differs between the types: the default value and which indices
/// name no component.
template <typename Value>
struct Shape;

template <>
struct Shape<Vector2> {
    static constexpr std::array<double, 2> origin = {0.0, 0.0};
    static constexpr std::initializer_list<std::int32_t> badIndices = {VectorMathCoordZ, VectorMathCoordW, -1, 7};
};
template <>
struct Shape<Point2> : Shape<Vector2> {};

template <>
struct Shape<Vector3> {
    static constexpr std::array<double, 3> origin = {0.0, 0.0, 0.0};
    static constexpr std::initializer_list<std::int32_t> badIndices = {VectorMathCoordW, -1, 7};
};
template <>
struct Shape<Point3> : Shape<Vector3> {};

template <>
struct Shape<Point4> {
    // The origin with weight 1.
    static constexpr std::array<double, 4> origin = {0.0, 0.0, 0.0, 1.0};
    static constexpr std::initializer_list<std::int32_t> badIndices = {4, -1, 7};
};

/// 1, 2, 3, ... in the components of a value.
template <typename Value>
Value counting()
{
    double source[componentCount<Value>];
    for (std::size_t i = 0; i < componentCount<Value>; ++i) {
        source[i] = static_cast<double>(i + 1);
    }
    return Value(source);
}

}  // namespace

template <typename Value>
class ValueTypesTest : public ::testing::Test {};

using ValueTypes = ::testing::Types<Vector2, Point2, Vector3, Point3, Point4>;

// The class names in the test names ("ValueTypesTest/Point3"), which also
// gives the macro's optional argument: clang warns on a variadic macro
// called without one.
struct ValueTypeNames {
    template <typename Value>
    static std::string GetName(int)
    {
        const std::string printedName = printed(Value());
        return printedName.substr(0, printedName.find('('));
    }
};
TYPED_TEST_SUITE(ValueTypesTest, ValueTypes, ValueTypeNames);

TYPED_TEST(ValueTypesTest, DefaultIsTheOrigin)
{
    EXPECT_TRUE(sameComponents(TypeParam(), Shape<TypeParam>::origin));
}

TYPED_TEST(ValueTypesTest, ArrayRoundTripKeepsEveryBit)
{
    // A negative zero and a NaN among them.
    const double all[4] = {4.0, -0.0, notANumber, 0.5};
    double source[componentCount<TypeParam>];
    std::copy(all, all + componentCount<TypeParam>, source);
    expectArrayRoundTrip<TypeParam>(source);
}

TYPED_TEST(ValueTypesTest, IndexWritesThroughTheReturnedReference)
{
    TypeParam value;
    for (std::size_t i = 0; i < componentCount<TypeParam>; ++i) {
        value[static_cast<VectorMathCoordType>(i)] = static_cast<double>(i + 1);
    }
    EXPECT_TRUE(sameComponents(value, componentsOf(counting<TypeParam>())));
    const TypeParam& constant = value;
    for (std::size_t i = 0; i < componentCount<TypeParam>; ++i) {
        const VectorMathCoordType index = static_cast<VectorMathCoordType>(i);
        EXPECT_EQ(&constant[index], &value[index]) << "index " << i;
    }
}

TYPED_TEST(ValueTypesTest, BadIndexThrowsItAndChangesNothing)
{
    expectBadIndicesRejected(counting<TypeParam>(), Shape<TypeParam>::badIndices);
}

TYPED_TEST(ValueTypesTest, OperatorsCompareWithinTheDefaultTolerance)
{
    // The operators are isEqual with 1e-10: a difference exactly that long
    // is equal, twice that long is not.
    const TypeParam origin = TypeParam(Shape<TypeParam>::origin.data());
    auto moved = [&origin](double offset) {
        TypeParam value = origin;
        value[VectorMathCoordX] = offset;
        return value;
    };
    EXPECT_TRUE(moved(1e-10) == origin);
    EXPECT_FALSE(moved(1e-10) != origin);
    EXPECT_FALSE(moved(2e-10) == origin);
    EXPECT_TRUE(moved(2e-10) != origin);
}
