#include "Estimators.h"

#include <cmath>
#include <initializer_list>

#include <corvel/estimation.h>

#include <corvel/Point3.h>
#include <corvel/Vector3.h>

#include "SymmetricEigen.h"
#include "detail/FullTurn.h"
#include "detail/Trig.h"
#include "portable/DoubleDouble.h"

namespace {

using corvel::estimation::checkArray;
using corvel::estimation::checkTolerance;
using corvel::estimation::checkWeights;
using corvel::estimation::Outcome;
using corvel::portable::DoubleDouble;
using DoubleDoubleMatrix = DoubleDouble[4][4];

// Weight i of an optional array: 1 when there is none.
double weightAt(const double* weights, std::size_t i)
{
    return weights == nullptr ? 1.0 : weights[i];
}

// The sums a fit needs, over pairs taken about a centre: the correlation
// b[j][k] = Σ wᵢ toᵢ[j] fromᵢ[k], the weighted squared lengths and the
// total weight.
struct Moments {
    double b[3][3];
    double fromSquares;
    double toSquares;
    double weight;
    double fromScale;  // the powers of two the two sides were multiplied by
    double toScale;
};

// The points about their centres, each side multiplied by a power of two
// (exactly, unless the products fall below the normal range).
struct Pairs {
    const double* from;
    const double* to;
    const double* weights;
    std::size_t n;
    double fromCentre[3];
    double toCentre[3];
};

// Pair i about the centres, each side times its scale.
void centredPair(const Pairs& p, std::size_t i, double fromScale, double toScale, double (&f)[3], double (&t)[3])
{
    for (int k = 0; k < 3; ++k) {
        f[k] = (p.from[3 * i + k] - p.fromCentre[k]) * fromScale;
        t[k] = (p.to[3 * i + k] - p.toCentre[k]) * toScale;
    }
}

Moments momentsOf(const Pairs& p, double fromScale, double toScale)
{
    Moments m{};
    m.fromScale = fromScale;
    m.toScale = toScale;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double w = weightAt(p.weights, i);
        double f[3];
        double t[3];
        centredPair(p, i, fromScale, toScale, f, t);
        for (int j = 0; j < 3; ++j) {
            const double wt = w * t[j];
            for (int k = 0; k < 3; ++k) {
                m.b[j][k] = m.b[j][k] + wt * f[k];
            }
        }
        m.fromSquares = m.fromSquares + w * (f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        m.toSquares = m.toSquares + w * (t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
        m.weight = m.weight + w;
    }
    return m;
}

bool finiteMoments(const Moments& m)
{
    bool finite = std::isfinite(m.fromSquares) && std::isfinite(m.toSquares) && std::isfinite(m.weight);
    for (const auto& row : m.b) {
        for (const double entry : row) {
            finite = finite && std::isfinite(entry);
        }
    }
    return finite;
}

// Squared lengths below this may have lost bits to underflow.
constexpr double smallestSafeSquares = 0x1p-900;

// The power of two that brings the largest centred coordinate of one side
// into [0.5, 1); 0 when every coordinate is 0.
double normalizingScale(const double* points, const double (&centre)[3], std::size_t n)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            largest = std::fmax(largest, std::fabs(points[3 * i + k] - centre[k]));
        }
    }
    if (largest == 0.0) {
        return 0.0;
    }
    int exponent = 0;
    (void)std::frexp(largest, &exponent);
    return std::ldexp(1.0, -exponent);
}

// The moments of the pairs; taken again with each side scaled by a power
// of two when the direct sums overflow or underflow. Scaling either side
// leaves the best rotation and the relative gap unchanged.
Outcome momentsAbout(const Pairs& p, Moments& m)
{
    m = momentsOf(p, 1.0, 1.0);
    if (finiteMoments(m) && m.fromSquares >= smallestSafeSquares && m.toSquares >= smallestSafeSquares) {
        return Outcome::Ok;
    }
    for (std::size_t i = 0; i < 3 * p.n; ++i) {
        if (!std::isfinite(p.from[i]) || !std::isfinite(p.to[i])) {
            return Outcome::NotFinite;
        }
    }
    m = momentsOf(p, normalizingScale(p.from, p.fromCentre, p.n), normalizingScale(p.to, p.toCentre, p.n));
    return finiteMoments(m) ? Outcome::Ok : Outcome::NotFinite;
}

