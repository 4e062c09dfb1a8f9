#include <corvel/Matrix3.h>

#include <cmath>

#include "detail/AxisLock.h"
#include "detail/ComponentIndex.h"
#include "detail/EulerForms.h"
#include "detail/FrameAxes.h"
#include "detail/OrthoNormalTest.h"
#include "detail/Trig.h"
#include "detail/UnitVector.h"

namespace {

// Entries this close to 0 or ±1 are snapped; every (cosine, sine) pair of a
// rebuild is normalised with the same tolerance.
constexpr double axisTolerance = VectorMathDefaultTolerance;

// Next to an entry snapped to ±1, the entries of its column up to this size
// are cleared: a unit column whose entry lies within 1e-10 of ±1 leaves
// about 1.4e-5 for the other two, a little more when the matrix is slightly
// off orthonormal; 1e-4 covers that and stays far below entries that matter.
constexpr double columnClearance = 1e-4;

// +1 for a positive value, -1 for everything else: zeros of both signs and
// NaN go to -1, so that a cleared pair always lands on a definite axis.
double signOf(double value)
{
    return value > 0 ? 1.0 : -1.0;
}

}

// ---------------------------------------------------------------------------
// Storage, access and comparison

Matrix3::Matrix3() : rows{Vector3(1.0, 0.0, 0.0), Vector3(0.0, 1.0, 0.0), Vector3(0.0, 0.0, 1.0)} {}

Matrix3::Matrix3(const Matrix3& other) = default;

Matrix3& Matrix3::operator=(const Matrix3& other) = default;

const Vector3 Matrix3::operator[](VectorMathCoordType index) const
{
    return corvel::detail::componentAt(index, {&rows[0], &rows[1], &rows[2]});
}

void Matrix3::asArray(double* const entries) const
{
    for (int i = 0; i < 3; ++i) {
        rows[i].asArray(entries + 3 * i);
    }
}

bool Matrix3::isEqual(const Matrix3& other, double tol) const
{
    // Row by row: the tolerance bounds each row's difference on its own.
    for (int i = 0; i < 3; ++i) {
        if (!rows[i].isEqual(other.rows[i], tol)) {
            return false;
        }
    }
    return true;
}

bool Matrix3::operator==(const Matrix3& other) const
{
    return isEqual(other, VectorMathDefaultTolerance);
}

bool Matrix3::operator!=(const Matrix3& other) const
{
    return !isEqual(other, VectorMathDefaultTolerance);
}

double Matrix3::askDeterminant() const
{
    double entries[9];
    asArray(entries);
    return corvel::detail::determinantOfRows(entries);
}

void Matrix3::initialize(const Vector3& r0, const Vector3& r1, const Vector3& r2)
{
    rows[0] = r0;
    rows[1] = r1;
    rows[2] = r2;
}

const Vector3 Matrix3::askTopVector() const
{
    return Vector3(rows[0].x, rows[1].x, rows[2].x);
}

const Vector3 Matrix3::askMiddleVector() const
{
    return Vector3(rows[0].y, rows[1].y, rows[2].y);
}

const Vector3 Matrix3::askBottomVector() const
{
    return Vector3(rows[0].z, rows[1].z, rows[2].z);
}

// ---------------------------------------------------------------------------
// Orientation angles

Matrix3::TrigValues::TrigValues(double angle) : cosine(0.0), sine(0.0)
{
    corvel::detail::sineAndCosine(angle, sine, cosine);
}

Matrix3::TrigValues::TrigValues(double cosine, double sine) : cosine(cosine), sine(sine)
{
    adjustValues(axisTolerance);
}

void Matrix3::TrigValues::initialize(double cosine, double sine)
{
    this->cosine = cosine;
    this->sine = sine;
    adjustValues(axisTolerance);
}

double Matrix3::TrigValues::askCosine() const
{
    return cosine;
}

double Matrix3::TrigValues::askSine() const
{
    return sine;
}

double Matrix3::TrigValues::askAngle() const
{
    return corvel::detail::arcTangent2(sine, cosine);
}

void Matrix3::TrigValues::adjustValues(double tol)
{
    const double c = cosine;
    const double s = sine;
    const double nearOne = 1.0 - tol;

    // Each test is written as the comparison that the NaN path needs: a NaN
    // sine counts as near zero, a NaN cosine as near zero but not near one.
    if (std::fabs(c) > nearOne) {
        cosine = signOf(c);
        sine = 0.0;
        return;
    }
    if (!(std::fabs(s) > tol)) {
        cosine = signOf(c);
        sine = 0.0;
        return;
    }
    if (std::fabs(s) > nearOne || !(std::fabs(c) > tol)) {
        sine = signOf(s);
        cosine = 0.0;
        return;
    }

    const double c2 = c * c;
    const double s2 = s * s;
    const double e = std::fabs(c2 + s2 - 1.0);
    if (e < tol * tol) {
        return;
    }
    // Keep the larger value, which carries the better relative precision,
    // and recompute the smaller from it.
    if (std::fabs(c) > std::fabs(s)) {
        sine = signOf(s) * std::sqrt(1.0 - c2);
    } else {
        cosine = signOf(c) * std::sqrt(1.0 - s2);
    }
}

