// Rows of Euler angles to matrices in bulk, per row of (roll, pitch, yaw):
// corvel::eulerToMatrices (corvel) against the loop of Matrix3(roll, pitch,
// yaw) writing the same matrices (loop), and against a loop of the C
// runtime's sin and cos of the same angles writing the six values (libm),
// which is what a user pays today before any matrix arithmetic (the
// compiler may take each pair from one call of the runtime's sincos). Three
// kinds of input, 1e5 rows each: random angles, the first 1024 rows of those
// repeated, and a trajectory whose angles change slowly from row to row; a
// branch predictor learns the last two. The rows are named
// "euler <input>/<peer>"; bench/table.py puts them in a table of their own.

#include <benchmark/benchmark.h>

#include <corvel/Matrix3.h>
#include <corvel/batch.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

constexpr std::size_t eulerRows = 100000;
constexpr std::size_t learnableRows = 1024;
constexpr double pi = 3.141592653589793;

// Roll and yaw in [-pi, pi), pitch in [-pi/2, pi/2).
std::vector<double> randomAngles()
{
    std::mt19937_64 generator(31);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> angles(3 * eulerRows);
    for (std::size_t i = 0; i < eulerRows; ++i) {
        angles[3 * i] = pi * unit(generator);
        angles[3 * i + 1] = 0.5 * pi * unit(generator);
        angles[3 * i + 2] = pi * unit(generator);
    }
    return angles;
}

std::vector<double> repeatedAngles()
{
    std::vector<double> angles = randomAngles();
    for (std::size_t k = 3 * learnableRows; k < angles.size(); ++k) {
        angles[k] = angles[k % (3 * learnableRows)];
    }
    return angles;
}

// A vehicle that rolls and pitches a little and turns slowly through a
// whole turn of yaw, with sensor noise far below the steps.
std::vector<double> trajectoryAngles()
{
    std::mt19937_64 generator(32);
    std::uniform_real_distribution<double> noise(-1e-6, 1e-6);
    std::vector<double> angles(3 * eulerRows);
    for (std::size_t i = 0; i < eulerRows; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(eulerRows);
        angles[3 * i] = 0.1 * std::sin(40.0 * t) + noise(generator);
        angles[3 * i + 1] = 0.05 * std::cos(25.0 * t) + noise(generator);
        angles[3 * i + 2] = -pi + 2.0 * pi * t + noise(generator);
    }
    return angles;
}

const std::vector<double> randomInput = randomAngles();
const std::vector<double> repeatedInput = repeatedAngles();
const std::vector<double> trajectoryInput = trajectoryAngles();
std::vector<double> matrices(9 * eulerRows);

const std::vector<double>& inputOf(int input)
{
    return input == 0 ? randomInput : (input == 1 ? repeatedInput : trajectoryInput);
}

// One whole workload per iteration; the table divides by "items".
template <class Workload>
void rows(benchmark::State& state, Workload workload)
{
    for (auto _ : state) {
        workload();
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(eulerRows);
}

template <int input>
void bulkRow(benchmark::State& state)
{
    const double* angles = inputOf(input).data();
    rows(state, [angles] {
        corvel::eulerToMatrices(corvel::EulerSequence::ExtrinsicXYZ, angles, eulerRows, matrices.data());
    });
}

template <int input>
void matrixLoopRow(benchmark::State& state)
{
    const double* angles = inputOf(input).data();
    rows(state, [angles] {
        for (std::size_t i = 0; i < eulerRows; ++i) {
            Matrix3(angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]).asArray(matrices.data() + 9 * i);
        }
    });
}

template <int input>
void runtimeTrigRow(benchmark::State& state)
{
    const double* angles = inputOf(input).data();
    rows(state, [angles] {
        double* out = matrices.data();
        for (std::size_t k = 0; k < 3 * eulerRows; ++k) {
            out[2 * k] = std::sin(angles[k]);
            out[2 * k + 1] = std::cos(angles[k]);
        }
    });
}

BENCHMARK(bulkRow<0>)->Name("euler 1e5 random rows/corvel")->Unit(benchmark::kMillisecond);
BENCHMARK(matrixLoopRow<0>)->Name("euler 1e5 random rows/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(runtimeTrigRow<0>)->Name("euler 1e5 random rows/libm")->Unit(benchmark::kMillisecond);
BENCHMARK(bulkRow<1>)->Name("euler 1e5 rows, 1024 repeated/corvel")->Unit(benchmark::kMillisecond);
BENCHMARK(matrixLoopRow<1>)->Name("euler 1e5 rows, 1024 repeated/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(runtimeTrigRow<1>)->Name("euler 1e5 rows, 1024 repeated/libm")->Unit(benchmark::kMillisecond);
BENCHMARK(bulkRow<2>)->Name("euler 1e5 rows, trajectory/corvel")->Unit(benchmark::kMillisecond);
BENCHMARK(matrixLoopRow<2>)->Name("euler 1e5 rows, trajectory/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(runtimeTrigRow<2>)->Name("euler 1e5 rows, trajectory/libm")->Unit(benchmark::kMillisecond);

} // namespace
