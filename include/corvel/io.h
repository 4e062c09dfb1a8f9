#ifndef CORVEL_IO_H
#define CORVEL_IO_H

/// @file io.h
/// Stream output of every value type, for logs and test failure messages.
///
/// Each value prints the way it would be written in code, with every double
/// as the shortest text that reads back to the very same double
/// (std::to_chars), so 0.1 prints as `0.1`:
///
/// @code{.unparsed}
/// Vector2(1, 2)          Point2(1, 2)
/// Vector3(1, 2, 3)       Point3(0.1, 2, 3)
/// Point4(2, 4, 6, 2)
/// Matrix3[(0, -1, 0), (1, 0, 0), (0, 0, 1)]
/// CoordSys(Point3(1, 2, 3), Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)])
/// @endcode
///
/// A double prints in fixed or in scientific notation, whichever is
/// shorter (`1e-20`, `6.123233995736766e-17`, `1e+300`, `123456.789`), with a
/// '.' whatever the stream's locale. A Matrix3 prints its three rows, a
/// CoordSys its origin and its matrix. Special values print the same on
/// every platform: `-0` keeps its sign, infinities print as `inf` and
/// `-inf`, a NaN as `nan` (or `-nan` when its sign bit is set).
///
/// The operators are inline and use only the public interface of the
/// classes; nothing here is part of the shared library. They leave the
/// caller's stream as they found it: format flags and precision are not
/// applied to the value, and the flags are restored on return, also when the
/// stream throws. A field width set before the call is not applied to the
/// value and is reset, as after any formatted output.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <ostream>
#include <type_traits>
#include <utility>

#include <corvel/CoordSys.h>
#include <corvel/Matrix3.h>
#include <corvel/Point2.h>
#include <corvel/Point3.h>
#include <corvel/Point4.h>
#include <corvel/Vector2.h>
#include <corvel/Vector3.h>
#include <corvel/VectorMath.h>

namespace corvel {

/// Room for any text that doubleText writes: the longest, such as
/// "-2.2250738585072014e-308", has 24 characters.
constexpr std::size_t doubleTextSize = 32;

namespace detail {

/// Adds one unit in the last digit to the digits of "[-]d[.ddd]e±XX"; false
/// (and the digits undefined) when they are all nines, whose next digits up
/// have one digit and are tried with the shortest.
inline bool nextDigitsUp(char* scientific)
{
    char* last = scientific;
    while (*last != 'e') {
        ++last;
    }
    for (char* digit = last - 1; digit >= scientific; --digit) {
        if (*digit == '9') {
            *digit = '0';
        } else if (*digit >= '0' && *digit <= '8') {
            ++*digit;
            return true;
        }
    }
    return false;
}

/// Writes finite value into text (room for doubleTextSize characters) as
/// std::to_chars(first, last, value) does, and returns the end: the fewest
/// significant digits that read back to the same bits, the nearest such
/// digits to value, then fixed notation unless scientific is shorter. For C++
/// runtimes without a floating-point std::to_chars. The digits come from
/// printf's "%.*e" and strtod, which reads them back; both in the "C"
/// locale's form, as a program that never calls setlocale has it. The text
/// is to_chars's only where both round correctly, as C runtimes that follow
/// IEEE 754's conversion rules do (glibc, musl, emscripten's); Microsoft's
/// C runtime does not.
inline char* shortestDoubleText(double value, char* text)
{
    // Scientific text of n digits: "[-]d[.ddd]e±XX[X]".
    // A power of two has a wider interval of numbers that read back to it
    // above than below, so the nearest digits may miss it where the next
    // ones up in magnitude still read back.
    int binaryExponent = 0;
    const bool powerOfTwo = std::fabs(std::frexp(value, &binaryExponent)) == 0.5;
    char scientific[doubleTextSize];
    int length = 0;
    for (int precision = 0; precision <= 16; ++precision) {
        length = std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) {
            break;
        }
        if (powerOfTwo && nextDigitsUp(scientific) && std::strtod(scientific, nullptr) == value) {
            break;
        }
    }
    // The digits, the decimal exponent of the first one, the sign.
    const bool negative = scientific[0] == '-';
    const char* mantissa = scientific + (negative ? 1 : 0);
    char digits[18];
    int digitCount = 0;
    const char* cursor = mantissa;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') {
            digits[digitCount++] = *cursor;
        }
    }
    const int exponent = std::atoi(cursor + 1);
    // The length of fixed notation: an integer's digits, or the digits with
    // a point inside or after "0." and zeros.
    const int fixedLength = (negative ? 1 : 0) +
                            (exponent < 0                   ? 2 + (-exponent - 1) + digitCount
                             : digitCount <= exponent + 1 ? exponent + 1
                                                            : digitCount + 1);
    char* out = text;
    if (fixedLength > length) {
        for (int k = 0; k < length; ++k) {
            // The point is the locale's: the "C" one writes '.'.
            *out++ = (k == (negative ? 2 : 1) && digitCount > 1) ? '.' : scientific[k];
        }
        return out;
    }
    if (negative) {
        *out++ = '-';
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int k = 0; k < -exponent - 1; ++k) {
            *out++ = '0';
        }
        for (int k = 0; k < digitCount; ++k) {
            *out++ = digits[k];
        }
        return out;
    }
    if (digitCount <= exponent + 1) {
        // An integer: std::to_chars writes its exact digits, not zeros after
        // the shortest ones.
        return text + std::snprintf(text, doubleTextSize, "%.0f", value);
    }
    for (int k = 0; k < digitCount; ++k) {
        if (k == exponent + 1) {
            *out++ = '.';
        }
        *out++ = digits[k];
    }
    return out;
}

