#ifndef CORVEL_FUZZ_FUZZSUPPORT_H
#define CORVEL_FUZZ_FUZZSUPPORT_H

// Shared by the fuzz targets: reading numbers out of the fuzzer's bytes,
// reporting a broken promise, and the independent checks (orthonormality
// from the public rows, the throw rules of the frame constructors) that the
// targets hold the library to.

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <corvel/corvel.h>

namespace fuzz {

/// Prints what went wrong and aborts, which libFuzzer records as a crash
/// together with the input that led to it.
[[noreturn]] inline void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::fputs("corvel fuzz finding: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::abort();
}

inline std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// Same bits, or both NaN: the comparison for results that are exact by
/// design, where -0.0 and +0.0 differ.
inline bool sameDouble(double a, double b)
{
    return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

inline bool sameDoubles(const double* a, const double* b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!sameDouble(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

/// Values where the library's tests change outcome, plus the IEEE corners.
/// Raw bytes alone would almost never land on them.
constexpr double interestingDoubles[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    -0.5,
    2.0,
    3.0,
    1e-10,
    -1e-10,
    1e-11,
    2e-10,
    0.9e-10,
    1.1e-10,
    1.0 - 1e-10,
    1.0 + 1e-10,
    1.0 - 5e-11,
    1e-12,
    1e-13,
    1e-14,
    2e-14,
    1e-5,
    1.4142135623730951e-05,
    3.141592653589793,
    -3.141592653589793,
    1.5707963267948966,
    -1.5707963267948966,
    1.5707863267948966,   // a quarter turn less 1e-5
    1.5707963267848966,   // a quarter turn less 1e-11
    1.0471975511965976,
    0.5235987755982988,
    0.7853981633974483,
    0.7071067811865476,
    6.283185307179586,
    1e154,
    1.4e154,
    1e200,
    -1e200,
    1e-154,
    1e-300,
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

constexpr std::int32_t interestingIndices[] = {
    0, 1, 2, 3, -1, 4, 7, -2, 255, 65536, std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max(),
};

/// Reads the fuzzer's bytes front to back; past the end every read gives
/// zero bytes, so a target never needs to check for exhaustion mid-step.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size), position(0) {}

    bool empty() const { return position >= size; }

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    /// Any double at all, NaN payloads, infinities and subnormals included.
    double rawDouble()
    {
        std::uint8_t bytes[sizeof(double)] = {};
        for (std::uint8_t& b : bytes) {
            b = byte();
        }
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    /// A double chosen by one selector byte: the low half of its values picks
    /// an interesting double, the high half reads eight raw bytes.
    double number()
    {
        const std::uint8_t selector = byte();
        if (selector < 128) {
            constexpr std::size_t count = sizeof interestingDoubles / sizeof interestingDoubles[0];
            return interestingDoubles[selector % count];
        }
        return rawDouble();
    }

    /// An index as a caller may convert it into the enumeration: mostly
    /// small values, sometimes any 32-bit value.
    VectorMathCoordType index()
    {
        const std::uint8_t selector = byte();
        std::int32_t value;
        if (selector < 224) {
            constexpr std::size_t count = sizeof interestingIndices / sizeof interestingIndices[0];
            value = interestingIndices[selector % count];
        } else {
            std::uint32_t raw = 0;
            for (int i = 0; i < 4; ++i) {
                raw = (raw << 8) | byte();
            }
            std::memcpy(&value, &raw, sizeof value);
        }
        return static_cast<VectorMathCoordType>(value);
    }

    /// One of count slots.
    std::size_t slot(std::size_t count) { return byte() % count; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// ---------------------------------------------------------------------------
// Plain-double arithmetic in the library's own order of operations, so that
// every comparison with it is exact.

struct Triple {
    double x;
    double y;
    double z;
};

inline Triple tripleOf(const Vector3& v)
{
    double a[3];
    v.asArray(a);
    return Triple{a[0], a[1], a[2]};
}

/// z·b.z + y·b.y + x·b.x, added from the left.
inline double dot(const Triple& a, const Triple& b)
{
    return a.z * b.z + a.y * b.y + a.x * b.x;
}

/// sqrt(x·x + y·y + z·z), added from the left.
inline double magnitude(const Triple& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

inline Triple cross(const Triple& a, const Triple& b)
{
    return Triple{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// One reciprocal, then a multiplication per component.
inline Triple scaledByReciprocal(const Triple& a, double s)
{
    const double r = 1.0 / s;
    return Triple{r * a.x, r * a.y, r * a.z};
}

inline bool perpendicular(const Triple& a, const Triple& b, double tol)
{
    const double m1 = magnitude(a);
    if (m1 < tol) {
        return true;
    }
    const double m2 = magnitude(b);
    if (m2 < tol) {
        return true;
    }
    return !(std::fabs(dot(a, b) / (m2 * m1)) > tol);
}

/// Zeroes the smallest component (z wins ties over both, y over x),
/// exchanges the other two and negates the smaller of them.
inline Triple perpendicularOf(const Triple& v)
{
    const double ax = std::fabs(v.x);
    const double ay = std::fabs(v.y);
    const double az = std::fabs(v.z);
    char which;
    if (ax >= ay) {
        which = ay >= az ? 'z' : 'y';
    } else {
        which = ax >= az ? 'z' : 'x';
    }
    if (which == 'x') {
        return ay >= az ? Triple{0.0, -v.z, v.y} : Triple{0.0, v.z, -v.y};
    }
    if (which == 'y') {
        return ax >= az ? Triple{-v.z, 0.0, v.x} : Triple{v.z, 0.0, -v.x};
    }
    return ay >= ax ? Triple{v.y, -v.x, 0.0} : Triple{-v.y, v.x, 0.0};
}

// ---------------------------------------------------------------------------
// Orthonormality, recomputed from what the public interface shows.

struct Rows {
    Triple r[3];
};

inline Rows rowsOf(const Matrix3& m)
{
    return Rows{{tripleOf(m[VectorMathCoordX]), tripleOf(m[VectorMathCoordY]), tripleOf(m[VectorMathCoordZ])}};
}

/// The six quantities of the orthonormality test, in the library's order.
inline void orthonormalityQuantities(const Rows& m, double q[6])
{
    q[0] = std::fabs(dot(m.r[0], m.r[0]) - 1.0);
    q[1] = std::fabs(dot(m.r[1], m.r[1]) - 1.0);
    q[2] = std::fabs(dot(m.r[2], m.r[2]) - 1.0);
    q[3] = std::fabs(dot(m.r[0], m.r[1]));
    q[4] = std::fabs(dot(m.r[0], m.r[2]));
    q[5] = std::fabs(dot(m.r[1], m.r[2]));
}

/// Aborts unless every quantity is at most 1e-14 or NaN: the promise made
/// for every matrix the library hands out.
inline void requireOrthonormal(const Matrix3& m, const char* what)
{
    const Rows rows = rowsOf(m);
    double q[6];
    orthonormalityQuantities(rows, q);
    for (int i = 0; i < 6; ++i) {
        if (q[i] > 1e-14) {
            fail("%s: orthonormality quantity %d is %.17g; rows (%.17g, %.17g, %.17g) (%.17g, %.17g, %.17g) "
                 "(%.17g, %.17g, %.17g)",
                 what, i + 1, q[i], rows.r[0].x, rows.r[0].y, rows.r[0].z, rows.r[1].x, rows.r[1].y, rows.r[1].z,
                 rows.r[2].x, rows.r[2].y, rows.r[2].z);
        }
    }
}

// How far the repair may move the rows of a matrix that lies within 2e-10
// of a rotation: a frame of unit vectors perpendicular to within 1e-10 (the
// frame constructors' test), or a rotation with one entry moved by at most
// 1e-10. When such a matrix fails the orthonormality test it is rebuilt
// from its roll, pitch and yaw: each of the three (cosine, sine) pairs may
// be snapped onto an axis, losing up to sqrt(2 * (1e-10 + eta)) for an
// error eta in the pair, and the roll and yaw pairs carry the entries' error
// divided by cos(pitch). The snapping before the extraction catches every
// pitch within 1.42e-5 of +-90 degrees, which bounds that amplification:
// eta <= 3 * 2e-10 / 1.42e-5 = 4.3e-5, a loss of at most about 9.3e-3 for
// roll and yaw each and 1.42e-5 for the pitch. A sound repair therefore
// keeps every row within 0.02 of where it was; rows turned further away
// are not the rotation that was given.
constexpr double nearRotationRepairTolerance = 0.02;

inline bool allFinite(const Rows& m)
{
    for (const Triple& t : m.r) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) {
            return false;
        }
    }
    return true;
}

inline bool sameMatrix(const Matrix3& a, const Matrix3& b)
{
    double ea[9];
    double eb[9];
    a.asArray(ea);
    b.asArray(eb);
    return sameDoubles(ea, eb, 9);
}

// ---------------------------------------------------------------------------
// What the frame constructors must do with given vectors: the checks in
// their order, on plain doubles.

enum class Outcome { Built, ZeroVector, NonOrthogonal, BadIndex, Other };

inline const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Built:
        return "no exception";
    case Outcome::ZeroVector:
        return "VectorMathZeroVector";
    case Outcome::NonOrthogonal:
        return "VectorMathNonOrthogonal";
    case Outcome::BadIndex:
        return "VectorMathBadIndex";
    case Outcome::Other:
        return "an exception outside the library's hierarchy";
    }
    return "?";
}

/// The unit vectors a frame from two vectors is made of, when it is made.
struct Frame {
    Outcome outcome;
    Triple u1;
    Triple u2;
    Triple u3;
};

constexpr double frameTolerance = VectorMathDefaultTolerance;

/// Lengths first (first vector, then second), then the perpendicularity of
/// the unit vectors, then the length of their cross product.
inline Frame expectedTwoVectorFrame(const Triple& first, const Triple& second)
{
    Frame frame{Outcome::ZeroVector, {}, {}, {}};
    const double m1 = magnitude(first);
    if (!(m1 >= frameTolerance)) {
        return frame;
    }
    const double m2 = magnitude(second);
    if (!(m2 >= frameTolerance)) {
        return frame;
    }
    frame.u1 = scaledByReciprocal(first, m1);
    frame.u2 = scaledByReciprocal(second, m2);
    if (!perpendicular(frame.u1, frame.u2, frameTolerance)) {
        frame.outcome = Outcome::NonOrthogonal;
        return frame;
    }
    const Triple n = cross(frame.u1, frame.u2);
    const double m3 = magnitude(n);
    if (!(m3 >= frameTolerance)) {
        return frame;
    }
    frame.u3 = scaledByReciprocal(n, m3);
    frame.outcome = Outcome::Built;
    return frame;
}

/// Runs f and names what came out of it.
template <class F>
Outcome outcomeOf(F&& f, std::int32_t* badIndex = nullptr)
{
    try {
        f();
        return Outcome::Built;
    } catch (const VectorMathBadIndex& e) {
        if (badIndex != nullptr) {
            *badIndex = e.askIndex();
        }
        return Outcome::BadIndex;
    } catch (const VectorMathZeroVector&) {
        return Outcome::ZeroVector;
    } catch (const VectorMathNonOrthogonal&) {
        return Outcome::NonOrthogonal;
    } catch (...) {
        return Outcome::Other;
    }
}

inline void requireOutcome(const char* what, Outcome expected, Outcome actual)
{
    if (expected != actual) {
        fail("%s: expected %s, got %s", what, nameOf(expected), nameOf(actual));
    }
}

}  // namespace fuzz

#endif
