// Stream output of the value types (corvel/io.h): the printed form of every
// type, the shortest text of each double, special values, and the caller's
// stream state.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include <corvel/corvel.h>
#include <corvel/io.h>

#include "TestSupport.h"

namespace {

// The quarter turn about z with exact entries: x axis to y axis.
Matrix3 quarterTurnZ()
{
    const double entries[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    return Matrix3(entries);
}

// Reads back the first component of a printed "Vector2(x, y)".
double firstComponentOf(const std::string& text)
{
    const std::string::size_type open = text.find('(');
    const std::string::size_type comma = text.find(',');
    // strtod rather than a stream, which some C++ runtimes fail on a
    // subnormal number (out of range for them).
    const std::string number = text.substr(open + 1, comma - open - 1);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    EXPECT_EQ(end, number.c_str() + number.size()) << "could not parse " << text;
    return value;
}

// Numbers on which the fallback text must be std::to_chars's: every power of
// two (the ones with a lopsided rounding interval), powers of ten and
// integers (where fixed and scientific notation compete), the smallest
// subnormals, the extremes, then any bits at all.
std::vector<double> textEdgeCases()
{
    std::vector<double> values = {0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0), 9007199254740993.0,
                                  123456789012345680000.0, 1e23, 0.1, 1.0 / 3.0};
    for (int k = -1074; k <= 1023; ++k) {
        values.push_back(std::ldexp(1.0, k));
    }
    for (int k = -324; k <= 308; ++k) {
        values.push_back(std::strtod(("1e" + std::to_string(k)).c_str(), nullptr));
    }
    std::mt19937_64 random(29);
    for (std::uint64_t k = 1; k <= 2000; ++k) {
        double subnormal;
        std::memcpy(&subnormal, &k, sizeof subnormal);
        values.push_back(subnormal);
        values.push_back(static_cast<double>(random() >> (k % 64)));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(k % 120) - 90));
    }
    for (int k = 0; k < 50000; ++k) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

// The number of values (and their negatives) whose fallback text differs
// from std::to_chars's, the first ones reported; a template, so that a
// runtime without std::to_chars for Double compiles it.
template <typename Double>
int fallbackMismatches(const std::vector<Double>& values)
{
    int mismatches = 0;
    for (const Double value : values) {
        for (const Double signedValue : {value, -value}) {
            char expected[corvel::doubleTextSize];
            char actual[corvel::doubleTextSize];
            const std::string expectedText(expected, std::to_chars(expected, expected + sizeof expected, signedValue).ptr);
            const std::string actualText(actual, corvel::detail::shortestDoubleText(signedValue, actual));
            if (actualText != expectedText && ++mismatches <= 10) {
                ADD_FAILURE() << actualText << " instead of " << expectedText;
            }
        }
    }
    return mismatches;
}

// A stream buffer that refuses every character, so that writing fails.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

TEST(Io, EveryTypePrintsAsWrittenInCode)
{
    EXPECT_EQ(printed(Vector2(1, 2)), "Vector2(1, 2)");
    EXPECT_EQ(printed(Point2(-0.5, 3)), "Point2(-0.5, 3)");
    EXPECT_EQ(printed(Vector3(1, 2, 3)), "Vector3(1, 2, 3)");
    EXPECT_EQ(printed(Point3(4, -6, 0.25)), "Point3(4, -6, 0.25)");
    EXPECT_EQ(printed(Point4(Point3(1, 2, 3), 2)), "Point4(2, 4, 6, 2)");
    EXPECT_EQ(printed(Matrix3()), "Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)]");
    EXPECT_EQ(printed(quarterTurnZ()), "Matrix3[(0, -1, 0), (1, 0, 0), (0, 0, 1)]");
    EXPECT_EQ(printed(CoordSys(Point3(1, 2, 3))),
              "CoordSys(Point3(1, 2, 3), Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)])");
    EXPECT_EQ(printed(CoordSys(Point3(0, 0, -1), quarterTurnZ())),
              "CoordSys(Point3(0, 0, -1), Matrix3[(0, -1, 0), (1, 0, 0), (0, 0, 1)])");
}

TEST(Io, MatrixEntriesPrintAsStoredNotRounded)
{
    // A yaw of a quarter turn keeps cos(π/2) = 6.123233995736766e-17 where
    // an exact turn would hold 0; the printout shows it.
    const Matrix3 turn(0.0, 0.0, std::acos(-1.0) / 2);
    const std::string text = printed(turn);
#if defined(__GLIBC__)
    EXPECT_EQ(text.rfind("Matrix3[(6.123233995736766e-17, -1, ", 0), 0u) << text;
#else
    // Other C runtimes have their own last bits of cos(π/2): the printout
    // must still give back the stored entry exactly.
    double stored[9];
    turn.asArray(stored);
    ASSERT_EQ(text.rfind("Matrix3[(", 0), 0u) << text;
    EXPECT_TRUE(sameDouble(std::strtod(text.c_str() + 9, nullptr), stored[0])) << text;
    EXPECT_TRUE(sameTrigDouble(stored[0], 6.123233995736766e-17));
#endif
}

