// The cross-target battery: one fixed sequence of operations over every
// class, printed as exact bit patterns, one result per line. The same
// program runs on every target and compare.cpp holds the outputs against
// each other.
//
// Each line is "<kind> <label> <value>...". The kind says what the result
// went through:
//   exact  only arithmetic, square roots and comparisons, which IEEE makes
//          the same everywhere: the lines must be bit-identical;
//   trig   sine, cosine or the two-argument arc tangent, whose last bits
//          belong to each C runtime: compared within a bound;
//   wide   trigonometry of huge arguments, where runtimes reduce the
//          argument with different precision: shown, not compared.
// With CORVEL_PORTABLE_MATH (the default) the library's own correctly
// rounded functions make "trig" and "wide" lines bit-identical too, and CI
// compares them so (compare.cpp --trig-exact); built with the option OFF
// they carry the C runtime's bits.
// A value is a double in hexadecimal (its 64 bits), a truth value, or the
// name of the exception an operation threw; a thrown exception has crossed
// from the library into this program. A NaN is the word nan: the sign and
// payload that arithmetic gives a NaN belong to the processor (x86 makes
// 0 * inf the negative NaN, ARM, POWER, s390x and RISC-V the positive one,
// and RISC-V hands on no payload), so only that the result is a NaN is the
// same everywhere. Whether the batch gives the per-point NaN bits is
// checked on each target by itself (batch.matchesPerPoint).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include <corvel/corvel.h>

namespace {

std::string valueWord(double value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += digits[(bits >> shift) & 0xfu];
    }
    return text;
}

class Printer {
public:
    void values(const char* kind, const std::string& label, std::initializer_list<double> results)
    {
        std::string line = std::string(kind) + " " + label;
        for (const double result : results) {
            line += " " + valueWord(result);
        }
        emit(line);
    }

    void truth(const char* kind, const std::string& label, bool result)
    {
        emit(std::string(kind) + " " + label + (result ? " true" : " false"));
    }

    void word(const char* kind, const std::string& label, const std::string& result)
    {
        emit(std::string(kind) + " " + label + " " + result);
    }

    void of(const char* kind, const std::string& label, const Vector3& v) { values(kind, label, {v[VectorMathCoordX], v[VectorMathCoordY], v[VectorMathCoordZ]}); }
    void of(const char* kind, const std::string& label, const Point3& p) { values(kind, label, {p[VectorMathCoordX], p[VectorMathCoordY], p[VectorMathCoordZ]}); }
    void of(const char* kind, const std::string& label, const Point4& p)
    {
        values(kind, label, {p[VectorMathCoordX], p[VectorMathCoordY], p[VectorMathCoordZ], p[VectorMathCoordW]});
    }
    void of(const char* kind, const std::string& label, const Vector2& v) { values(kind, label, {v[VectorMathCoordX], v[VectorMathCoordY]}); }
    void of(const char* kind, const std::string& label, const Point2& p) { values(kind, label, {p[VectorMathCoordX], p[VectorMathCoordY]}); }
    void of(const char* kind, const std::string& label, const Matrix3& m)
    {
        double e[9];
        m.asArray(e);
        values(kind, label, {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]});
    }
    void of(const char* kind, const std::string& label, const CoordSys& c)
    {
        of(kind, label + ".origin", c.getOrigin());
        of(kind, label + ".matrix", c.getMatrix());
    }

    // Runs an operation that may throw and prints what came out of it: the
    // exception's name (with its index), or "returns".
    template <typename Operation>
    void outcome(const std::string& label, Operation operation)
    {
        std::string result = "returns";
        try {
            operation();
        } catch (const VectorMathBadIndex& e) {
            result = "VectorMathBadIndex(" + std::to_string(static_cast<long>(e.askIndex())) + ")";
        } catch (const VectorMathZeroVector&) {
            result = "VectorMathZeroVector";
        } catch (const VectorMathNonOrthogonal&) {
            result = "VectorMathNonOrthogonal";
        } catch (const corvel::NotARotation&) {
            result = "NotARotation";
        } catch (const VectorMathException&) {
            result = "VectorMathException";
        }
        word("exact", label, result);
    }

private:
    static void emit(const std::string& line)
    {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
};

const double inf = HUGE_VAL;

// The compound assignments in a row, each on the result of the one before.
template <typename Value, typename Step>
Value compound(Value value, const Step& forth, const Step& back, double factor, double divisor)
{
    value += forth;
    value -= back;
    value *= factor;
    value /= divisor;
    return value;
}