double sum(double a, double b)
{
    return a + b;
}

double difference(double a, double b)
{
    return a - b;
}

DoubleDouble sum(DoubleDouble a, DoubleDouble b)
{
    return corvel::portable::add(a, b);
}

DoubleDouble difference(DoubleDouble a, DoubleDouble b)
{
    return corvel::portable::add(a, DoubleDouble{-b.hi, -b.lo});
}

// The minimum tolerance applies whatever the caller passes.
double effectiveTolerance(double tol)
{
    return tol > corvel::minimumDegeneracyTolerance ? tol : corvel::minimumDegeneracyTolerance;
}

// Below this gap relative to the scale, the top eigenvector is refined
// against the matrix summed to about 2^-100: the rounding of the sums in
// double alone would cost about 1e-16 / gap radians, since those errors
// have no structure, while the rounding of the data themselves (each pair
// on its own) moves the exact fit far less. Measured against the exact fit
// of the same doubles (mpmath), for 20 pairs spread about a general
// direction (tests/estimation/compare_scipy.py --table):
//     relative gap   5e-2    5e-4    5e-6    5e-8    5e-10   5e-12   4e-13
//     unrefined      5e-16   4e-13   3e-11   1e-9    2e-7    3e-5    -
//     refined        2e-16   3e-16   9e-17   1e-16   1e-16   1e-16   2e-16
constexpr double refinedBelow = 0.125;

// The unit eigenvector of the largest eigenvalue of the symmetric k, when
// that eigenvalue exceeds the next by more than tol times scale; exactSums()
// gives k in double-double when the gap is small enough to need it.
template <typename ExactSums>
Outcome uniqueLargest(const double (&k)[4][4], double scale, double tol, ExactSums exactSums, corvel::Quaternion& top)
{
    const corvel::detail::Eigensystem system = corvel::detail::symmetricEigensystem(k);
    const double gap = system.values[0] - system.values[1];
    if (!(gap > effectiveTolerance(tol) * scale)) {
        return Outcome::Degenerate;
    }
    double v[4] = {system.vectors[0][0], system.vectors[0][1], system.vectors[0][2], system.vectors[0][3]};
    if (gap < refinedBelow * scale) {
        DoubleDoubleMatrix exact{};
        exactSums(exact);
        corvel::detail::refineTopEigenvector(exact, system, v);
    }
    // A unit vector: the constructor's length test passes.
    top = corvel::Quaternion(v[0], v[1], v[2], v[3]);
    return Outcome::Ok;
}

// Davenport's q-method. For the active rotation R(q) of the unit quaternion
// q = (v, s), Σ wᵢ toᵢ · R fromᵢ = qᵀ K q with B = Σ wᵢ toᵢ fromᵢᵀ,
// σ = trace B, z = Σ wᵢ fromᵢ × toᵢ and, in the order (x, y, z, w),
//     K = | B + Bᵀ − σI   z |
//         | zᵀ            σ |,
// so the best rotation is the eigenvector of K's largest eigenvalue. For
// exact data (toᵢ = R fromᵢ) that eigenvalue is Σ wᵢ‖fromᵢ‖², the scale the
// gap is measured against; the eigenvalues are s₁ + s₂ + d s₃,
// s₁ − s₂ − d s₃, … for B's singular values s₁ ≥ s₂ ≥ s₃ and d the sign of
// det B, so the gap 2 (s₂ + d s₃) closes exactly when the data pin no
// rotation: rank one (one direction), or a reflection fitting better than
// any rotation with s₂ = s₃.
template <typename Number>
void davenportMatrix(const Number (&b)[3][3], Number (&k)[4][4])
{
    const Number sigma = sum(sum(b[0][0], b[1][1]), b[2][2]);
    k[0][0] = difference(sum(b[0][0], b[0][0]), sigma);
    k[0][1] = sum(b[0][1], b[1][0]);
    k[0][2] = sum(b[0][2], b[2][0]);
    k[0][3] = difference(b[2][1], b[1][2]);
    k[1][1] = difference(sum(b[1][1], b[1][1]), sigma);
    k[1][2] = sum(b[1][2], b[2][1]);
    k[1][3] = difference(b[0][2], b[2][0]);
    k[2][2] = difference(sum(b[2][2], b[2][2]), sigma);
    k[2][3] = difference(b[1][0], b[0][1]);
    k[3][3] = sigma;
}

