// Matrix3 from nine raw doubles, then products, transposes and the angle
// extraction over a small pool of matrices.
//
// Every matrix handed out must pass the orthonormality test as seen from its
// public rows; the repair loop must end after at most two rebuilds; a matrix
// already passing must be kept bit for bit; and the roll, pitch and yaw a
// finite rotation reports must rebuild it within the bound worked out in
// rebuildTolerance below.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <corvel/corvel.h>

#include "FuzzSupport.h"

using fuzz::ByteReader;
using fuzz::fail;
using fuzz::Rows;
using fuzz::Triple;

/// Reaches the repair steps that orthoNormalize is made of, so that the
/// number of rebuilds can be counted instead of trusted.
class Matrix3Inspector {
public:
    /// A matrix holding the nine entries as given, not yet repaired.
    static Matrix3 unrepaired(const double entries[9])
    {
        Matrix3 m;
        m.initialize(Vector3(entries), Vector3(entries + 3), Vector3(entries + 6));
        return m;
    }

    /// orthoNormalize, step by step; returns the number of rebuilds, and
    /// gives up at three so that a loop that would not end is reported
    /// rather than waited for.
    static int repair(Matrix3& m)
    {
        bool first = true;
        int rebuilds = 0;
        while (!m.isOrthoNormal()) {
            m.reconstructMatrix(first);
            first = false;
            if (++rebuilds > 2) {
                break;
            }
        }
        return rebuilds;
    }
};