void vector3(Printer& out)
{
    const Vector3 a(1.5, -2.25, 3.125);
    const Vector3 b(0.1, 0.2, 0.3);
    const Vector3 c(1e300, 1e-300, -0.0);
    const Vector3 d(3.0, 4.0, 12.0);
    const Vector3 zero;

    out.of("exact", "Vector3.sum", a + b);
    out.of("exact", "Vector3.difference", a - b);
    out.of("exact", "Vector3.negation", -zero);
    out.of("exact", "Vector3.scaled", b * 3.0);
    out.of("exact", "Vector3.scaledLeft", 1e-7 * a);
    out.of("exact", "Vector3.divided", a / 3.0);
    out.of("exact", "Vector3.dividedByZero", b / 0.0);
    out.of("exact", "Vector3.overflow", c * 1e10);
    out.of("exact", "Vector3.infTimesZero", Vector3(inf, 1.0, 2.0) * 0.0);
    out.of("exact", "Vector3.compound", compound(a, b, d, 0.7, 1.3));
    out.values("exact", "Vector3.dot", {a.dot(b), b.dot(d), c.dot(c)});
    out.of("exact", "Vector3.cross", a.cross(b));
    out.of("exact", "Vector3.crossSelf", d.cross(d));
    out.values("exact", "Vector3.askMagnitude", {a.askMagnitude(), b.askMagnitude(), d.askMagnitude(), c.askMagnitude()});
    out.of("exact", "Vector3.askUnit", a.askUnit(1e-10));
    out.of("exact", "Vector3.askUnitTiny", Vector3(1e-10, 0.0, 0.0).askUnit(1e-10));
    out.of("exact", "Vector3.askPerpendicular", a.askPerpendicular());
    out.of("exact", "Vector3.askPerpendicularTies", Vector3(2.0, 2.0, 2.0).askPerpendicular());
    out.truth("exact", "Vector3.isEqualAtTolerance", Vector3(1e-10, 0.0, 0.0).isEqual(zero, 1e-10));
    out.truth("exact", "Vector3.isEqualBeyond", Vector3(2e-10, 0.0, 0.0) == zero);
    out.truth("exact", "Vector3.isParallel", a.isParallel(a * -2.0, 1e-12));
    out.truth("exact", "Vector3.isParallelNot", a.isParallel(b, 1e-3));
    out.truth("exact", "Vector3.isPerpendicular", d.isPerpendicular(d.askPerpendicular(), 1e-15));
    out.truth("exact", "Vector3.isPerpendicularNot", a.isPerpendicular(b, 1e-3));
    out.values("trig", "Vector3.askAngle", {a.askAngle(b, 1e-10), b.askAngle(d, 1e-10), d.askAngle(-d, 1e-10)});
    out.values("trig", "Vector3.askAngleAbout",
               {Vector3(1.0, 0.0, 0.0).askAngle(Vector3(0.0, 1.0, 0.0), Vector3(0.0, 0.0, 1.0), 1e-10),
                Vector3(1.0, 0.0, 0.0).askAngle(Vector3(0.0, 1.0, 0.0), Vector3(0.0, 0.0, -1.0), 1e-10),
                a.askAngle(b, d, 1e-10)});
    out.values("exact", "Vector3.askAngleOfZero", {zero.askAngle(a, 1e-10), a.askAngle(zero, d, 1e-10)});
    out.of("exact", "Vector3.asPoint3", a.asPoint3());
    out.of("exact", "Vector3.asVector2", a.asVector2());
    out.of("exact", "Vector3.plusPoint3", a + Point3(0.5, 0.25, -0.125));

    out.outcome("Vector3.indexW", [] { Vector3 v; v[VectorMathCoordW] = 1.0; });
    out.outcome("Vector3.indexMinusOne", [&] { (void)a[static_cast<VectorMathCoordType>(-1)]; });
    out.outcome("Vector3.askUnitZero", [&] { (void)zero.askUnit(1e-10); });
    out.outcome("Vector3.askUnitShort", [] { (void)Vector3(1e-11, 0.0, 0.0).askUnit(1e-10); });
    out.outcome("Vector3.askUnitNaN", [] { (void)Vector3(0.0 * inf, 1.0, 0.0).askUnit(1e-10); });
}

