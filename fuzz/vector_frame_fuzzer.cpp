// The frame constructors of Matrix3 and the unit vectors of Vector3 and
// Vector2, with arbitrary vectors and tolerances.
//
// They must throw exactly when their rules say, with the checks in their
// order (lengths of the first and second vector, then perpendicularity, then
// the length of the cross product), and a frame they build must be
// orthonormal, right-handed and made of the directions it was given.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <corvel/corvel.h>

#include "FuzzSupport.h"

using fuzz::ByteReader;
using fuzz::fail;
using fuzz::Frame;
using fuzz::Outcome;
using fuzz::Rows;
using fuzz::Triple;

namespace {

Vector3 vectorOf(const Triple& t)
{
    return Vector3(t.x, t.y, t.z);
}

Triple scaled(const Triple& t, double s)
{
    return Triple{s * t.x, s * t.y, s * t.z};
}

Triple sum(const Triple& a, const Triple& b)
{
    return Triple{a.x + b.x, a.y + b.y, a.z + b.z};
}

Triple rawTriple(ByteReader& in)
{
    const double x = in.number();
    const double y = in.number();
    const double z = in.number();
    return Triple{x, y, z};
}

/// A small amount: a number scaled down by up to 2^-63.
double smallAmount(ByteReader& in)
{
    const double value = in.number();
    return value * std::ldexp(1.0, -static_cast<int>(in.byte() % 64));
}

/// Two vectors for a frame: unrelated ones (which mostly fail), a vector and
/// a tilted copy of its perpendicular, or two tilted rows of a rotation, so
/// that the accepting path and the edge of the perpendicularity test are
/// reached as often as the refusing ones.
void pairOfVectors(ByteReader& in, Triple& first, Triple& second)
{
    switch (in.byte() % 3) {
    case 0:
        first = rawTriple(in);
        second = rawTriple(in);
        return;
    case 1: {
        first = rawTriple(in);
        const double s = in.number();
        second = sum(scaled(fuzz::perpendicularOf(first), s), scaled(first, smallAmount(in)));
        return;
    }
    default: {
        const double roll = in.number();
        const double pitch = in.number();
        const double yaw = in.number();
        const Rows r = fuzz::rowsOf(Matrix3(roll, pitch, yaw));
        const std::size_t i = in.slot(3);
        const std::size_t j = (i + 1 + in.slot(2)) % 3;
        first = scaled(r.r[i], in.number());
        second = sum(scaled(r.r[j], in.number()), scaled(r.r[i], smallAmount(in)));
        return;
    }
    }
}

/// Mostly one of the three named kinds, sometimes any int.
int kindOf(ByteReader& in)
{
    const std::uint8_t selector = in.byte();
    if (selector < 240) {
        return selector % 3;
    }
    return static_cast<int>(in.index());
}

double distance(const Triple& a, const Triple& b)
{
    return fuzz::magnitude(Triple{a.x - b.x, a.y - b.y, a.z - b.z});
}


void requireFrame(const char* what, int kind, const Frame& frame, const Matrix3& m)
{
    fuzz::requireOrthonormal(m, what);
    const Rows rows = fuzz::rowsOf(m);
    if (!fuzz::allFinite(rows)) {
        fail("%s: the frame has entries that are not finite", what);
    }
    const double det = m.askDeterminant();
    if (!(std::fabs(det - 1.0) <= 1e-13)) {
        fail("%s: the frame is not right-handed, determinant %.17g", what, det);
    }

    Triple expected[3];
    switch (kind) {
    case 0:
        expected[0] = frame.u1;
        expected[1] = frame.u2;
        expected[2] = frame.u3;
        break;
    case 1:
        expected[0] = frame.u3;
        expected[1] = frame.u1;
        expected[2] = frame.u2;
        break;
    case 2:
        expected[0] = frame.u2;
        expected[1] = frame.u3;
        expected[2] = frame.u1;
        break;
    default: {
        // No named kind assigns no row: the zero rows are repaired.
        const double zeros[9] = {};
        if (!fuzz::sameMatrix(m, Matrix3(zeros))) {
            fail("%s: kind %d assigned rows", what, kind);
        }
        return;
    }
    }
    for (int i = 0; i < 3; ++i) {
        const double d = distance(rows.r[i], expected[i]);
        if (!(d <= fuzz::nearRotationRepairTolerance)) {
            fail("%s: kind %d, row %d is (%.17g, %.17g, %.17g), %.3g away from the given direction "
                 "(%.17g, %.17g, %.17g); unit vectors (%.17g, %.17g, %.17g) (%.17g, %.17g, %.17g)",
                 what, kind, i, rows.r[i].x, rows.r[i].y, rows.r[i].z, d, expected[i].x, expected[i].y,
                 expected[i].z, frame.u1.x, frame.u1.y, frame.u1.z, frame.u2.x, frame.u2.y, frame.u2.z);
        }
    }
}

void checkTwoVectors(ByteReader& in)
{
    const int kind = kindOf(in);
    Triple first;
    Triple second;
    pairOfVectors(in, first, second);

    const Frame frame = fuzz::expectedTwoVectorFrame(first, second);
    const Vector3 a = vectorOf(first);
    const Vector3 b = vectorOf(second);
    Matrix3 m;
    const Outcome actual =
        fuzz::outcomeOf([&] { m = Matrix3(static_cast<Matrix3::TwoVectorInput>(kind), a, b); });
    if (actual != frame.outcome) {
        fail("two-vector frame of kind %d from (%.17g, %.17g, %.17g) and (%.17g, %.17g, %.17g): expected %s, got %s",
             kind, first.x, first.y, first.z, second.x, second.y, second.z, fuzz::nameOf(frame.outcome),
             fuzz::nameOf(actual));
    }
    if (actual == Outcome::Built) {
        requireFrame("two-vector frame", kind, frame, m);
    }
}

void checkOneVector(ByteReader& in)
{
    const int kind = kindOf(in);
    Triple given;
    Triple unused;
    pairOfVectors(in, given, unused);

    const Vector3 v = vectorOf(given);
    const Triple p = fuzz::perpendicularOf(given);
    const Triple libraryP = fuzz::tripleOf(v.askPerpendicular());
    if (!fuzz::sameDouble(p.x, libraryP.x) || !fuzz::sameDouble(p.y, libraryP.y) ||
        !fuzz::sameDouble(p.z, libraryP.z)) {
        fail("askPerpendicular of (%.17g, %.17g, %.17g) gives (%.17g, %.17g, %.17g), expected (%.17g, %.17g, %.17g)",
             given.x, given.y, given.z, libraryP.x, libraryP.y, libraryP.z, p.x, p.y, p.z);
    }

    // Only the named kinds run the checks; any other value assigns nothing
    // and so cannot fail.
    const bool named = kind >= 0 && kind <= 2;
    const Frame frame = named ? fuzz::expectedTwoVectorFrame(given, p) : Frame{Outcome::Built, {}, {}, {}};
    Matrix3 m;
    const Outcome actual =
        fuzz::outcomeOf([&] { m = Matrix3(static_cast<Matrix3::OneVectorInput>(kind), v); });
    if (actual != frame.outcome) {
        fail("one-vector frame of kind %d from (%.17g, %.17g, %.17g): expected %s, got %s", kind, given.x, given.y,
             given.z, fuzz::nameOf(frame.outcome), fuzz::nameOf(actual));
    }
    if (actual == Outcome::Built) {
        requireFrame("one-vector frame", kind, frame, m);
    }
}

void checkUnit3(ByteReader& in)
{
    const Triple t = rawTriple(in);
    const double tol = in.number();
    const Vector3 v = vectorOf(t);
    Vector3 unit;
    const Outcome actual = fuzz::outcomeOf([&] { unit = v.askUnit(tol); });
    const double m = fuzz::magnitude(t);
    const Outcome expected = m >= tol ? Outcome::Built : Outcome::ZeroVector;
    if (actual != expected) {
        fail("Vector3 (%.17g, %.17g, %.17g) askUnit(%.17g), length %.17g: expected %s, got %s", t.x, t.y, t.z, tol,
             m, fuzz::nameOf(expected), fuzz::nameOf(actual));
    }
    const Triple after = fuzz::tripleOf(v);
    if (!fuzz::sameDouble(after.x, t.x) || !fuzz::sameDouble(after.y, t.y) || !fuzz::sameDouble(after.z, t.z)) {
        fail("askUnit changed its vector");
    }
    if (actual == Outcome::Built) {
        const Triple want = fuzz::scaledByReciprocal(t, m);
        const Triple got = fuzz::tripleOf(unit);
        if (!fuzz::sameDouble(got.x, want.x) || !fuzz::sameDouble(got.y, want.y) || !fuzz::sameDouble(got.z, want.z)) {
            fail("Vector3 (%.17g, %.17g, %.17g) askUnit(%.17g) gives (%.17g, %.17g, %.17g), expected (%.17g, %.17g, "
                 "%.17g)",
                 t.x, t.y, t.z, tol, got.x, got.y, got.z, want.x, want.y, want.z);
        }
    }
}

void checkUnit2(ByteReader& in)
{
    const double x = in.number();
    const double y = in.number();
    const double tol = in.number();
    const Vector2 v(x, y);
    Vector2 unit;
    const Outcome actual = fuzz::outcomeOf([&] { unit = v.askUnit(tol); });
    const double m = std::sqrt(x * x + y * y);
    const Outcome expected = m >= tol ? Outcome::Built : Outcome::ZeroVector;
    if (actual != expected) {
        fail("Vector2 (%.17g, %.17g) askUnit(%.17g), length %.17g: expected %s, got %s", x, y, tol, m,
             fuzz::nameOf(expected), fuzz::nameOf(actual));
    }
    if (actual == Outcome::Built) {
        const double r = 1.0 / m;
        double got[2];
        unit.asArray(got);
        if (!fuzz::sameDouble(got[0], r * x) || !fuzz::sameDouble(got[1], r * y)) {
            fail("Vector2 (%.17g, %.17g) askUnit(%.17g) gives (%.17g, %.17g)", x, y, tol, got[0], got[1]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    while (!in.empty()) {
        switch (in.byte() % 4) {
        case 0:
            checkTwoVectors(in);
            break;
        case 1:
            checkOneVector(in);
            break;
        case 2:
            checkUnit3(in);
            break;
        default:
            checkUnit2(in);
            break;
        }
    }
    return 0;
}
