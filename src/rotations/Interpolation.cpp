#include <corvel/rotations.h>

#include "detail/Trig.h"
#include "rotations/QuaternionMath.h"

namespace {

struct Ends {
    double a[4];
    double b[4];  // the sign of b on a's side of the sphere
};

// a and b as arrays, b negated when a · b < 0. At a · b = 0 (a half turn
// apart, no short way) b is kept as given.
Ends endsOf(const corvel::Quaternion& a, const corvel::Quaternion& b)
{
    Ends ends{};
    a.asArray(ends.a);
    b.asArray(ends.b);
    const double dot = ends.a[0] * ends.b[0] + ends.a[1] * ends.b[1] + ends.a[2] * ends.b[2] + ends.a[3] * ends.b[3];
    if (dot < 0.0) {
        for (double& c : ends.b) {
            c = -c;
        }
    }
    return ends;
}

// wa·a + wb·b, normalised.
corvel::Quaternion blend(const Ends& ends, double wa, double wb)
{
    double q[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = wa * ends.a[i] + wb * ends.b[i];
    }
    // With a · b >= 0 the blend is at least 1/√2 long for t in [0, 1], and
    // longer outside; only a non-finite t leaves it unnormalisable, and then
    // its NaN or infinite components stay as they are.
    corvel::detail::normalise(q, 0.0);
    return corvel::detail::QuaternionAccess::fromComponents(q);
}

}  // namespace

namespace corvel {

Quaternion slerp(const Quaternion& a, const Quaternion& b, double t)
{
    const Ends ends = endsOf(a, b);
    if (t == 0.0) {
        return a;
    }
    if (t == 1.0) {
        return detail::QuaternionAccess::fromComponents(ends.b);
    }
    // The arc φ between a and b from the chord lengths, exact for near
    // quaternions: |a − b| = 2 sin(φ/2), |a + b| = 2 cos(φ/2).
    double difference[4];
    double sum[4];
    for (int i = 0; i < 4; ++i) {
        difference[i] = ends.a[i] - ends.b[i];
        sum[i] = ends.a[i] + ends.b[i];
    }
    const double arc = 2.0 * detail::arcTangent2(detail::euclideanLength(difference), detail::euclideanLength(sum));
    if (arc == 0.0) {
        return a;
    }
    const double s = detail::sine(arc);
    return blend(ends, detail::sine((1.0 - t) * arc) / s, detail::sine(t * arc) / s);
}

Quaternion nlerp(const Quaternion& a, const Quaternion& b, double t)
{
    const Ends ends = endsOf(a, b);
    if (t == 0.0) {
        return a;
    }
    if (t == 1.0) {
        return detail::QuaternionAccess::fromComponents(ends.b);
    }
    return blend(ends, 1.0 - t, t);
}

}  // namespace corvel