void point3(Printer& out)
{
    const Point3 p(1.0, 2.0, 3.0);
    const Point3 q(-0.3, 0.7, 1e-5);
    const Vector3 v(0.25, -0.5, 1.0 / 3.0);

    out.of("exact", "Point3.plusVector", p + v);
    out.of("exact", "Point3.minusVector", p - v);
    out.of("exact", "Point3.minusPoint", p - q);
    out.of("exact", "Point3.scaled", q * 7.0);
    out.of("exact", "Point3.scaledLeft", 0.1 * p);
    out.of("exact", "Point3.divided", p / 7.0);
    out.of("exact", "Point3.compound", compound(q, v, Vector3(1.0, 1.0, 1.0), 3.0, 0.3));
    out.values("exact", "Point3.askDistance", {p.askDistance(q), q.askDistance(p), p.askDistance(p)});
    out.truth("exact", "Point3.isEqual", p.isEqual(Point3(1.0, 2.0, 3.0 + 1e-11), 1e-10));
    out.truth("exact", "Point3.isEqualNot", p != q);
    out.of("exact", "Point3.asVector3", q.asVector3());
    out.of("exact", "Point3.asPoint2", q.asPoint2());
    out.outcome("Point3.indexW", [&] { (void)p[VectorMathCoordW]; });
}

void point4(Printer& out)
{
    const Point3 p(1.0, -2.0, 0.1);
    out.of("exact", "Point4.default", Point4());
    out.of("exact", "Point4.fromPoint3", Point4(p, 3.0));
    out.of("exact", "Point4.asPoint3", Point4(1.0, 2.0, 3.0, 3.0).asPoint3());
    out.of("exact", "Point4.asPoint3ZeroWeight", Point4(1.0, -1.0, 0.0, 0.0).asPoint3());
    out.of("exact", "Point4.roundTrip", Point4(p, 0.7).asPoint3());
    out.truth("exact", "Point4.isEqualWeight", Point4(1.0, 2.0, 3.0, 1.0) == Point4(2.0, 4.0, 6.0, 2.0));
    out.truth("exact", "Point4.isEqual", Point4(p, 1.0).isEqual(Point4(1.0, -2.0, 0.1, 1.0 + 1e-11), 1e-10));
    Point4 w;
    w[VectorMathCoordW] = 0.5;
    out.of("exact", "Point4.indexW", w);
    out.outcome("Point4.index4", [&] { (void)w[static_cast<VectorMathCoordType>(4)]; });
}

