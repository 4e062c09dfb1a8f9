#include <corvel/corvel.h>

#include <gtest/gtest.h>

#include <exception>

TEST(VectorMathTest, DefaultToleranceIsOneTenBillionth)
{
    EXPECT_EQ(VectorMathDefaultTolerance, 1e-10);
}
