#include "SymmetricEigen.h"

#include <cmath>
#include <limits>

namespace corvel::detail {

namespace {

constexpr int size = 4;

// Sweeps stop once the squared off-diagonal part is at or below this
// fraction of the squared norm: 2^-60 of the norm, far below the rounding
// the diagonal already carries.
constexpr double convergedFraction = 0x1p-120;

// Beyond this |theta| its square would overflow; the tangent is then
// 1 / (2 theta) to full precision.
constexpr double largeTheta = 0x1p500;

struct Work {
    double a[size][size];  // the matrix, both triangles kept
    double v[size][size];  // the accumulated rotations; column k is eigenvector k
};

// Annihilates a[p][q] with the rotation that Rutishauser's formulas give
// (the smaller of the two angles, so that the sweep converges), applied on
// both sides of a and on the right of v.
void rotate(Work& w, int p, int q)
{
    const double apq = w.a[p][q];
    if (apq == 0.0) {
        return;
    }
    const double theta = (w.a[q][q] - w.a[p][p]) / (2.0 * apq);
    const double magnitude = std::fabs(theta);
    double t = magnitude > largeTheta ? 0.5 / magnitude : 1.0 / (magnitude + std::sqrt(theta * theta + 1.0));
    if (theta < 0.0) {
        t = -t;
    }
    const double c = 1.0 / std::sqrt(t * t + 1.0);
    const double s = t * c;
    const double tau = s / (1.0 + c);
    w.a[p][p] = w.a[p][p] - t * apq;
    w.a[q][q] = w.a[q][q] + t * apq;
    w.a[p][q] = 0.0;
    w.a[q][p] = 0.0;
    for (int r = 0; r < size; ++r) {
        if (r != p && r != q) {
            const double arp = w.a[r][p];
            const double arq = w.a[r][q];
            w.a[r][p] = arp - s * (arq + tau * arp);
            w.a[p][r] = w.a[r][p];
            w.a[r][q] = arq + s * (arp - tau * arq);
            w.a[q][r] = w.a[r][q];
        }
    }
    for (int r = 0; r < size; ++r) {
        const double vrp = w.v[r][p];
        const double vrq = w.v[r][q];
        w.v[r][p] = vrp - s * (vrq + tau * vrp);
        w.v[r][q] = vrq + s * (vrp - tau * vrq);
    }
}

double offDiagonalSquares(const Work& w)
{
    double sum = 0.0;
    for (int p = 0; p < size; ++p) {
        for (int q = p + 1; q < size; ++q) {
            sum = sum + w.a[p][q] * w.a[p][q];
        }
    }
    return sum;
}

}  // namespace

Eigensystem symmetricEigensystem(const double (&a)[4][4]) noexcept
{
    double largestEntry = 0.0;
    for (int i = 0; i < size; ++i) {
        for (int j = i; j < size; ++j) {
            largestEntry = std::fmax(largestEntry, std::fabs(a[i][j]));
        }
    }
    // A power of two brings the largest entry into [0.5, 1): exact.
    int exponent = 0;
    if (largestEntry > 0.0) {
        (void)std::frexp(largestEntry, &exponent);
    }
    Work w{};
    double norm = 0.0;
    for (int i = 0; i < size; ++i) {
        for (int j = i; j < size; ++j) {
            const double entry = std::ldexp(a[i][j], -exponent);
            w.a[i][j] = entry;
            w.a[j][i] = entry;
            norm = norm + (i == j ? entry * entry : 2.0 * (entry * entry));
        }
        w.v[i][i] = 1.0;
    }

    static constexpr int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (int sweep = 0; sweep < maxJacobiSweeps; ++sweep) {
        if (offDiagonalSquares(w) <= convergedFraction * norm) {
            break;
        }
        for (const auto& pair : pairs) {
            rotate(w, pair[0], pair[1]);
        }
    }

    // Largest first by selection; of equal values the earlier position.
    Eigensystem result{};
    bool taken[size] = {};
    for (int rank = 0; rank < size; ++rank) {
        int best = -1;
        for (int k = 0; k < size; ++k) {
            if (!taken[k] && (best < 0 || w.a[k][k] > w.a[best][best])) {
                best = k;
            }
        }
        taken[best] = true;
        result.values[rank] = std::ldexp(w.a[best][best], exponent);
        for (int r = 0; r < size; ++r) {
            result.vectors[rank][r] = w.v[r][best];
        }
    }
    return result;
}

void refineTopEigenvector(const portable::DoubleDouble (&a)[4][4], const Eigensystem& system,
                          double (&v)[4]) noexcept
{
    using portable::DoubleDouble;
    for (int step = 0; step < refinementSteps; ++step) {
        DoubleDouble product[size];
        for (int i = 0; i < size; ++i) {
            product[i] = DoubleDouble{0.0, 0.0};
            for (int j = 0; j < size; ++j) {
                const DoubleDouble& entry = i <= j ? a[i][j] : a[j][i];
                product[i] = portable::add(product[i], portable::multiply(entry, v[j]));
            }
        }
        DoubleDouble rayleigh{0.0, 0.0};
        DoubleDouble squares{0.0, 0.0};
        for (int i = 0; i < size; ++i) {
            rayleigh = portable::add(rayleigh, portable::multiply(product[i], v[i]));
            squares = portable::add(squares, portable::twoProduct(v[i], v[i]));
        }
        // The quotient stays in double-double too: its rounding to double
        // would leave a residual along v, which the other eigenvectors, not
        // quite orthogonal to the improved v, would pick up.
        const DoubleDouble quotient = portable::divide(rayleigh, squares);
        const DoubleDouble negated{-quotient.hi, -quotient.lo};
        const double rho = quotient.hi;
        double residual[size];
        for (int i = 0; i < size; ++i) {
            const DoubleDouble r = portable::add(product[i], portable::multiply(negated, v[i]));
            residual[i] = r.hi + r.lo;
        }
        double correction[size] = {};
        for (int k = 1; k < size; ++k) {
            const double denominator = rho - system.values[k];
            if (!(denominator > 0.0)) {
                continue;
            }
            double component = 0.0;
            for (int i = 0; i < size; ++i) {
                component = component + system.vectors[k][i] * residual[i];
            }
            const double factor = component / denominator;
            for (int i = 0; i < size; ++i) {
                correction[i] = correction[i] + factor * system.vectors[k][i];
            }
        }
        double length = 0.0;
        for (int i = 0; i < size; ++i) {
            v[i] = v[i] + correction[i];
            length = length + v[i] * v[i];
        }
        length = std::sqrt(length);
        for (int i = 0; i < size; ++i) {
            v[i] = v[i] / length;
        }
    }
}

}  // namespace corvel::detail