void matrix3(Printer& out)
{
    // Orthonormal inputs whose entries are exact pass the orthonormality
    // test untouched; everything built from angles goes through trig.
    const double turnEntries[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const Matrix3 turn(turnEntries);
    const double flipEntries[9] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, -1.0, 0.0};
    const Matrix3 flip(flipEntries);
    const double skewEntries[9] = {1.0, 0.1, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

    out.of("exact", "Matrix3.identity", Matrix3());
    out.of("exact", "Matrix3.fromEntries", turn);
    out.of("exact", "Matrix3.product", turn * flip);
    out.of("exact", "Matrix3.productOther", flip * turn);
    out.of("exact", "Matrix3.transpose", (turn * flip).transpose());
    Matrix3 m = turn;
    m *= m;
    out.of("exact", "Matrix3.squaredInPlace", m);
    out.values("exact", "Matrix3.askDeterminant", {turn.askDeterminant(), (flip * turn).askDeterminant()});
    out.of("exact", "Matrix3.row1", turn[VectorMathCoordY]);
    out.truth("exact", "Matrix3.isEqual", (turn * turn.transpose()) == Matrix3());
    out.of("exact", "Matrix3.oneVectorX", Matrix3(Matrix3::OneVectorX, Vector3(0.0, 0.0, 2.0)));
    out.of("exact", "Matrix3.oneVectorZ", Matrix3(Matrix3::OneVectorZ, Vector3(0.0, 3.0, 4.0)));
    out.of("exact", "Matrix3.twoVectorXY", Matrix3(Matrix3::TwoVectorXY, Vector3(3.0, 4.0, 0.0), Vector3(-4.0, 3.0, 0.0)));
    out.of("exact", "Matrix3.twoVectorYZ", Matrix3(Matrix3::TwoVectorYZ, Vector3(0.0, 0.0, 5.0), Vector3(1.0, 0.0, 0.0)));
    out.of("exact", "Matrix3.twoVectorZX", Matrix3(Matrix3::TwoVectorZX, Vector3(0.0, 2.0, 0.0), Vector3(0.0, 0.0, -1.0)));
    out.of("exact", "Matrix3.angleZeroAxis", Matrix3(0.7, Vector3()));

    out.of("trig", "Matrix3.rollPitchYaw", Matrix3(0.1, -0.2, 0.3));
    out.of("trig", "Matrix3.quarterTurnYaw", Matrix3(0.0, 0.0, 1.5707963267948966));
    out.of("trig", "Matrix3.halfTurnRoll", Matrix3(3.141592653589793, 0.0, 0.0));
    out.of("trig", "Matrix3.pitchUp", Matrix3(0.4, 1.5707963267948966, -0.4));
    out.of("trig", "Matrix3.angleAxis", Matrix3(0.5, Vector3(1.0, 1.0, 1.0)));
    out.of("trig", "Matrix3.angleAxisQuarter", Matrix3(1.5707963267948966, Vector3(0.0, 0.0, 1.0)));
    out.of("trig", "Matrix3.reorthonormalized", Matrix3(skewEntries));
    out.of("trig", "Matrix3.productOfAngles", Matrix3(0.1, 0.2, 0.3) * Matrix3(-0.3, 0.5, 2.0));
    double roll = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    Matrix3(0.25, -0.5, 2.5).askRollPitchYaw(&roll, &pitch, &yaw);
    out.values("trig", "Matrix3.askRollPitchYaw", {roll, pitch, yaw});
    turn.askRollPitchYaw(&roll, &pitch, &yaw);
    out.values("trig", "Matrix3.askRollPitchYawOfTurn", {roll, pitch, yaw});
    out.of("trig", "Vector3.timesMatrix", Vector3(1.0, 2.0, 3.0) * Matrix3(0.3, 0.2, 0.1));
    out.of("trig", "Point3.timesMatrix", Point3(-1.0, 0.5, 2.0) * Matrix3(1.0, 0.0, -2.0));
    out.of("exact", "Vector3.timesExactMatrix", Vector3(1.0, 2.0, 3.0) * turn);
    Point3 p(1.0, 2.0, 3.0);
    p *= flip;
    out.of("exact", "Point3.timesExactMatrixInPlace", p);
    out.of("wide", "Matrix3.hugeYaw", Matrix3(0.0, 0.0, 1e22));

    out.outcome("Matrix3.indexW", [&] { (void)turn[VectorMathCoordW]; });
    out.outcome("Matrix3.twoVectorNonOrthogonal",
                [] { (void)Matrix3(Matrix3::TwoVectorXY, Vector3(1.0, 0.0, 0.0), Vector3(1e-9, 1.0, 0.0)); });
    out.outcome("Matrix3.twoVectorShortFirst",
                [] { (void)Matrix3(Matrix3::TwoVectorXY, Vector3(1e-11, 0.0, 0.0), Vector3(0.0, 1.0, 0.0)); });
    out.outcome("Matrix3.twoVectorZeroBeforeAngle",
                [] { (void)Matrix3(Matrix3::TwoVectorXY, Vector3(), Vector3(1.0, 1.0, 0.0)); });
    out.outcome("Matrix3.oneVectorZero", [] { (void)Matrix3(Matrix3::OneVectorY, Vector3()); });
}

void coordSys(Printer& out)
{
    const double rowsB[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const CoordSys a(Point3(1.0, 2.0, 3.0));
    const CoordSys b{Matrix3(rowsB)};
    const CoordSys c(Point3(-0.5, 0.25, 10.0), Matrix3(0.3, -0.1, 1.2));

    out.of("exact", "CoordSys.default", CoordSys());
    out.of("exact", "CoordSys.mapPoint", a.map(Point3(1.0, 0.0, 0.0), b));
    out.of("exact", "CoordSys.mapVector", a.map(Vector3(1.0, 0.0, 0.0), b));
    out.of("exact", "CoordSys.mapBack", b.map(a.map(Point3(0.1, 0.2, 0.3), b), a));
    out.of("trig", "CoordSys.mapPointTurned", c.map(Point3(1.0, 2.0, 3.0), a));
    out.of("trig", "CoordSys.mapVectorTurned", a.map(Vector3(0.0, 0.0, 1.0), c));
    CoordSys d = a;
    d.setOrigin(Point3(0.0, 0.0, -1.0));
    d.setMatrix(Matrix3(rowsB));
    out.of("exact", "CoordSys.set", d);
    out.truth("exact", "CoordSys.isEqual", d == CoordSys(Point3(0.0, 0.0, -1.0), Matrix3(rowsB)));
    out.truth("exact", "CoordSys.isEqualNot", a != b);
}

// Every triple of a batch mapping, between systems with exact entries (one
// of them with a transpose that is rebuilt) and a turned one, for a count
// that leaves a remainder after every vector width, NaNs and infinities
// among the inputs. And whether the batch gives the per-point bits on a
// wider set, NaNs of several payloads meeting included.
void batch(Printer& out)
{
    const double rowsB[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const double rebuilt[9] = {0x1.e53d3d2b69e23p-2,  -0x1.f11adf74d5551p-3, -0x1.b16646c365f83p-1,
                               -0x1.ab8095b018504p-4, 0x1.e0c535152847cp-1,  -0x1.4f8c8af63a8acp-2,
                               0x1.bfb0024f94354p-1,  0x1.f2f2961cfbecap-3,  0x1.adb343a10f011p-2};
    const CoordSys a(Point3(1.0, 2.0, 3.0));
    const CoordSys b(Point3(-0.0, 0.5, -7.25), Matrix3(rowsB));
    const CoordSys r(Point3(1.0, -2.0, 0.5), Matrix3(rebuilt));
    const CoordSys c(Point3(-0.5, 0.25, 10.0), Matrix3(0.3, -0.1, 1.2));

    constexpr std::size_t count = 13;
    const double signalling = -std::numeric_limits<double>::signaling_NaN();
    const double in[3 * count] = {
        1.0,    0.0,      0.0,     -2.5,   3.25,    1e-3,    1e300, -1e-300, 0.1,
        -0.0,   0.0,      -0.0,    std::nan(""), 2.0, 3.0,   4.0,   -inf,    5.0,
        0x1p-1074, -0x1p-1022, 1.5, 7.0,  8.0,     9.0,     0.3,   -0.7,    1e15,
        -1e-20, 6.0,      -6.0,    0.125,  0.25,    0.5,
        std::nan(""), std::nan(""), std::nan(""), signalling, signalling, signalling,
    };
    struct Pair {
        const char* kind;
        const char* name;
        const CoordSys& from;
        const CoordSys& to;
    };
    const Pair pairs[] = {{"exact", "a-b", a, b}, {"exact", "r-b", r, b}, {"exact", "b-r", b, r}, {"trig", "c-a", c, a}};
    // Up to wide triples of input mapped as points and as vectors.
    constexpr std::size_t wide = 67;
    double points[3 * wide];
    double vectors[3 * wide];
    const auto mapBoth = [&points, &vectors](const Pair& pair, const double* input, std::size_t n) {
        corvel::mapPoints(pair.from, pair.to, input, points, n);
        corvel::mapVectors(pair.from, pair.to, input, vectors, n);
    };
    for (const Pair& pair : pairs) {
        mapBoth(pair, in, count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string index = std::to_string(i);
            out.values(pair.kind, std::string("batch.mapPoints.") + pair.name + "." + index,
                       {points[3 * i], points[3 * i + 1], points[3 * i + 2]});
            out.values(pair.kind, std::string("batch.mapVectors.") + pair.name + "." + index,
                       {vectors[3 * i], vectors[3 * i + 1], vectors[3 * i + 2]});
        }
    }

    // NaNs of different payloads and signs meet in most of these triples.
    double many[3 * wide];
    const double specials[] = {std::nan("1"), -std::nan("2"), std::nan("3"), inf, -inf, -0.0, 1e308, 0x1p-1070};
    for (std::size_t k = 0; k < 3 * wide; ++k) {
        many[k] = k % 5 == 0 ? 0.1 * static_cast<double>(k) - 3.0 : specials[(k * 7) % 8];
    }
    bool same = true;
    for (const Pair& pair : pairs) {
        mapBoth(pair, many, wide);
        for (std::size_t i = 0; i < wide; ++i) {
            double point[3];
            double vector[3];
            pair.from.map(Point3(many + 3 * i), pair.to).asArray(point);
            pair.from.map(Vector3(many + 3 * i), pair.to).asArray(vector);
            same = same && std::memcmp(point, points + 3 * i, sizeof point) == 0
                   && std::memcmp(vector, vectors + 3 * i, sizeof vector) == 0;
        }
    }
    out.truth("exact", "batch.matchesPerPoint", same);
    std::string refused = "returns";
    try {
        double buffer[6] = {};
        corvel::mapPoints(a, b, buffer, buffer + 1, 1);
    } catch (const std::invalid_argument&) {
        refused = "std::invalid_argument";
    }
    out.word("exact", "batch.overlapRefused", refused);
}

// Rows of Euler angles to matrices in bulk: a few rows printed (a huge
// angle, a lock and one the quick phase of sincos leaves open among them),
// and whether every row of a wider set, special values included, gives the
// bits of eulerMatrix, for every sequence, through this target's kernel.
void eulerBatch(Printer& out)
{
    const double rows[15] = {0.3, -0.4, 2.5, 1e22, 0.5, -7.0, 0.0, 1.5707963267948966, 4096.5,
                             -2.0, 3.0, 1e-9, 0x1.10ac56ce7302p-2, -0.0, 100.0};
    double m[45];
    corvel::eulerToMatrices(corvel::EulerSequence::IntrinsicZYZ, rows, 5, m);
    for (int i = 0; i < 5; ++i) {
        const double* e = m + 9 * i;
        out.values("trig", "batch.eulerToMatrices." + std::to_string(i),
                   {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]});
    }

    constexpr std::size_t wide = 61;
    double angles[3 * wide];
    const double specials[] = {std::nan(""), inf, -inf, -0.0, 1e300, 0x1p-1070, 3.141592653589793, 0x1p12};
    for (std::size_t k = 0; k < 3 * wide; ++k) {
        angles[k] = k % 7 == 3 ? specials[(k * 5) % 8] : 0.37 * static_cast<double>(k) - 30.0;
    }
    bool same = true;
    double matrices[9 * wide];
    for (int sequence = 0; sequence < 24; ++sequence) {
        const auto s = static_cast<corvel::EulerSequence>(sequence);
        corvel::eulerToMatrices(s, angles, wide, matrices);
        for (std::size_t i = 0; i < wide; ++i) {
            double expected[9];
            corvel::eulerMatrix(s, angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]).asArray(expected);
            same = same && std::memcmp(expected, matrices + 9 * i, sizeof expected) == 0;
        }
    }
    out.truth("exact", "batch.eulerToMatricesMatchesPerRow", same);
}

void vector2(Printer& out)
{
    const Vector2 a(1.5, -2.25);
    const Vector2 b(0.1, 0.7);
    const Vector2 zero;

    out.of("exact", "Vector2.sum", a + b);
    out.of("exact", "Vector2.difference", a - b);
    out.of("exact", "Vector2.negation", -zero);
    out.of("exact", "Vector2.scaledLeft", 3.0 * b);
    out.of("exact", "Vector2.divided", b / 3.0);
    out.of("exact", "Vector2.compound", compound(a, b, Vector2(0.3, 0.3), 1.1, 0.9));
    out.values("exact", "Vector2.products", {a.dot(b), a.cross(b), b.cross(a)});
    out.values("exact", "Vector2.askMagnitude", {a.askMagnitude(), Vector2(3.0, 4.0).askMagnitude()});
    out.of("exact", "Vector2.askUnit", b.askUnit(1e-10));
    out.of("exact", "Vector2.askPerpendicular", a.askPerpendicular());
    double s = 0.0;
    double t = 0.0;
    const bool found = Vector2(1.0, 2.0).askComponents(a, b, &s, &t, 1e-10);
    out.values("exact", "Vector2.askComponents", {s, t});
    out.truth("exact", "Vector2.askComponentsFound", found);
    const bool parallel = Vector2(1.0, 2.0).askComponents(a, a * 2.0, &s, &t, 1e-10);
    out.values("exact", "Vector2.askComponentsParallel", {s, t});
    out.truth("exact", "Vector2.askComponentsParallelFound", parallel);
    out.truth("exact", "Vector2.isParallel", a.isParallel(-a, 1e-12));
    out.truth("exact", "Vector2.isPerpendicular", a.isPerpendicular(a.askPerpendicular(), 1e-12));
    out.truth("exact", "Vector2.isEqual", a == Vector2(1.5, -2.25 + 1e-11));
    out.of("trig", "Vector2.rotate", a.rotate(0.3));
    out.of("trig", "Vector2.rotateQuarter", Vector2(1.0, 0.0).rotate(1.5707963267948966));
    out.of("trig", "Vector2.rotateBack", a.rotate(-2.0).rotate(2.0));
    out.values("trig", "Vector2.askAngle", {a.askAngle(b, 1e-10), b.askAngle(a, 1e-10), a.askAngle(-a, 1e-10)});
    out.values("exact", "Vector2.askAngleOfZero", {zero.askAngle(a, 1e-10), a.askAngle(a, 1e-10)});
    out.of("exact", "Vector2.asVector3", a.asVector3());
    out.of("exact", "Vector2.asPoint2", a.asPoint2());
    out.of("exact", "Vector2.plusPoint2", a + Point2(0.5, 0.5));
    out.outcome("Vector2.indexZ", [&] { (void)a[VectorMathCoordZ]; });
    out.outcome("Vector2.askUnitZero", [&] { (void)zero.askUnit(1e-10); });
}

void point2(Printer& out)
{
    const Point2 p(1.0, 2.0);
    const Point2 q(-0.3, 0.7);
    const Vector2 v(0.25, 1.0 / 3.0);

    out.of("exact", "Point2.plusVector", p + v);
    out.of("exact", "Point2.minusVector", p - v);
    out.of("exact", "Point2.minusPoint", p - q);
    out.of("exact", "Point2.scaledLeft", 0.1 * q);
    out.of("exact", "Point2.divided", q / 7.0);
    out.of("exact", "Point2.compound", compound(q, v, Vector2(1.0, 1.0), 3.0, 0.3));
    out.values("exact", "Point2.askDistance", {p.askDistance(q), q.askDistance(q)});
    out.truth("exact", "Point2.isEqual", p == Point2(1.0 + 1e-11, 2.0));
    out.of("exact", "Point2.asVector2", q.asVector2());
    out.of("exact", "Point2.asPoint3", q.asPoint3());
    out.outcome("Point2.indexZ", [&] { (void)q[VectorMathCoordZ]; });
}

// The estimators: fits of exact and noisy data through both paths of the
// solver (a well-spread set, and a thin one whose eigenvector is refined in
// double-double), a weighted planar frame, a mean, degenerate data, and
// random rotations, whose sines and cosines make them trig lines.
void estimation(Printer& out)
{
    const double from[18] = {1.0, 0.5, -0.25, -0.75, 2.0, 0.125, 0.3, -1.1, 0.9,
                             1.5, 1.25, -2.0, 0.0, -0.5, 1.75, -1.0, 0.2, 0.6};
    const double to[18] = {0.4, 1.1, 0.1, -1.9, -0.6, 0.8, 1.0, 0.2, 1.2,
                           -0.3, 2.6, -1.2, -1.3, 0.3, 1.1, 0.1, -0.9, 0.75};
    const double thin[18] = {1.0, 1e-4, -2e-4, -0.75, 3e-4, 1e-4, 0.3, -1e-4, 2e-4,
                             1.5, 2e-4, -3e-4, -2.0, -1e-4, 1e-4, 0.7, 3e-4, 0.0};
    const double weights[6] = {1.0, 0.5, 2.0, 0.25, 3.0, 1.5};
    double residual = 0.0;
    out.of("exact", "estimation.alignVectors", corvel::alignVectors(from, to, nullptr, 6, 1e-10, &residual));
    out.values("exact", "estimation.alignVectorsRssd", {residual});
    out.of("exact", "estimation.alignVectorsThin", corvel::alignVectors(thin, to, weights, 6, 1e-12, &residual));
    out.values("exact", "estimation.alignVectorsThinRssd", {residual});
    double planar[18];
    for (int k = 0; k < 18; ++k) {
        planar[k] = k % 3 == 2 ? 4.0 : from[k];
    }
    out.of("exact", "estimation.alignPoints", corvel::alignPoints(planar, to, weights, 6, 1e-10, &residual));
    out.values("exact", "estimation.alignPointsRmsd", {residual});
    corvel::Quaternion rotations[6];
    for (int i = 0; i < 6; ++i) {
        rotations[i] = corvel::Quaternion(to[3 * i], to[3 * i + 1], to[3 * i + 2], 2.0 + from[3 * i]);
    }
    double mean[4];
    corvel::meanRotation(rotations, weights, 6, 1e-10).asArray(mean);
    out.values("exact", "estimation.meanRotation", {mean[0], mean[1], mean[2], mean[3]});
    std::string degenerate = "returns";
    try {
        corvel::alignPoints(from, to, nullptr, 2, 1e-10);
    } catch (const corvel::DegenerateData&) {
        degenerate = "DegenerateData";
    }
    out.word("exact", "estimation.twoPointsRefused", degenerate);
    double q[12];
    corvel::uniformRotation(0.25, 0.5, 0.875).asArray(q);
    out.values("trig", "estimation.uniformRotation", {q[0], q[1], q[2], q[3]});
    corvel::randomRotations(42, 3, q);
    for (int i = 0; i < 3; ++i) {
        out.values("trig", "estimation.randomRotations." + std::to_string(i), {q[4 * i], q[4 * i + 1], q[4 * i + 2], q[4 * i + 3]});
    }
}

}

