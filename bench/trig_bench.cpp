// Rows of sine, cosine and the two-argument arc tangent: the C runtime's
// ("runtime") against the library's own correctly rounded functions
// ("portable", src/portable), on the arguments the library typically sees:
// angles with |x| < 100 for sine and cosine, random pairs in [-100, 100)²
// for atan2. Then the operations that take them, built both ways
// (TrigVariant.h): the rotations from angles in [-pi, pi), Vector2::rotate
// and the angles between random vectors. Every call is independent of the
// one before, so a row measures throughput. The rows are named
// "trig <operation>/<runtime|portable>"; bench/table.py puts them in a table
// of their own with the ratio of the two. Rows named "trig <function>,
// <variant>" show what the main rows leave out and have no target: the
// latency of a call ("chained", each argument taken from the previous
// result) and the cost on inputs a branch predictor learns ("1024 inputs",
// and the same 1024 repeated through all the inputs, which keeps the memory
// of the main rows and the pattern of 1024).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <type_traits>
#include <vector>

#include "PortableMath.h"
#include "TrigVariant.h"

namespace {

// Enough inputs that no branch predictor learns their sequence: with a few
// thousand, cycled, a recent one learns which way every data-dependent
// branch goes, and a row then measures a best case that varied data never
// gives (the C runtime's functions branch on the size of their argument).
constexpr std::size_t trigInputs = 65536;
static_assert((trigInputs & (trigInputs - 1)) == 0, "the rows wrap the input index with a mask");
constexpr std::size_t learnableInputs = 1024;

std::vector<double> uniformValues(unsigned seed, double limit)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> distribution(-limit, limit);
    std::vector<double> values(trigInputs);
    for (double& v : values) {
        v = distribution(generator);
    }
    return values;
}

const std::vector<double> angles = uniformValues(14, 100.0);
const std::vector<double> ys = uniformValues(15, 100.0);
const std::vector<double> xs = uniformValues(16, 100.0);

// values with its first learnableInputs repeated through the whole length.
std::vector<double> repeatedPattern(std::vector<double> values)
{
    for (std::size_t i = learnableInputs; i < values.size(); ++i) {
        values[i] = values[i % learnableInputs];
    }
    return values;
}

const std::vector<double> patternYs = repeatedPattern(ys);
const std::vector<double> patternXs = repeatedPattern(xs);

double runtimeSin(double x) { return std::sin(x); }
double runtimeCos(double x) { return std::cos(x); }
double runtimeAtan2(double y, double x) { return std::atan2(y, x); }

// Sine and cosine of one angle, which the compiler may take from one call of
// the C runtime's sincos where it has one.
double runtimeSinCos(double x)
{
    const double s = std::sin(x);
    const double c = std::cos(x);
    return s + c;
}

double portableSinCos(double x)
{
    double s = 0.0;
    double c = 0.0;
    corvel::portable::sincos(x, &s, &c);
    return s + c;
}

// One call per iteration on input i, cycling through the inputs.
template <class Call>
void cycle(benchmark::State& state, Call call)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(i));
        i = (i + 1) & (trigInputs - 1);
    }
}

template <double (*function)(double)>
void unaryRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return function(angles[i]); });
}

template <double (*function)(double, double)>
void binaryRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return function(ys[i], xs[i]); });
}

// The first learnableInputs pairs only, cycled.
template <double (*function)(double, double)>
void learnableRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return function(ys[i % learnableInputs], xs[i % learnableInputs]); });
}

template <double (*function)(double, double)>
void repeatedPatternRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return function(patternYs[i], patternXs[i]); });
}

// Each call waits for the one before: the previous result, scaled far below
// the argument's last bit, goes into the next argument, so the row measures
// a call's latency. Adding it leaves the argument unchanged but for a zero
// result, which none of these inputs gives.
template <double (*function)(double)>
void chainedUnaryRow(benchmark::State& state)
{
    double previous = 0.0;
    cycle(state, [&previous](std::size_t i) { return previous = function(angles[i] + previous * 0x1p-1000); });
}

template <double (*function)(double, double)>
void chainedBinaryRow(benchmark::State& state)
{
    double previous = 0.0;
    cycle(state, [&previous](std::size_t i) { return previous = function(ys[i] + previous * 0x1p-1000, xs[i]); });
}

const std::vector<double> turns = uniformValues(17, 3.14159);
const std::vector<double> tilts = uniformValues(18, 1.5707);
const std::vector<double> yaws = uniformValues(19, 3.14159);

