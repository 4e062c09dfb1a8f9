#ifndef CORVEL_TESTS_TESTSUPPORT_H
#define CORVEL_TESTS_TESTSUPPORT_H

// Shared by the test suites: exact comparison of doubles, where the sign of
// a zero or the presence of a NaN is part of the expected result.

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include <corvel/io.h>

/// The bit pattern of a double.
inline std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// Passes when both doubles have the same bits (so -0.0 differs from 0.0),
/// or when both are NaN.
inline ::testing::AssertionResult sameDouble(double actual, double expected)
{
    if (bitsOf(actual) == bitsOf(expected) || (actual != actual && expected != expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                         << " (bits 0x" << std::hex << bitsOf(actual) << "), expected "
                                         << ::testing::PrintToString(expected) << " (bits 0x" << bitsOf(expected)
                                         << ")";
}

#endif