// Quaternions, rotation vectors, Euler sequences and interpolation.
void rotations(Printer& out)
{
    using corvel::EulerSequence;
    using corvel::Quaternion;
    using corvel::QuaternionOrder;
    const auto of = [&](const char* kind, const std::string& label, const Quaternion& q) {
        out.values(kind, label, {q[VectorMathCoordX], q[VectorMathCoordY], q[VectorMathCoordZ], q[VectorMathCoordW]});
    };
    const Quaternion q(0.1, -0.2, 0.3, 0.9);
    const Quaternion halfTurn(-0.6, 0.8, 0.0, 0.0);
    const float gltf[4] = {0.3826834f, 0.0f, 0.0f, 0.9238795f};
    const double gltfDoubles[4] = {gltf[3], gltf[0], gltf[1], gltf[2]};
    of("exact", "Quaternion.normalised", q);
    of("exact", "Quaternion.float32", Quaternion(gltfDoubles, QuaternionOrder::WXYZ));
    of("exact", "Quaternion.huge", Quaternion(1e300, 2e300, -2e300, 4e300));
    of("exact", "Quaternion.canonicalHalfTurn", halfTurn.askCanonical());
    of("exact", "Quaternion.product", q * Quaternion(0.5, 0.5, -0.5, 0.5));
    of("exact", "Quaternion.inverse", q.inverse());
    out.of("exact", "Quaternion.asMatrix3", q.asMatrix3());
    out.of("exact", "Quaternion.asMatrix3HalfTurn", halfTurn.asMatrix3());
    of("trig", "Quaternion.ofMatrix3", Quaternion(Matrix3(0.1, -0.2, 0.3)));
    const double nearHalfTurn[9] = {-1.0, 0.0, 0.0, 0.0, -0.6, 0.8, 0.0, 0.8, 0.6};
    of("exact", "Quaternion.ofMatrix3NearHalfTurn", Quaternion(Matrix3(nearHalfTurn)));
    out.truth("exact", "Quaternion.equalsNegated", q == Quaternion(-0.1, 0.2, -0.3, -0.9));
    of("exact", "Quaternion.nlerp", corvel::nlerp(q, halfTurn, 0.25));

    of("trig", "Quaternion.angleAxis", Quaternion(0.5, Vector3(1.0, 1.0, 1.0)));
    of("trig", "Quaternion.fromRotationVector", Quaternion::fromRotationVector(Vector3(0.3, -1.2, 2.0)));
    of("trig", "Quaternion.fromTinyRotationVector", Quaternion::fromRotationVector(Vector3(1e-9, 0.0, -2e-9)));
    out.of("trig", "Quaternion.askRotationVector", q.askRotationVector());
    out.of("trig", "Quaternion.askRotationVectorHalfTurn", halfTurn.askRotationVector());
    out.values("trig", "Quaternion.askAngle", {q.askAngle(), Quaternion(1e-300, 0.0, 0.0, 1.0, 0.0).askAngle(),
                                               q.askAngle(halfTurn)});
    of("trig", "Quaternion.slerp", corvel::slerp(q, halfTurn, 0.3));
    of("trig", "Quaternion.slerpHalfTurnApart", corvel::slerp(Quaternion(), Quaternion(1.0, 0.0, 0.0, 0.0), 0.5));
    for (int sequence = 0; sequence < 24; ++sequence) {
        const EulerSequence s = static_cast<EulerSequence>(sequence);
        const std::string label = "eulerMatrix." + std::to_string(sequence);
        const Matrix3 m = corvel::eulerMatrix(s, 0.3, sequence % 12 < 6 ? -0.4 : 1.1, 2.5);
        out.of("trig", label, m);
        double a[3];
        const bool locked = corvel::askEulerAngles(m, s, &a[0], &a[1], &a[2]);
        out.values("trig", "askEulerAngles." + std::to_string(sequence), {a[0], a[1], a[2]});
        const Matrix3 lock = corvel::eulerMatrix(s, 0.3, sequence % 12 < 6 ? 1.5707963267948966 : 0.0, 2.5);
        const bool lockedAtLock = corvel::askEulerAngles(lock, s, &a[0], &a[1], &a[2]);
        out.values("trig", "askEulerAnglesAtLock." + std::to_string(sequence), {a[0], a[1], a[2]});
        out.truth("exact", "askEulerAnglesLocked." + std::to_string(sequence), !locked && lockedAtLock);
    }

    const double quaternions[8] = {0.1, -0.2, 0.3, 0.9, 0.0, 0.0, 1.0, 0.0};
    double matrices[18];
    corvel::quaternionsToMatrices(quaternions, 2, matrices);
    out.values("exact", "quaternionsToMatrices", {matrices[0], matrices[4], matrices[8], matrices[9], matrices[17]});
    double back[8];
    corvel::matricesToQuaternions(matrices, 2, back, QuaternionOrder::WXYZ);
    out.values("exact", "matricesToQuaternions", {back[0], back[1], back[2], back[3], back[4], back[5], back[6], back[7]});

    out.outcome("Quaternion.zero", [] { (void)Quaternion(0.0, 0.0, 0.0, 0.0); });
    out.outcome("Quaternion.indexFour", [&] { (void)q[static_cast<VectorMathCoordType>(4)]; });
    const double reflection[9] = {1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0};
    out.outcome("Quaternion.ofReflection", [&] { (void)Quaternion(Matrix3(reflection)); });
}

int main()
{
    Printer out;
    vector3(out);
    point3(out);
    point4(out);
    matrix3(out);
    coordSys(out);
    batch(out);
    eulerBatch(out);
    vector2(out);
    point2(out);
    rotations(out);
    estimation(out);
    return 0;
}
