// corvel::eulerToMatrices against the per-row eulerMatrix, for every
// sequence, and its errors.

#include <corvel/batch.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <corvel/rotations.h>

#include "BatchTestSupport.h"

namespace {

// Stands for "not written" in the output buffers.
const double untouched = -12345.678;

}  // namespace

TEST(EulerBatchTest, EveryCountOfEverySequenceConvertsLikeRowByRow)
{
    // Counts 0 to 17 cover every remainder of every vector width; the large
    // count runs through the whole vector loop, with rows that the quick
    // phase of the sines and cosines does not decide among them.
    const std::vector<double> pool = eulerInputAngles(6007, 6);
    std::vector<std::size_t> counts;
    for (std::size_t count = 0; count <= 17; ++count) {
        counts.push_back(count);
    }
    counts.push_back(pool.size() / 3);

    for (const corvel::EulerSequence sequence : eulerSequences()) {
        for (const std::size_t count : counts) {
            std::vector<double> m(9 * count + 9, untouched);
            corvel::eulerToMatrices(sequence, pool.data(), count, m.data());
            ASSERT_TRUE(convertsLikeRowByRow(sequence, pool.data(), m.data(), count));
            for (std::size_t k = 9 * count; k < m.size(); ++k) {
                ASSERT_TRUE(sameDouble(m[k], untouched)) << "wrote past the end at count " << count;
            }
        }
    }
}

// Rows of one angle and two zeros hold the sine and cosine of that angle
// themselves (for ExtrinsicXYZ, entries 7 and 8 for the roll); the whole
// range of sizes, every special value and the arguments the quick phase
// gives up on, in every lane position.
TEST(EulerBatchTest, LoneAnglesGiveTheLibrarysSineAndCosine)
{
    const std::vector<double> pool = eulerInputAngles(4001, 3, 9);
    for (const std::size_t position : {0u, 1u, 2u}) {
        std::vector<double> angles(pool.size(), 0.0);
        for (std::size_t i = 0; i < pool.size() / 3; ++i) {
            angles[3 * i + position] = pool[3 * i + (i % 3)];
        }
        std::vector<double> m(3 * angles.size());
        corvel::eulerToMatrices(corvel::EulerSequence::ExtrinsicXYZ, angles.data(), angles.size() / 3, m.data());
        ASSERT_TRUE(convertsLikeRowByRow(corvel::EulerSequence::ExtrinsicXYZ, angles.data(), m.data(),
                                         angles.size() / 3));
    }
}

TEST(EulerBatchTest, RefusesBadSequencesAndRangesWithoutWriting)
{
    std::vector<double> buffer(9 * 4 + 3 * 4, untouched);
    double* const m = buffer.data();
    double* const angles = buffer.data() + 9 * 4;
    for (std::size_t k = 0; k < 12; ++k) {
        angles[k] = 0.25 * static_cast<double>(k);
    }
    const auto xyz = corvel::EulerSequence::ExtrinsicXYZ;
    struct Case {
        const char* name;
        corvel::EulerSequence sequence;
        const double* in;
        double* out;
        std::size_t count;
    };
    const Case cases[] = {
        {"sequence below the range", static_cast<corvel::EulerSequence>(-1), angles, m, 4},
        {"sequence above the range", static_cast<corvel::EulerSequence>(24), angles, m, 4},
        {"unknown sequence, no rows", static_cast<corvel::EulerSequence>(99), angles, m, 0},
        {"null angles", xyz, nullptr, m, 1},
        {"null matrices", xyz, angles, nullptr, 1},
        {"matrices over the angles", xyz, angles, angles - 9, 2},
        {"angles inside the matrices", xyz, m + 6, m, 1},
        {"same start", xyz, m, m, 1},
        {"beyond the address space", xyz, angles, m, ~std::size_t{0} / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(corvel::eulerToMatrices(c.sequence, c.in, c.count, c.out), std::invalid_argument);
        for (std::size_t k = 0; k < 9 * 4; ++k) {
            ASSERT_TRUE(sameDouble(m[k], untouched)) << "entry " << k << " was written";
        }
    }
    // No rows: nothing is read or written, null pointers included.
    EXPECT_NO_THROW(corvel::eulerToMatrices(xyz, nullptr, 0, nullptr));
}
