#ifndef CORVEL_SRC_BATCH_KERNELS_EULERINLANES_H
#define CORVEL_SRC_BATCH_KERNELS_EULERINLANES_H

// The loop that every kernel of corvel::eulerToMatrices instantiates with
// its own registers (see Kernels.h for what each lane computes).

#include <cstddef>
#include <limits>

#include "Kernels.h"
#include "detail/EulerForms.h"
#include "portable/SineInLanes.h"

namespace corvel::batch {

/// The body of every kernel of eulerToMatrices, for a register type of
/// Lanes::width rows (width at most 8). Lanes gives what mapInLanes and
/// quickSinesAndCosines use, loadLanes and storeLanes (width consecutive
/// doubles) and storeRowsOfNine (nine registers as rows of nine doubles,
/// lane i's at dst + 9 i). The whole blocks are read in place, the rest
/// through a zero-padded copy whose padding lanes are neither converted by
/// the reference nor copied out.
template <typename Lanes>
void eulerInLanes(const detail::EulerLayout& layout, const EulerReference& reference, const double* angles,
                  double* m, std::size_t count)
{
    using Reg = typename Lanes::Reg;
    constexpr std::size_t width = Lanes::width;
    constexpr unsigned allLanes = (1u << width) - 1u;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Where the entry (p, q) of the form goes in the sequence's matrix.
    int target[9];
    for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 3; ++q) {
            target[3 * p + q] = 3 * layout.axis[p] + layout.axis[q];
        }
    }
    // Converts width rows from src to dst; returns the lanes that the
    // reference converts instead.
    const auto block = [&](const double* src, double* dst) {
        Reg a1;
        Reg a2;
        Reg a3;
        Lanes::load(src, a1, a2, a3);
        Reg angle[3] = {layout.reversed ? a3 : a1, a2, layout.reversed ? a1 : a3};
        unsigned finite = allLanes;
        Reg sine[3];
        Reg cosine[3];
        for (int k = 0; k < 3; ++k) {
            if (layout.negated) {
                angle[k] = -angle[k];
            }
            finite &= Lanes::bits(Lanes::less(Lanes::abs(angle[k]), Lanes::set(infinity)));
            const unsigned slow = portable::quickSinesAndCosines<Lanes>(angle[k], sine[k], cosine[k]) & finite;
            if (slow != 0) {
                double a[width];
                double s[width];
                double c[width];
                Lanes::storeLanes(a, angle[k]);
                Lanes::storeLanes(s, sine[k]);
                Lanes::storeLanes(c, cosine[k]);
                for (std::size_t lane = 0; lane < width; ++lane) {
                    if ((slow >> lane) & 1u) {
                        reference.sineAndCosine(a[lane], s + lane, c + lane);
                    }
                }
                sine[k] = Lanes::loadLanes(s);
                cosine[k] = Lanes::loadLanes(c);
            }
        }
        Reg form[9];
        if (layout.repeated) {
            detail::repeatedAxisEntries(cosine[0], sine[0], cosine[1], sine[1], cosine[2], sine[2], form);
        } else {
            detail::threeAxisEntries(cosine[0], sine[0], cosine[1], sine[1], cosine[2], sine[2], form);
        }
        // The per-row conversion keeps a matrix whose six quantities of
        // orthonormality (|r_i . r_i - 1|, |r_i . r_j|) are at most 1e-14,
        // which entries from correctly rounded sines and cosines meet by far
        // (below 4e-15). Here they are summed in an order of their own, so
        // the lanes pass only below half that: the two sums of three
        // products of numbers of size at most 1 differ by less than 2^-51.
        // The sequence's matrix has the same quantities, summed in its
        // order. The rare other lanes go to the reference.
        const Reg limit = Lanes::set(0.5e-14);
        unsigned orthonormal = allLanes;
        for (int i = 0; i < 3; ++i) {
            for (int j = i; j < 3; ++j) {
                Reg dot = (form[3 * i] * form[3 * j] + form[3 * i + 1] * form[3 * j + 1]) + form[3 * i + 2] * form[3 * j + 2];
                if (i == j) {
                    dot = dot - Lanes::set(1.0);
                }
                orthonormal &= Lanes::bits(Lanes::less(Lanes::abs(dot), limit));
            }
        }
        Reg entries[9];
        for (int e = 0; e < 9; ++e) {
            entries[target[e]] = form[e];
        }
        Lanes::storeRowsOfNine(entries, dst);
        return allLanes & ~(finite & orthonormal);
    };
    const auto convertByReference = [&](unsigned lanes, const double* src, double* dst) {
        for (std::size_t lane = 0; lanes != 0; ++lane, lanes >>= 1) {
            if ((lanes & 1u) != 0) {
                reference.matrixOf(reference.context, src + 3 * lane, dst + 9 * lane);
            }
        }
    };

    std::size_t i = 0;
    for (; i + width <= count; i += width) {
        if (const unsigned lanes = block(angles + 3 * i, m + 9 * i)) {
            convertByReference(lanes, angles + 3 * i, m + 9 * i);
        }
    }
    const std::size_t rest = count - i;
    if (rest != 0) {
        double tailIn[3 * width] = {};
        double tailOut[9 * width];
        for (std::size_t k = 0; k < 3 * rest; ++k) {
            tailIn[k] = angles[3 * i + k];
        }
        convertByReference(block(tailIn, tailOut) & ((1u << rest) - 1u), tailIn, tailOut);
        for (std::size_t k = 0; k < 9 * rest; ++k) {
            m[9 * i + k] = tailOut[k];
        }
    }
}

}  // namespace corvel::batch

#endif