void Matrix3::initialize(const TrigValues& roll, const TrigValues& pitch, const TrigValues& yaw)
{
    const double cr = roll.askCosine();
    const double sr = roll.askSine();
    const double cp = pitch.askCosine();
    const double sp = pitch.askSine();
    const double cy = yaw.askCosine();
    const double sy = yaw.askSine();

    double m[9];
    corvel::detail::threeAxisEntries(cr, sr, cp, sp, cy, sy, m);
    rows[0] = Vector3(m[0], m[1], m[2]);
    rows[1] = Vector3(m[3], m[4], m[5]);
    rows[2] = Vector3(m[6], m[7], m[8]);
}

void Matrix3::askAngleCosines(TrigValues* roll, TrigValues* pitch, TrigValues* yaw) const
{
    const double m00 = rows[0].x;
    const double m10 = rows[1].x;
    const double m20 = rows[2].x;

    // b at or below the lock means cos(pitch) is zero for the extraction: ±90°.
    const double b = m00 * m00 + m10 * m10;
    if (!corvel::detail::isLocked(b)) {
        const double q = std::sqrt(b);
        pitch->initialize(q, -m20);
        const double r = 1.0 / q;
        roll->initialize(r * rows[2].z, r * rows[2].y);
        yaw->initialize(r * m00, r * m10);
        return;
    }

    // Pitch at ±90° (or b is NaN): roll and yaw turn about the same axis and
    // only their combination is known, so all of it goes into the roll.
    yaw->initialize(1.0, 0.0);
    if (m20 < 0) {
        pitch->initialize(0.0, 1.0);
        roll->initialize(rows[1].y, rows[0].y);
    } else {
        pitch->initialize(0.0, -1.0);
        roll->initialize(rows[1].y, -rows[0].y);
    }
}

void Matrix3::askRollPitchYaw(double* roll, double* pitch, double* yaw) const
{
    TrigValues rollPair(0.0);
    TrigValues pitchPair(0.0);
    TrigValues yawPair(0.0);
    askAngleCosines(&rollPair, &pitchPair, &yawPair);
    *roll = rollPair.askAngle();
    *pitch = pitchPair.askAngle();
    *yaw = yawPair.askAngle();
}

// ---------------------------------------------------------------------------
// Orthonormalization

bool Matrix3::isOrthoNormal() const
{
    double entries[9];
    asArray(entries);
    return corvel::detail::passesOrthoNormalTest(entries);
}

bool Matrix3::adjustAxes()
{
    bool changed = false;
    for (Vector3& row : rows) {
        double* const entries[3] = {&row.x, &row.y, &row.z};
        for (int j = 0; j < 3; ++j) {
            const double a = *entries[j];
            if (std::fabs(a) <= axisTolerance) {
                // -0.0 compares equal to zero and keeps its sign.
                if (a != 0) {
                    *entries[j] = 0.0;
                    changed = true;
                }
                continue;
            }
            if (std::fabs(std::fabs(a) - 1.0) <= axisTolerance) {
                // A unit entry leaves no length for the rest of the row.
                const double unit = a > 0 ? 1.0 : -1.0;
                if (a != unit) {
                    *entries[j] = unit;
                    changed = true;
                }
                for (int k = 0; k < 3; ++k) {
                    if (k != j && *entries[k] != 0) {
                        *entries[k] = 0.0;
                        changed = true;
                    }
                }
                // Nor for the rest of its column: in a matrix near
                // orthonormal those entries are about 1.4e-5 at most, and
                // they go as well. Left beside a row cleared to a unit, they
                // describe no rotation, and the extraction would read its
                // case, a scale or a roll from the leftovers and turn the
                // matrix by up to a half turn. Larger entries stay, as they
                // do in a matrix far from orthonormal.
                for (Vector3& other : rows) {
                    double& entry = j == 0 ? other.x : (j == 1 ? other.y : other.z);
                    if (&other != &row && entry != 0 && std::fabs(entry) <= columnClearance) {
                        entry = 0.0;
                        changed = true;
                    }
                }
                break;
            }
        }
    }
    return changed;
}

void Matrix3::reconstructMatrix(bool adjust)
{
    TrigValues roll(0.0);
    TrigValues pitch(0.0);
    TrigValues yaw(0.0);
    if (adjust) {
        adjustAxes();
    }
    askAngleCosines(&roll, &pitch, &yaw);
    initialize(roll, pitch, yaw);
    if (adjust) {
        adjustAxes();
    }
}

