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
#include <corvel/rotations.h>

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

/// count rows of three angles (radians): mostly uniform in [-pi, pi], some
/// in [-100, 100], of every size from 2^-30 to 2^40, or within a few ulps of
/// a multiple of pi/2 (the gimbal locks) or of pi/128 (where the quick
/// reduction of sine and cosine gives up); about one angle in
/// `specialEvery` is a special value: zeros, subnormals, the narrow band
/// [2^-27, 2^-26), the limits of the reductions, huge values, infinities and
/// NaNs with payloads.
inline std::vector<double> eulerInputAngles(std::size_t count, unsigned specialEvery, unsigned seed = 5)
{
    const double halfPi = 1.5707963267948966;
    const double specials[] = {
        0.0,
        -0.0,
        std::numeric_limits<double>::denorm_min(),
        -0x1.8p-1060,
        std::numeric_limits<double>::min(),
        0x1p-27,
        -0x1.8p-27,
        0x1.fffffffffffffp-27,
        1e-8,
        halfPi,
        -halfPi,
        std::nextafter(halfPi, 4.0),
        std::nextafter(-halfPi, -4.0),
        3.141592653589793,
        -3.141592653589793,
        3 * halfPi,
        0x1p12,
        -std::nextafter(0x1p12, 0.0),
        0x1p20,
        1e22,
        -1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        fromBits(0x7ff8000000000000),
        fromBits(0xfff8000000000123),
        fromBits(0x7ff4000000000001),
    };
    const std::size_t specialCount = sizeof specials / sizeof specials[0];
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_int_distribution<int> exponent(-30, 40);
    std::uniform_int_distribution<int> multiple(-300, 300);
    std::uniform_int_distribution<int> ulps(-3, 3);
    std::uniform_int_distribution<unsigned> pick(0, specialEvery == 0 ? 0 : specialEvery - 1);
    std::uniform_int_distribution<std::size_t> which(0, specialCount - 1);
    // x moved by k ulps.
    const auto nudged = [](double x, int k) {
        for (; k > 0; --k) {
            x = std::nextafter(x, 1e300);
        }
        for (; k < 0; ++k) {
            x = std::nextafter(x, -1e300);
        }
        return x;
    };

    std::vector<double> angles(3 * count);
    for (double& angle : angles) {
        switch (kind(random)) {
        case 0:
            angle = 100.0 * unit(random);
            break;
        case 1:
            angle = std::ldexp(unit(random), exponent(random));
            break;
        case 2:
            angle = nudged(multiple(random) * halfPi, ulps(random));
            break;
        case 3:
            angle = nudged(multiple(random) * (3.141592653589793 / 128), ulps(random));
            break;
        default:
            angle = 3.141592653589793 * unit(random);
            break;
        }
        if (specialEvery != 0 && pick(random) == 0) {
            angle = specials[which(random)];
        }
    }
    return angles;
}

/// The 24 Euler sequences.
inline std::vector<corvel::EulerSequence> eulerSequences()
{
    std::vector<corvel::EulerSequence> all;
    for (int i = 0; i < 24; ++i) {
        all.push_back(static_cast<corvel::EulerSequence>(i));
    }
    return all;
}

/// Passes when row i of m is, bit for bit (NaN payloads and signs
/// included, except where nanBitsUnspecified), what eulerMatrix writes for
/// row i of angles.
inline ::testing::AssertionResult convertsLikeRowByRow(corvel::EulerSequence sequence, const double* angles,
                                                       const double* m, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double* a = angles + 3 * i;
        double expected[9];
        corvel::eulerMatrix(sequence, a[0], a[1], a[2]).asArray(expected);
        bool same = true;
        for (int k = 0; k < 9; ++k) {
            same = same && sameBatchBits(m[9 * i + k], expected[k]);
        }
        if (!same) {
            auto failure = ::testing::AssertionFailure();
            failure << "sequence " << static_cast<int>(sequence) << ", row " << i << " of " << count << " (angles "
                    << hexBits(a[0]) << " " << hexBits(a[1]) << " " << hexBits(a[2]) << "): got";
            for (int k = 0; k < 9; ++k) {
                failure << " " << hexBits(m[9 * i + k]);
            }
            failure << ", expected";
            for (int k = 0; k < 9; ++k) {
                failure << " " << hexBits(expected[k]);
            }
            return failure;
        }
    }
    return ::testing::AssertionSuccess();
}

#endif