// Pairs per block of the compensated sums below: within a block the error
// of Sum2 is at most about (2 · 1024 u)² ≈ 5e-26 of the block's sum of
// magnitudes, as small as double-double additions would leave it.
constexpr std::size_t sumBlock = 1024;

// B of the pairs again, scaled as m was, to about 2^-100 of its magnitudes:
// every product exact as two doubles (Dekker's product over Veltkamp
// halves, the operands split once per pair), summed per block by Ogita,
// Rump and Oishi's Sum2 (the high parts by TwoSum, every error in a plain
// double), and the blocks in double-double. A weight times a coordinate is
// a double-double whose low part only adds a product rounded once, far
// below that bound.
void exactCorrelation(const Pairs& p, const Moments& m, DoubleDouble (&b)[3][3])
{
    using corvel::portable::split;
    using corvel::portable::twoSum;
    for (auto& row : b) {
        for (DoubleDouble& entry : row) {
            entry = DoubleDouble{0.0, 0.0};
        }
    }
    for (std::size_t first = 0; first < p.n; first += sumBlock) {
        const std::size_t last = p.n - first > sumBlock ? first + sumBlock : p.n;
        double high[3][3] = {};
        double errors[3][3] = {};
        for (std::size_t i = first; i < last; ++i) {
            double f[3];
            double t[3];
            centredPair(p, i, m.fromScale, m.toScale, f, t);
            const double w = weightAt(p.weights, i);
            DoubleDouble fs[3];
            for (int k = 0; k < 3; ++k) {
                fs[k] = split(f[k]);
            }
            for (int j = 0; j < 3; ++j) {
                const DoubleDouble wt = p.weights == nullptr ? DoubleDouble{t[j], 0.0} : corvel::portable::twoProduct(w, t[j]);
                const DoubleDouble ws = split(wt.hi);
                for (int k = 0; k < 3; ++k) {
                    // twoProduct(wt.hi, f[k]) on the halves split above.
                    const double product = wt.hi * f[k];
                    const double error = (((ws.hi * fs[k].hi - product) + ws.hi * fs[k].lo) + ws.lo * fs[k].hi) +
                                         ws.lo * fs[k].lo;
                    const DoubleDouble sum = twoSum(high[j][k], product);
                    high[j][k] = sum.hi;
                    errors[j][k] = errors[j][k] + (sum.lo + (error + wt.lo * f[k]));
                }
            }
        }
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                b[j][k] = corvel::portable::add(b[j][k], twoSum(high[j][k], errors[j][k]));
            }
        }
    }
}