TEST(Io, EachDoublePrintsAsItsShortestText)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "Vector2(0.1, 0)"},
        {1.0 / 3.0, "Vector2(0.3333333333333333, 0)"},
        {0.1 + 0.2, "Vector2(0.30000000000000004, 0)"},
        {123456.789, "Vector2(123456.789, 0)"},
        {100, "Vector2(100, 0)"},
        {1e-20, "Vector2(1e-20, 0)"},
        {1e22, "Vector2(1e+22, 0)"},
        {-2.5e-17, "Vector2(-2.5e-17, 0)"},
        {9007199254740993.0, "Vector2(9007199254740992, 0)"},
        {std::numeric_limits<double>::denorm_min(), "Vector2(5e-324, 0)"},
        {-std::numeric_limits<double>::min(), "Vector2(-2.2250738585072014e-308, 0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(Vector2(c.value, 0)), c.expected);
    }
}

TEST(Io, EveryPrintedDoubleParsesBackToTheSameBits)
{
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"one tenth", 0.1},
        {"one third", 1.0 / 3.0},
        {"pi", 3.141592653589793},
        {"full turn", 6.283185307179586},
        {"cosine of a quarter turn", 6.123233995736766e-17},
        {"one below one", 0.9999999999999999},
        {"just above one", 1.0000000000000002},
        {"negative tiny", -2.5e-17},
        {"largest", std::numeric_limits<double>::max()},
        {"smallest normal", std::numeric_limits<double>::min()},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"large integer", 9007199254740993.0},
        {"negative", -123456.789e-3},
    };
    for (const auto& c : cases) {
        const std::string text = printed(Vector2(c.value, 0));
        EXPECT_TRUE(sameDouble(firstComponentOf(text), c.value)) << c.name << ": " << text;
    }
}

// The text of C++ runtimes without a floating-point std::to_chars, against
// std::to_chars where the runtime has it; where it has not, the text reads
// back (the shortest forms are checked above).
TEST(Io, FallbackTextIsTheTextOfToChars)
{
#ifdef _WIN32
    GTEST_SKIP() << "the C runtime's printf and strtod do not round correctly, and this runtime has std::to_chars";
#endif
    if constexpr (corvel::detail::HasFloatToChars<double>::value) {
        EXPECT_EQ(fallbackMismatches(textEdgeCases()), 0);
    } else {
        // Nothing to compare with: the texts must still read back.
        int mismatches = 0;
        for (const double value : textEdgeCases()) {
            char text[corvel::doubleTextSize + 1];
            *corvel::doubleText(value, text) = '\0';
            if (!sameDouble(std::strtod(text, nullptr), value) && ++mismatches <= 10) {
                ADD_FAILURE() << text << " does not read back";
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(Io, SpecialValuesPrintTheSameEverywhere)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double value;
        const char* expected;
    } cases[] = {
        {"positive zero", 0.0, "Vector2(0, 0)"},
        {"negative zero", -0.0, "Vector2(-0, 0)"},
        {"infinity", inf, "Vector2(inf, 0)"},
        {"negative infinity", -inf, "Vector2(-inf, 0)"},
        {"nan", std::copysign(nan, 1.0), "Vector2(nan, 0)"},
        {"nan with the sign bit", std::copysign(nan, -1.0), "Vector2(-nan, 0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(Vector2(c.value, 0)), c.expected) << c.name;
    }
    // The sign of a zero produced by the library shows.
    EXPECT_EQ(printed(-Vector3(0, 1, 2)), "Vector3(-0, -1, -2)");
    EXPECT_EQ(printed(Point4(1, 2, 3, 0).asPoint3()), "Point3(inf, inf, inf)");
}

TEST(Io, CallersFormatIsRestoredAndDoesNotLeakIn)
{
    std::ostringstream out;
    out << std::fixed << std::showpos << std::uppercase << std::setprecision(3);
    const std::ios_base::fmtflags flags = out.flags();

    out << Vector3(0.1, -2, 1e-20) << ' ' << 1.5;

    EXPECT_EQ(out.str(), "Vector3(0.1, -2, 1e-20) +1.500");
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.precision(), 3);
}

TEST(Io, TheStreamsLocaleDoesNotReachTheDigits)
{
    // A locale that writes 1234.5 as "1.234,5".
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaDecimals));
    out << Point2(1234.5, 0.25) << ' ' << 1234.5;
    EXPECT_EQ(out.str(), "Point2(1234.5, 0.25) 1.234,5");
}

TEST(Io, FieldWidthIsNotSpreadOverTheParts)
{
    std::ostringstream out;
    out.width(20);
    out << Point2(1, 2) << '|';
    out.width(4);
    out << 7;
    EXPECT_EQ(out.str(), "Point2(1, 2)|   7");
}

TEST(Io, CallersFormatIsRestoredWhenTheStreamThrows)
{
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    out << std::scientific << std::setprecision(2);
    const std::ios_base::fmtflags flags = out.flags();
    out.exceptions(std::ios_base::badbit);

    EXPECT_THROW(out << Matrix3(), std::ios_base::failure);
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.precision(), 2);
}

TEST(Io, GoogleTestPrintsValuesInFailureMessages)
{
    EXPECT_EQ(::testing::PrintToString(Vector3(1, 2, 3)), "Vector3(1, 2, 3)");
    EXPECT_EQ(::testing::PrintToString(CoordSys()),
              "CoordSys(Point3(0, 0, 0), Matrix3[(1, 0, 0), (0, 1, 0), (0, 0, 1)])");
}