/// Whether the C++ runtime has std::to_chars for T (libc++ 13 has none for
/// floating point).
template <typename T, typename = void>
struct HasFloatToChars : std::false_type {};
template <typename T>
struct HasFloatToChars<T, std::void_t<decltype(std::to_chars(std::declval<char*>(), std::declval<char*>(),
                                                             std::declval<T>()))>> : std::true_type {};

/// std::to_chars where the runtime has it, else shortestDoubleText.
template <typename T>
char* finiteText(T value, char* text)
{
    if constexpr (HasFloatToChars<T>::value) {
        return std::to_chars(text, text + doubleTextSize, value).ptr;
    } else {
        return shortestDoubleText(value, text);
    }
}

}  // namespace detail

/// Writes value into text (room for doubleTextSize characters, no
/// terminating zero) as io.h prints it, and returns the end of the text:
/// finite values as the shortest text that reads back to the same bits (so
/// `-0` for negative zero), else `inf`, `-inf`, `nan` or `-nan`.
inline char* doubleText(double value, char* text)
{
    const char* special = nullptr;
    if (std::isnan(value)) {
        special = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        special = value < 0.0 ? "-inf" : "inf";
    } else {
        return detail::finiteText(value, text);
    }
    while (*special != '\0') {
        *text++ = *special++;
    }
    return text;
}

}  // namespace corvel

/// Writes the doubles of one value to a stream in the form of io.h, and
/// gives the stream back its format flags when it goes out of scope. Every
/// operator<< of io.h makes one for the duration of its output.
class VectorMathStreamGuard {
public:
    /// Saves the flags of out, then clears them (decimal, no padding rule)
    /// and the field width, so that nothing of the caller's format reaches
    /// the text written.
    explicit VectorMathStreamGuard(std::ostream& stream) : out(stream), flags(stream.flags())
    {
        out.flags(std::ios_base::dec);
        out.width(0);
    }

    /// Restores the flags saved by the constructor.
    ~VectorMathStreamGuard() { out.flags(flags); }

    VectorMathStreamGuard(const VectorMathStreamGuard&) = delete;
    VectorMathStreamGuard& operator=(const VectorMathStreamGuard&) = delete;

    /// Writes one double as corvel::doubleText gives it. Returns the stream.
    std::ostream& number(double value)
    {
        char text[corvel::doubleTextSize];
        return out.write(text, corvel::doubleText(value, text) - text);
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
