#ifndef CORVEL_IO_H
#define CORVEL_IO_H

/// @file io.h
/// Stream output of every value type, for logs and test failure messages.
///
/// Each value prints the way it would be written in code, with every double
/// at round-trip precision (max_digits10 significant digits), so that a
/// printed component parses back to the very same double:
///
/// @code{.unparsed}
/// Vector2(1, 2)          Point2(1, 2)
/// Vector3(1, 2, 3)       Point3(0.10000000000000001, 2, 3)
/// Point4(2, 4, 6, 2)
/// Matrix3[(0, -1, 0), (1, 0, 0), (0, 0, 1)]
/// CoordSys(Point3(1, 2, 3), Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)])
/// @endcode
///
/// A Matrix3 prints its three rows, a CoordSys its origin and its matrix.
/// Special values print the same on every platform: `-0` keeps its sign,
/// infinities print as `inf` and `-inf`, a NaN as `nan` (or `-nan` when its
/// sign bit is set).
///
/// The operators are inline and use only the public interface of the
/// classes; nothing here is part of the shared library. They leave the
/// caller's stream as they found it: format flags and precision are restored
/// on return, also when the stream throws. A field width set before the call
/// is not applied to the value and is reset, as after any formatted output.

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/Point2.h>
#include <corvel/Point3.h>
#include <corvel/Point4.h>
#include <corvel/Vector2.h>
#include <corvel/Vector3.h>
#include <corvel/VectorMath.h>

/// Writes the doubles of one value to a stream in the form of io.h, and
/// gives the stream back its format flags and precision when it goes out of
/// scope. Every operator<< of io.h makes one for the duration of its output.
class VectorMathStreamGuard {
public:
    /// Saves the flags and precision of out, then selects the general
    /// floating-point format at round-trip precision with no other flags.
    explicit VectorMathStreamGuard(std::ostream& stream)
        : out(stream), flags(stream.flags()), precision(stream.precision())
    {
        out.flags(std::ios_base::dec);
        out.precision(std::numeric_limits<double>::max_digits10);
        out.width(0);
    }

    /// Restores the flags and precision saved by the constructor.
    ~VectorMathStreamGuard()
    {
        out.flags(flags);
        out.precision(precision);
    }

    VectorMathStreamGuard(const VectorMathStreamGuard&) = delete;
    VectorMathStreamGuard& operator=(const VectorMathStreamGuard&) = delete;

    /// Writes one double: finite values with max_digits10 significant digits
    /// (so `-0` for negative zero), `inf`, `-inf`, `nan` or `-nan` otherwise.
    /// Returns the stream.
    std::ostream& number(double value)
    {
        if (std::isnan(value)) {
            return out << (std::signbit(value) ? "-nan" : "nan");
        }
        if (std::isinf(value)) {
            return out << (value < 0.0 ? "-inf" : "inf");
        }
        return out << value;
    }

    /// Writes name followed by the first count components of value, read
    /// through its operator[] from VectorMathCoordX on: "name(x, y, …)".
    /// Returns the stream.
    template <typename T>
    std::ostream& components(const char* name, const T& value, std::int32_t count)
    {
        out << name << '(';
        for (std::int32_t index = 0; index < count; ++index) {
            if (index > 0) {
                out << ", ";
            }
            number(value[static_cast<VectorMathCoordType>(index)]);
        }
        return out << ')';
    }

    /// Writes the three rows of a matrix: "Matrix3[(…), (…), (…)]". Returns
    /// the stream.
    std::ostream& matrix(const Matrix3& m)
    {
        out << "Matrix3[";
        components("", m[VectorMathCoordX], 3) << ", ";
        components("", m[VectorMathCoordY], 3) << ", ";
        components("", m[VectorMathCoordZ], 3);
        return out << ']';
    }

private:
    std::ostream& out;
    const std::ios_base::fmtflags flags;
    const std::streamsize precision;
};

/// Prints `Vector2(x, y)`.
inline std::ostream& operator<<(std::ostream& out, const Vector2& v)
{
    return VectorMathStreamGuard(out).components("Vector2", v, 2);
}

/// Prints `Point2(x, y)`.
inline std::ostream& operator<<(std::ostream& out, const Point2& p)
{
    return VectorMathStreamGuard(out).components("Point2", p, 2);
}

/// Prints `Vector3(x, y, z)`.
inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return VectorMathStreamGuard(out).components("Vector3", v, 3);
}

/// Prints `Point3(x, y, z)`.
inline std::ostream& operator<<(std::ostream& out, const Point3& p)
{
    return VectorMathStreamGuard(out).components("Point3", p, 3);
}

/// Prints `Point4(x, y, z, w)`: the four stored components, not divided by w.
inline std::ostream& operator<<(std::ostream& out, const Point4& p)
{
    return VectorMathStreamGuard(out).components("Point4", p, 4);
}

/// Prints `Matrix3[(row 0), (row 1), (row 2)]`: row i holds m[i][0..2], the
/// axis i of the frame.
inline std::ostream& operator<<(std::ostream& out, const Matrix3& m)
{
    return VectorMathStreamGuard(out).matrix(m);
}

/// Prints `CoordSys(Point3(origin), Matrix3[(x axis), (y axis), (z axis)])`.
inline std::ostream& operator<<(std::ostream& out, const CoordSys& system)
{
    VectorMathStreamGuard guard(out);
    out << "CoordSys(";
    guard.components("Point3", system.getOrigin(), 3) << ", ";
    guard.matrix(system.getMatrix());
    return out << ')';
}

#endif
