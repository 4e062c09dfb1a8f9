#include <corvel/rotations.h>

#include <cmath>

#include "detail/AxisLock.h"
#include "detail/EulerForms.h"
#include "detail/Trig.h"
#include "rotations/SequenceError.h"

// Every sequence relabels the x, y, z or the x, y, x form of
// detail/EulerForms.h, whose layout table and entries Matrix3 and the batch
// kernels share.

namespace {

using corvel::EulerSequence;
using corvel::detail::EulerLayout;

EulerLayout layoutOf(EulerSequence sequence)
{
    const int index = static_cast<int>(sequence);
    if (!corvel::detail::isEulerSequence(index)) {
        corvel::detail::throwUnknownSequence();
    }
    return corvel::detail::eulerLayout(index);
}

bool isIdentity(const EulerLayout& r)
{
    return r.axis[0] == 0 && r.axis[1] == 1 && r.axis[2] == 2;
}

// The matrix of the x, y, x form: Rx(c) · Ry(b) · Rx(a), row by row.
void repeatedAxisMatrix(double a, double b, double c, double (&m)[9])
{
    double sa = 0.0;
    double ca = 1.0;
    double sb = 0.0;
    double cb = 1.0;
    double sc = 0.0;
    double cc = 1.0;
    corvel::detail::sineAndCosine(a, sa, ca);
    corvel::detail::sineAndCosine(b, sb, cb);
    corvel::detail::sineAndCosine(c, sc, cc);
    corvel::detail::repeatedAxisEntries(ca, sa, cb, sb, cc, sc, m);
}

// +1 for an even σ, −1 for an odd one: the sign by which the form's angles
// are turned.
double parityOf(const EulerLayout& r)
{
    return r.negated ? -1.0 : 1.0;
}

// atan2 with a zero sine of either sign read as +0, so that every angle
// lies in (−π, π].
double angleOf(double sine, double cosine)
{
    return corvel::detail::arcTangent2(sine + 0.0, cosine);
}

struct Angles {
    double a;  // about the first axis
    double b;  // about the second
    double c;  // about the third
    bool locked;
};

// The angles of the x, y, z form read through σ (X(p, q) = M(σp, σq)), each
// turned by the parity. At the lock only a ± c is known: it goes into a,
// or into c when firstZero.
Angles threeAxisAngles(const double (&m)[9], const EulerLayout& r, bool firstZero)
{
    const auto X = [&](int p, int q) { return m[3 * r.axis[p] + r.axis[q]]; };
    const double e = parityOf(r);
    const double squaredCosine = X(0, 0) * X(0, 0) + X(1, 0) * X(1, 0);
    Angles angles{};
    angles.b = angleOf(-e * X(2, 0), std::sqrt(squaredCosine));
    angles.locked = corvel::detail::isLocked(squaredCosine);
    if (!angles.locked) {
        angles.a = angleOf(e * X(2, 1), X(2, 2));
        angles.c = angleOf(e * X(1, 0), X(0, 0));
    } else if (firstZero) {
        // Either lock: X(0, 1) = ∓sin(α ∓ γ), X(1, 1) = cos(α ∓ γ).
        angles.a = 0.0;
        angles.c = angleOf(-e * X(0, 1), X(1, 1));
    } else {
        const double side = -X(2, 0) > 0.0 ? 1.0 : -1.0;
        angles.a = angleOf(e * side * X(0, 1), X(1, 1));
        angles.c = 0.0;
    }
    return angles;
}

// The angles of the x, y, x form read through σ. An odd σ gives the form's
// angles negated; (−α, −β, −γ) is the same rotation as (π − α, β, π − γ),
// which keeps the middle angle in [0, π] and is read off with the cosines
// negated.
Angles repeatedAxisAngles(const double (&m)[9], const EulerLayout& r, bool firstZero)
{
    const auto X = [&](int p, int q) { return m[3 * r.axis[p] + r.axis[q]]; };
    const double e = parityOf(r);
    const double squaredSine = X(0, 1) * X(0, 1) + X(0, 2) * X(0, 2);
    Angles angles{};
    angles.b = angleOf(std::sqrt(squaredSine), X(0, 0));
    angles.locked = corvel::detail::isLocked(squaredSine);
    if (!angles.locked) {
        angles.a = angleOf(X(0, 1), e * X(0, 2));
        angles.c = angleOf(X(1, 0), -e * X(2, 0));
    } else if (firstZero) {
        // b near 0: X is Rx(e·(a + c)); b near π: X(1, 1) = cos(e·(c − a))
        // and X(2, 1) = sin(e·(c − a)).
        angles.a = 0.0;
        angles.c = angleOf(e * X(2, 1), X(1, 1));
    } else {
        const double side = X(0, 0) > 0.0 ? 1.0 : -1.0;
        angles.a = angleOf(e * side * X(2, 1), X(1, 1));
        angles.c = 0.0;
    }
    return angles;
}

}  // namespace

namespace corvel {

Matrix3 eulerMatrix(EulerSequence sequence, double a1, double a2, double a3)
{
    const EulerLayout r = layoutOf(sequence);
    const double first = r.reversed ? a3 : a1;
    const double third = r.reversed ? a1 : a3;
    const double a = r.negated ? -first : first;
    const double b = r.negated ? -a2 : a2;
    const double c = r.negated ? -third : third;
    double form[9];
    if (r.repeated) {
        repeatedAxisMatrix(a, b, c, form);
    } else {
        const Matrix3 threeAxes(a, b, c);
        if (isIdentity(r)) {
            return threeAxes;
        }
        threeAxes.asArray(form);
    }
    double entries[9];
    for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 3; ++q) {
            entries[3 * r.axis[p] + r.axis[q]] = form[3 * p + q];
        }
    }
    return Matrix3(entries);
}

bool askEulerAngles(const Matrix3& m, EulerSequence sequence, double* a1, double* a2, double* a3)
{
    const EulerLayout r = layoutOf(sequence);
    double entries[9];
    m.asArray(entries);
    if (sequence == EulerSequence::ExtrinsicXYZ) {
        m.askRollPitchYaw(a1, a2, a3);
        return detail::isLocked(entries[0] * entries[0] + entries[3] * entries[3]);
    }
    const Angles angles = r.repeated ? repeatedAxisAngles(entries, r, r.reversed)
                                     : threeAxisAngles(entries, r, r.reversed);
    *a1 = r.reversed ? angles.c : angles.a;
    *a2 = angles.b;
    *a3 = r.reversed ? angles.a : angles.c;
    return angles.locked;
}

}  // namespace corvel