bool Matrix3::orthoNormalize()
{
    // No counter: a rebuild from normalised pairs always passes the test, so
    // the loop ends after the second rebuild at the latest (the snapping
    // around the first one is what can make a second necessary).
    bool first = true;
    while (!isOrthoNormal()) {
        reconstructMatrix(first);
        first = false;
    }
    return !first;
}

// ---------------------------------------------------------------------------
// Rotation constructors
//
// Each starts from zero rows, writes them and ends with orthoNormalize, whose
// flag nobody needs: a matrix written orthonormal is kept exactly as written.

Matrix3::Matrix3(const double* const entries) : rows{Vector3(entries), Vector3(entries + 3), Vector3(entries + 6)}
{
    // The test reads the caller's entries, which the rows copy exactly, so
    // that it need not wait for the copies to be stored and read back.
    if (!corvel::detail::passesOrthoNormalTest(entries)) {
        orthoNormalize();
    }
}

Matrix3::Matrix3(double roll, double pitch, double yaw) : rows{}
{
    const TrigValues yawPair(yaw);
    const TrigValues pitchPair(pitch);
    const TrigValues rollPair(roll);
    initialize(rollPair, pitchPair, yawPair);
    orthoNormalize();
}

Matrix3::Matrix3(double angle, const Vector3& axis) : rows{}
{
    // An axis too short to give a direction turns nothing: with u = 0,
    // s = 0 and c = 1 the rows below reduce to the identity.
    Vector3 u;
    double s = 0.0;
    double c = 1.0;
    if (corvel::detail::assignUnit(axis, VectorMathDefaultTolerance, u)) {
        corvel::detail::sineAndCosine(angle, s, c);
    }

    const double x = u.x;
    const double y = u.y;
    const double z = u.z;
    const double t = 1.0 - c;
    rows[0] = Vector3((t * x) * x + c, (t * x) * y - z * s, y * s + (t * x) * z);
    rows[1] = Vector3(z * s + (t * x) * y, (t * y) * y + c, (t * y) * z - x * s);
    rows[2] = Vector3((t * x) * z - y * s, x * s + (t * y) * z, (t * z) * z + c);
    orthoNormalize();
}

Matrix3::Matrix3(OneVectorInput kind, const Vector3& v) : rows{}
{
    // The perpendicular comes from v itself, so it is exactly perpendicular
    // and only the length tests can fail.
    const Vector3 p = v.askPerpendicular();
    switch (kind) {
    case OneVectorX:
        initialize(TwoVectorXY, v, p);
        break;
    case OneVectorY:
        initialize(TwoVectorYZ, v, p);
        break;
    case OneVectorZ:
        initialize(TwoVectorZX, v, p);
        break;
    }
    orthoNormalize();
}

Matrix3::Matrix3(TwoVectorInput kind, const Vector3& first, const Vector3& second) : rows{}
{
    initialize(kind, first, second);
    orthoNormalize();
}

Matrix3::Matrix3(int, const Vector3&) : rows{}
{
    throw VectorMathNonOrthogonal();
}

void Matrix3::initialize(TwoVectorInput kind, const Vector3& first, const Vector3& second)
{
    // Every check runs before any row is written, whatever the kind.
    Vector3 units[3];
    switch (corvel::detail::unitAxes(first, second, units)) {
    case corvel::detail::AxesVerdict::Frame:
        break;
    case corvel::detail::AxesVerdict::ZeroVector:
        throw VectorMathZeroVector();
    case corvel::detail::AxesVerdict::NonOrthogonal:
        throw VectorMathNonOrthogonal();
    }
    const Vector3& u1 = units[0];
    const Vector3& u2 = units[1];
    const Vector3& u3 = units[2];
    switch (kind) {
    case TwoVectorXY:
        initialize(u1, u2, u3);
        break;
    case TwoVectorYZ:
        initialize(u3, u1, u2);
        break;
    case TwoVectorZX:
        initialize(u2, u3, u1);
        break;
    }
}

// ---------------------------------------------------------------------------
// Products and transpose

const Matrix3 Matrix3::transpose() const
{
    Matrix3 result;
    result.initialize(askTopVector(), askMiddleVector(), askBottomVector());
    result.orthoNormalize();
    return result;
}

const Matrix3 Matrix3::operator*(const Matrix3& m) const
{
    const Vector3 c0 = askTopVector();
    const Vector3 c1 = askMiddleVector();
    const Vector3 c2 = askBottomVector();
    Matrix3 result;
    for (int i = 0; i < 3; ++i) {
        const Vector3& row = m.rows[i];
        result.rows[i] = Vector3(c0.dot(row), c1.dot(row), c2.dot(row));
    }
    result.orthoNormalize();
    return result;
}

Matrix3& Matrix3::operator*=(const Matrix3& m)
{
    // The product is formed in full before this matrix is replaced, so
    // a *= a gives a * a.
    *this = *this * m;
    return *this;
}