Outcome bestRotation(const Pairs& p, double tol, Matrix3& rotation)
{
    Moments m{};
    const Outcome sums = momentsAbout(p, m);
    if (sums != Outcome::Ok) {
        return sums;
    }
    double k[4][4] = {};
    davenportMatrix(m.b, k);
    const double scale = std::sqrt(m.fromSquares) * std::sqrt(m.toSquares);
    if (!(m.weight > 0.0 && scale > 0.0)) {
        return Outcome::Degenerate;
    }
    const auto exactSums = [&p, &m](DoubleDoubleMatrix& exact) {
        DoubleDouble b[3][3];
        exactCorrelation(p, m, b);
        davenportMatrix(b, exact);
    };
    corvel::Quaternion top;
    const Outcome found = uniqueLargest(k, scale, tol, exactSums, top);
    if (found == Outcome::Ok) {
        rotation = top.asMatrix3();
    }
    return found;
}

// Σ wᵢ ‖fromᵢ * m + shift − toᵢ‖².
double residualSquares(const double* from, const double* to, const double* weights, std::size_t n,
                       const Matrix3& m, const Vector3& shift)
{
    // On the entries directly: the same sums as v * m, without a value
    // object per pair.
    double e[9];
    m.asArray(e);
    const double t[3] = {shift[VectorMathCoordX], shift[VectorMathCoordY], shift[VectorMathCoordZ]};
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double* f = from + 3 * i;
        double squares = 0.0;
        for (int j = 0; j < 3; ++j) {
            const double r = f[0] * e[3 * j] + f[1] * e[3 * j + 1] + f[2] * e[3 * j + 2] + t[j] - to[3 * i + j];
            squares = squares + r * r;
        }
        sum = sum + weightAt(weights, i) * squares;
    }
    return sum;
}

// The first fault of the arguments of a fit, in the order of the checks.
Outcome checkFit(const double* from, const double* to, const double* weights, std::size_t n, double tol)
{
    for (const Outcome outcome : {checkTolerance(tol), checkArray(from, n, 3 * sizeof(double)),
                                  checkArray(to, n, 3 * sizeof(double)), checkWeights(weights, n)}) {
        if (outcome != Outcome::Ok) {
            return outcome;
        }
    }
    return Outcome::Ok;
}

// SplitMix64: a 64-bit state stepped by the golden-ratio increment, each
// state hashed by two xor-shift-multiply rounds. Unsigned arithmetic wraps
// modulo 2^64 on every target.
std::uint64_t splitMix64(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// The top 53 bits of a draw as a multiple of 2^-53 in [0, 1): exact.
double unitDouble(std::uint64_t draw)
{
    return static_cast<double>(draw >> 11) * 0x1p-53;
}

}  // namespace

namespace corvel::estimation {

Outcome fitVectors(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                   Matrix3& rotation, double* rssd) noexcept
{
    const Outcome arguments = checkFit(from, to, weights, n, tol);
    if (arguments != Outcome::Ok) {
        return arguments;
    }
    Matrix3 m;
    const Outcome found = bestRotation(Pairs{from, to, weights, n, {}, {}}, tol, m);
    if (found != Outcome::Ok) {
        return found;
    }
    rotation = m;
    if (rssd != nullptr) {
        *rssd = std::sqrt(residualSquares(from, to, weights, n, m, Vector3()));
    }
    return Outcome::Ok;
}

Outcome fitPoints(const double* from, const double* to, const double* weights, std::size_t n, double tol,
                  CoordSys& frame, double* rmsd) noexcept
{
    const Outcome arguments = checkFit(from, to, weights, n, tol);
    if (arguments != Outcome::Ok) {
        return arguments;
    }
    double fromSum[3] = {0.0, 0.0, 0.0};
    double toSum[3] = {0.0, 0.0, 0.0};
    double weight = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = weightAt(weights, i);
        for (int k = 0; k < 3; ++k) {
            fromSum[k] = fromSum[k] + w * from[3 * i + k];
            toSum[k] = toSum[k] + w * to[3 * i + k];
        }
        weight = weight + w;
    }
    if (!std::isfinite(fromSum[0] + fromSum[1] + fromSum[2] + toSum[0] + toSum[1] + toSum[2] + weight)) {
        return Outcome::NotFinite;
    }
    if (!(weight > 0.0)) {
        return Outcome::Degenerate;
    }
    Pairs centred{from, to, weights, n, {}, {}};
    for (int k = 0; k < 3; ++k) {
        centred.fromCentre[k] = fromSum[k] / weight;
        centred.toCentre[k] = toSum[k] / weight;
    }
    // The rotation turns the centred points: p ↦ p * m + (toCentre − fromCentre * m).
    Matrix3 m;
    const Outcome found = bestRotation(centred, tol, m);
    if (found != Outcome::Ok) {
        return found;
    }
    const Vector3 shift = Vector3(centred.toCentre) - Vector3(centred.fromCentre) * m;
    // A frame maps its points to absolute coordinates by its transpose.
    frame = CoordSys(Point3(shift[VectorMathCoordX], shift[VectorMathCoordY], shift[VectorMathCoordZ]), m.transpose());
    if (rmsd != nullptr) {
        *rmsd = std::sqrt(residualSquares(from, to, weights, n, m, shift) / weight);
    }
    return Outcome::Ok;
}

