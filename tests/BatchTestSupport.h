#ifndef CORVEL_TESTS_BATCHTESTSUPPORT_H
#define CORVEL_TESTS_BATCHTESTSUPPORT_H

// Shared by the tests of the batch mappings: their inputs and the bitwise
// comparison with the per-point mapping.

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <corvel/CoordSys.h>

#include "TestSupport.h"

/// The double with the given bits.
inline double fromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

/// count triples, mostly ordinary values of mixed sizes; about one component
/// in `specialEvery` (and, at the start, every pairing of them) is a special
/// value: NaNs of either sign with different payloads, quiet and
/// signalling, infinities, zeros of both signs, the extremes and
/// subnormals; and every eighth triple is one NaN three times.
inline std::vector<double> batchInputTriples(std::size_t count, unsigned specialEvery)
{
    const double specials[] = {
        fromBits(0x7ff8000000000000),  // the quiet NaN
        fromBits(0xfff8000000000000),  // its negative, x86's default NaN
        fromBits(0x7ff8000000000123),  // quiet NaNs with payloads
        fromBits(0xfffc0000000abcde),
        fromBits(0x7ff4000000000001),  // signalling NaNs
        fromBits(0xfff0000000000777),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        0.0,
        -0.0,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -0x1.8p-1060,
        1e200,
        -3e-200,
    };
    const std::size_t specialCount = sizeof specials / sizeof specials[0];
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<unsigned> pick(0, specialEvery == 0 ? 0 : specialEvery - 1);
    std::uniform_int_distribution<std::size_t> which(0, specialCount - 1);

    std::vector<double> values(3 * count);
    for (double& value : values) {
        value = std::ldexp(mantissa(random), exponent(random));
        if (specialEvery != 0 && pick(random) == 0) {
            value = specials[which(random)];
        }
    }
    // Every eighth triple from the third on: three NaNs with the same bits,
    // as a scanner writes a point without return.
    for (std::size_t triple = 2; specialEvery != 0 && 3 * triple + 3 <= values.size(); triple += 8) {
        const double nan = specials[(triple / 8) % 6];
        values[3 * triple] = nan;
        values[3 * triple + 1] = nan;
        values[3 * triple + 2] = nan;
    }
    // Every ordered pair of specials in every pair of components, in the odd
    // triples, so that the even ones stay mostly ordinary.
    std::size_t triple = 1;
    for (std::size_t i = 0; i < specialCount && specialEvery != 0; ++i) {
        for (std::size_t j = 0; j < specialCount; ++j) {
            for (std::size_t first = 0; first < 3 && 3 * triple + 3 <= values.size(); ++first) {
                values[3 * triple + first] = specials[i];
                values[3 * triple + (first + 1) % 3] = specials[j];
                triple += 2;
            }
        }
    }
    return values;
}

/// Whether the sign and payload of a NaN result are the engine's choice,
/// which may change between two runs of the same code: WebAssembly leaves
/// them open, and V8's baseline and optimizing compilers differ.
#if defined(__wasm__)
constexpr bool nanBitsUnspecified = true;
#else
constexpr bool nanBitsUnspecified = false;
#endif

/// Whether a batch result has the bits of the per-point one (any NaN for a
/// NaN where nanBitsUnspecified).
inline bool sameBatchBits(double actual, double expected)
{
    return bitsOf(actual) == bitsOf(expected) || (nanBitsUnspecified && std::isnan(actual) && std::isnan(expected));
}

/// Passes when triple i of out is, bit for bit (NaN payloads and signs
/// included, except where nanBitsUnspecified), what the per-point mapping of
/// triple i of in writes.
template <typename Space>
::testing::AssertionResult mapsLikeOneByOne(const CoordSys& from, const CoordSys& to, const double* in,
                                            const double* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        double expected[3];
        from.map(Space(in + 3 * i), to).asArray(expected);
        const double* actual = out + 3 * i;
        if (!(sameBatchBits(actual[0], expected[0]) && sameBatchBits(actual[1], expected[1]) &&
              sameBatchBits(actual[2], expected[2]))) {
            return ::testing::AssertionFailure()
                   << "triple " << i << " of " << count << " (input " << in[3 * i] << ", " << in[3 * i + 1] << ", "
                   << in[3 * i + 2] << "): got bits " << hexBits(out[3 * i]) << " " << hexBits(out[3 * i + 1])
                   << " " << hexBits(out[3 * i + 2]) << ", expected " << hexBits(expected[0]) << " "
                   << hexBits(expected[1]) << " " << hexBits(expected[2]);
        }
    }
    return ::testing::AssertionSuccess();
}

#endif