template <class Value>
std::vector<Value> randomValues(unsigned seed)
{
    const std::vector<double> x = uniformValues(seed, 10.0);
    const std::vector<double> y = uniformValues(seed + 1, 10.0);
    const std::vector<double> z = uniformValues(seed + 2, 10.0);
    std::vector<Value> values;
    for (std::size_t i = 0; i < trigInputs; ++i) {
        if constexpr (std::is_same_v<Value, Vector2>) {
            values.push_back(Value(x[i], y[i]));
        } else {
            values.push_back(Value(x[i], y[i], z[i]));
        }
    }
    return values;
}

const std::vector<Vector3> axes = randomValues<Vector3>(20);
const std::vector<Vector3> others = randomValues<Vector3>(23);
const std::vector<Vector2> planar = randomValues<Vector2>(26);
const std::vector<Vector2> planarOthers = randomValues<Vector2>(29);

template <bool portableMath>
void rollPitchYawRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return TrigVariant<portableMath>::fromRollPitchYaw(turns[i], tilts[i], yaws[i]); });
}

template <bool portableMath>
void angleAxisRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return TrigVariant<portableMath>::fromAngleAxis(turns[i], axes[i]); });
}

template <bool portableMath>
void rotateRow(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return TrigVariant<portableMath>::rotate(planar[i], turns[i]); });
}

template <bool portableMath>
void angle2Row(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return TrigVariant<portableMath>::angle(planar[i], planarOthers[i], 1e-10); });
}

template <bool portableMath>
void angle3Row(benchmark::State& state)
{
    cycle(state, [](std::size_t i) { return TrigVariant<portableMath>::angle(axes[i], others[i], 1e-10); });
}

BENCHMARK(unaryRow<runtimeSin>)->Name("trig sin/runtime");
BENCHMARK(unaryRow<corvel::portable::sin>)->Name("trig sin/portable");
BENCHMARK(unaryRow<runtimeCos>)->Name("trig cos/runtime");
BENCHMARK(unaryRow<corvel::portable::cos>)->Name("trig cos/portable");
BENCHMARK(unaryRow<runtimeSinCos>)->Name("trig sincos/runtime");
BENCHMARK(unaryRow<portableSinCos>)->Name("trig sincos/portable");
BENCHMARK(binaryRow<runtimeAtan2>)->Name("trig atan2/runtime");
BENCHMARK(binaryRow<corvel::portable::atan2>)->Name("trig atan2/portable");
BENCHMARK(chainedUnaryRow<runtimeSinCos>)->Name("trig sincos, chained/runtime");
BENCHMARK(chainedUnaryRow<portableSinCos>)->Name("trig sincos, chained/portable");
BENCHMARK(chainedBinaryRow<runtimeAtan2>)->Name("trig atan2, chained/runtime");
BENCHMARK(chainedBinaryRow<corvel::portable::atan2>)->Name("trig atan2, chained/portable");
BENCHMARK(learnableRow<runtimeAtan2>)->Name("trig atan2, 1024 inputs/runtime");
BENCHMARK(learnableRow<corvel::portable::atan2>)->Name("trig atan2, 1024 inputs/portable");
BENCHMARK(repeatedPatternRow<runtimeAtan2>)->Name("trig atan2, 1024 inputs repeated/runtime");
BENCHMARK(repeatedPatternRow<corvel::portable::atan2>)->Name("trig atan2, 1024 inputs repeated/portable");
BENCHMARK(rollPitchYawRow<false>)->Name("trig Matrix3(roll,pitch,yaw)/runtime");
BENCHMARK(rollPitchYawRow<true>)->Name("trig Matrix3(roll,pitch,yaw)/portable");
BENCHMARK(angleAxisRow<false>)->Name("trig Matrix3(angle,axis)/runtime");
BENCHMARK(angleAxisRow<true>)->Name("trig Matrix3(angle,axis)/portable");
BENCHMARK(rotateRow<false>)->Name("trig Vector2::rotate/runtime");
BENCHMARK(rotateRow<true>)->Name("trig Vector2::rotate/portable");
BENCHMARK(angle2Row<false>)->Name("trig Vector2::askAngle/runtime");
BENCHMARK(angle2Row<true>)->Name("trig Vector2::askAngle/portable");
BENCHMARK(angle3Row<false>)->Name("trig Vector3::askAngle/runtime");
BENCHMARK(angle3Row<true>)->Name("trig Vector3::askAngle/portable");

} // namespace