Outcome meanOf(ComponentsOf componentsOf, const void* rotations, const double* weights, std::size_t n, double tol,
               Quaternion& mean) noexcept
{
    for (const Outcome outcome : {checkTolerance(tol), checkWeights(weights, n)}) {
        if (outcome != Outcome::Ok) {
            return outcome;
        }
    }
    // Σ wᵢ qᵢ qᵢᵀ, its upper triangle; Σ wᵢ (q · qᵢ)² = qᵀ A q is largest at
    // the top eigenvector, and qᵢ and −qᵢ add the same term.
    double a[4][4] = {};
    double weight = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = weightAt(weights, i);
        double c[4];
        componentsOf(rotations, i, c);
        for (int j = 0; j < 4; ++j) {
            const double wc = w * c[j];
            for (int k = j; k < 4; ++k) {
                a[j][k] = a[j][k] + wc * c[k];
            }
        }
        weight = weight + w;
    }
    if (!std::isfinite(weight)) {
        return Outcome::NotFinite;
    }
    // The eigenvalues are at most weight and add up to it.
    if (!(weight > 0.0)) {
        return Outcome::Degenerate;
    }
    const auto exactSums = [componentsOf, rotations, weights, n](DoubleDoubleMatrix& exact) {
        for (std::size_t i = 0; i < n; ++i) {
            const double w = weightAt(weights, i);
            double c[4];
            componentsOf(rotations, i, c);
            for (int j = 0; j < 4; ++j) {
                const DoubleDouble wc = portable::twoProduct(w, c[j]);
                for (int k = j; k < 4; ++k) {
                    exact[j][k] = portable::add(exact[j][k], portable::multiply(wc, c[k]));
                }
            }
        }
    };
    Quaternion top;
    const Outcome found = uniqueLargest(a, weight, tol, exactSums, top);
    if (found == Outcome::Ok) {
        mean = top.askCanonical();
    }
    return found;
}

Quaternion shoemake(double u1, double u2, double u3) noexcept
{
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    double sineS = 0.0;
    double cosineS = 0.0;
    double sineT = 0.0;
    double cosineT = 0.0;
    detail::sineAndCosine(detail::fullTurn * u2, sineS, cosineS);
    detail::sineAndCosine(detail::fullTurn * u3, sineT, cosineT);
    // Of unit length up to rounding: the constructor's length test passes.
    return Quaternion(a * sineS, a * cosineS, b * sineT, b * cosineT);
}

void fillRandom(std::uint64_t seed, std::size_t n, double* q) noexcept
{
    std::uint64_t state = seed;
    for (std::size_t i = 0; i < n; ++i) {
        const double u1 = unitDouble(splitMix64(state));
        const double u2 = unitDouble(splitMix64(state));
        const double u3 = unitDouble(splitMix64(state));
        shoemake(u1, u2, u3).asArray(q + 4 * i);
    }
}

}  // namespace corvel::estimation