namespace {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

void printEntries(const char* name, const double e[9])
{
    std::fprintf(stderr, "%s: (%.17g, %.17g, %.17g) (%.17g, %.17g, %.17g) (%.17g, %.17g, %.17g)\n", name, e[0], e[1],
                 e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
}

void printMatrix(const char* name, const Matrix3& m)
{
    double e[9];
    m.asArray(e);
    printEntries(name, e);
}

/// The repair of unrepaired entries, replayed: at most two rebuilds, and the
/// same bits as what the library handed out.
void requireRepairOf(const double raw[9], const Matrix3& handedOut, const char* what)
{
    Matrix3 replay = Matrix3Inspector::unrepaired(raw);
    const int rebuilds = Matrix3Inspector::repair(replay);
    if (rebuilds > 2) {
        printEntries("entries", raw);
        fail("%s: the repair needed more than two rebuilds", what);
    }
    if (!fuzz::sameMatrix(replay, handedOut)) {
        printEntries("entries", raw);
        printMatrix("handed out", handedOut);
        printMatrix("replayed repair", replay);
        fail("%s: the matrix differs from the repair of its entries", what);
    }
    if (rebuilds == 0) {
        double kept[9];
        handedOut.asArray(kept);
        if (!fuzz::sameDoubles(kept, raw, 9)) {
            fail("%s: a matrix that passes the test was changed", what);
        }
    }
    fuzz::requireOrthonormal(handedOut, what);
}

// Bound on how far the rotation rebuilt from the reported angles may lie
// from a finite rotation M that passes the orthonormality test (each row
// compared as Matrix3::isEqual does, by the length of its difference).
//
// - M passes the test, so M·Mᵀ = I + E with |E_ij| <= 1e-14 and ‖E‖ <= 3e-14;
//   its polar factor R0 (a rotation, since det M > 0) is then within
//   delta = 2e-14 of M, entry by entry and in the 2-norm.
// - The extraction reads (cosine, sine) pairs from M. Compared with the pairs
//   of R0, the pitch pair (q, −m20) is off by at most 2·delta, and the roll
//   and yaw pairs, entries of size about q divided by q = √(m00² + m10²), by
//   at most 3·delta/q. Near ±90° of pitch they amplify the noise.
// - Each pair then passes the normalisation, which puts a pair within 1e-10
//   of an axis onto it: with an input error eta, a pair ends up at most
//   pairLoss(eta) = 1.0001·√(2·(1e-10 + eta)) + eta radians away from the
//   angle of R0 (the cosine or sine within 1e-10 + eta of ±1 means an angle
//   within arccos(1 − 1e-10 − eta) of an axis; recomputing the smaller of
//   the two values from the larger moves the angle by no more than that).
//   Without noise this is the well-known loss of angles below about 1.4e-5.
// - Rotations about axes differ by no more than their angles do, so the
//   rebuilt rows are within the sum of the three losses of R0's, plus delta
//   to M, plus rounding.
// - At ±90° of pitch (b <= 1e-20) the pitch is set to exactly ±90°, a change
//   of at most q + delta; the roll then holds the whole turn, read from m11
//   and m01 with an error of at most 1.5e-10, and the yaw is 0.
double pairLoss(double eta)
{
    return 1.0001 * std::sqrt(2.0 * (1e-10 + eta)) + eta;
}

double rebuildTolerance(const Rows& m)
{
    constexpr double delta = 2e-14;
    constexpr double rounding = 1e-14;
    const double b = m.r[0].x * m.r[0].x + m.r[1].x * m.r[1].x;
    if (std::fabs(b) > 1e-20) {
        const double q = std::sqrt(b);
        return pairLoss(2.0 * delta) + 2.0 * pairLoss(3.0 * delta / q) + delta + rounding;
    }
    return 1.0001e-10 + delta + pairLoss(1.5e-10) + delta + rounding;
}

/// The reported angles are in range and never NaN, and a finite rotation
/// is rebuilt from them within rebuildTolerance.
void requireAnglesRebuild(const Matrix3& m, const char* what)
{
    double roll = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    m.askRollPitchYaw(&roll, &pitch, &yaw);
    if (!(roll > -pi && roll <= pi) || !(pitch >= -halfPi && pitch <= halfPi) || !(yaw > -pi && yaw <= pi)) {
        printMatrix("matrix", m);
        fail("%s: angles out of range: roll %.17g, pitch %.17g, yaw %.17g", what, roll, pitch, yaw);
    }

    const Rows rows = fuzz::rowsOf(m);
    if (!fuzz::allFinite(rows) || !(m.askDeterminant() > 0.0)) {
        return;
    }
    const Matrix3 rebuilt(roll, pitch, yaw);
    fuzz::requireOrthonormal(rebuilt, "rebuilt from the reported angles");
    const Rows again = fuzz::rowsOf(rebuilt);
    const double tol = rebuildTolerance(rows);
    for (int i = 0; i < 3; ++i) {
        const Triple d{again.r[i].x - rows.r[i].x, again.r[i].y - rows.r[i].y, again.r[i].z - rows.r[i].z};
        const double distance = fuzz::magnitude(d);
        if (!(distance <= tol)) {
            printMatrix("matrix", m);
            printMatrix("rebuilt", rebuilt);
            fail("%s: row %d rebuilt from roll %.17g, pitch %.17g, yaw %.17g is %.3g away (bound %.3g)", what, i,
                 roll, pitch, yaw, distance, tol);
        }
    }
}

/// Entries of a product or transpose before the repair: row i of A * B is
/// (c0 · B_i, c1 · B_i, c2 · B_i) with c_j the columns of A.
void productEntries(const Rows& a, const Rows& b, double e[9])
{
    const Triple c[3] = {{a.r[0].x, a.r[1].x, a.r[2].x}, {a.r[0].y, a.r[1].y, a.r[2].y}, {a.r[0].z, a.r[1].z, a.r[2].z}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            e[3 * i + j] = fuzz::dot(c[j], b.r[i]);
        }
    }
}

void transposeEntries(const Rows& a, double e[9])
{
    e[0] = a.r[0].x;
    e[1] = a.r[1].x;
    e[2] = a.r[2].x;
    e[3] = a.r[0].y;
    e[4] = a.r[1].y;
    e[5] = a.r[2].y;
    e[6] = a.r[0].z;
    e[7] = a.r[1].z;
    e[8] = a.r[2].z;
}

constexpr std::size_t poolSize = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);

    double first[9];
    for (double& entry : first) {
        entry = in.rawDouble();
    }
    Matrix3 pool[poolSize];
    pool[0] = Matrix3(first);
    requireRepairOf(first, pool[0], "array constructor");
    requireAnglesRebuild(pool[0], "array constructor");

    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        Matrix3& target = pool[in.slot(poolSize)];
        const Matrix3& a = pool[in.slot(poolSize)];
        const Matrix3& b = pool[in.slot(poolSize)];
        switch (op % 8) {
        case 0: {
            double e[9];
            for (double& entry : e) {
                entry = in.number();
            }
            target = Matrix3(e);
            requireRepairOf(e, target, "array constructor");
            break;
        }
        case 1: {
            double e[9];
            productEntries(fuzz::rowsOf(a), fuzz::rowsOf(b), e);
            target = a * b;
            requireRepairOf(e, target, "product");
            break;
        }
        case 2: {
            double e[9];
            productEntries(fuzz::rowsOf(target), fuzz::rowsOf(b), e);
            const Matrix3 product = target * b;
            target *= b;
            if (!fuzz::sameMatrix(target, product)) {
                fail("in-place product differs from the product");
            }
            requireRepairOf(e, target, "in-place product");
            break;
        }
        case 3: {
            double e[9];
            transposeEntries(fuzz::rowsOf(a), e);
            target = a.transpose();
            requireRepairOf(e, target, "transpose");
            break;
        }
        case 4:
            requireAnglesRebuild(a, "pool matrix");
            break;
        case 5: {
            // A near copy: one entry moved by a small amount, which makes the
            // near-rotations that the repair has to straighten.
            double e[9];
            a.asArray(e);
            const Rows source = fuzz::rowsOf(a);
            const bool rotation = fuzz::allFinite(source) && a.askDeterminant() > 0.0;
            const std::size_t k = in.slot(9);
            const double shift = in.number() * std::ldexp(1.0, -static_cast<int>(in.byte() % 64));
            e[k] += shift;
            target = Matrix3(e);
            requireRepairOf(e, target, "array constructor from a near rotation");
            requireAnglesRebuild(target, "array constructor from a near rotation");
            if (rotation && std::fabs(shift) <= 1e-10) {
                const Rows repaired = fuzz::rowsOf(target);
                for (int i = 0; i < 3; ++i) {
                    const Triple d{repaired.r[i].x - source.r[i].x, repaired.r[i].y - source.r[i].y,
                                   repaired.r[i].z - source.r[i].z};
                    const double distance = fuzz::magnitude(d);
                    if (!(distance <= fuzz::nearRotationRepairTolerance)) {
                        printMatrix("rotation", a);
                        printEntries("moved entries", e);
                        printMatrix("repaired", target);
                        fail("a rotation with entry %d moved by %.3g is repaired %.3g away in row %d",
                             static_cast<int>(k), shift, distance, i);
                    }
                }
            }
            break;
        }
        case 6: {
            const double roll = in.number();
            const double pitch = in.number();
            const double yaw = in.number();
            target = Matrix3(roll, pitch, yaw);
            fuzz::requireOrthonormal(target, "angle constructor");
            requireAnglesRebuild(target, "angle constructor");
            break;
        }
        case 7: {
            double e[9];
            a.asArray(e);
            const Matrix3 copy(e);
            if (!fuzz::sameMatrix(copy, a)) {
                printMatrix("matrix", a);
                fail("a matrix written by asArray is not read back unchanged");
            }
            break;
        }
        }
    }
    for (const Matrix3& m : pool) {
        requireAnglesRebuild(m, "pool matrix");
    }
    return 0;
}
