// corvel side by side with Eigen and GLM.
//
// Every row runs one operation on the same varied inputs (arrays of random
// values, cycled through, so nothing is constant-folded), in up to four ways:
//
//   corvel      the library, through its exported interface;
//   eigen_same  Eigen types doing the arithmetic the library's contract
//               requires, written inline here: for a composite operation the
//               orthonormality test (and, when it fails, the rebuild through
//               roll, pitch and yaw) after every product, transpose and
//               constructor, and the transpose formed again on every mapping;
//   eigen       Eigen's own nearest operation;
//   glm         GLM's nearest operation.
//
// Row names are "<operation>/<peer>"; bench/table.py turns the JSON output
// into the table of docs/PERFORMANCE.md. Every benchmark reports the heap
// allocations per operation ("allocs"), counted by the replacement of the
// global operator new below; all of them are expected to be zero.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <corvel/corvel.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Heap allocations, counted for the whole program. The benchmark runs on one
// thread; the counter is read before and after each timed loop.

namespace {
std::uint64_t allocations = 0;

void* allocate(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Eigen::Matrix3d;
using Eigen::Vector3d;

// Inputs per operation: a power of two, cycled with a mask.
constexpr std::size_t kInputs = 1024;
constexpr std::size_t kBulkPoints = 1000000;
constexpr std::size_t kChain = 10000;

// ---------------------------------------------------------------------------
// Eigen doing the library's arithmetic, operation for operation and in the
// same order, so that for everything but the matrix product (where Eigen's own
// product is used) it gives the very bits the library gives; checkSame()
// below verifies that on all inputs.

namespace same {

constexpr double kTol = 1e-10;        // axis and (cosine, sine) tolerance
constexpr double kOrthoTol = 1e-14;   // orthonormality test

struct ZeroVector {};

// z·z + y·y + x·x, in that order.
double dot(const Vector3d& a, const Vector3d& b) { return a.z() * b.z() + a.y() * b.y() + a.x() * b.x(); }
double dotRows(const Matrix3d& m, int i, int j) { return m(i, 2) * m(j, 2) + m(i, 1) * m(j, 1) + m(i, 0) * m(j, 0); }
double dotRow(const Matrix3d& m, int i, const Vector3d& v) { return m(i, 2) * v.z() + m(i, 1) * v.y() + m(i, 0) * v.x(); }

// v * M: (v · row 0, v · row 1, v · row 2).
Vector3d times(const Vector3d& v, const Matrix3d& m) { return Vector3d(dotRow(m, 0, v), dotRow(m, 1, v), dotRow(m, 2, v)); }

Vector3d cross(const Vector3d& a, const Vector3d& b)
{
    return Vector3d(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}

double magnitude(const Vector3d& v) { return std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z()); }

Vector3d unit(const Vector3d& v, double tol)
{
    const double m = magnitude(v);
    if (m >= tol) {
        const double r = 1.0 / m;
        return Vector3d(r * v.x(), r * v.y(), r * v.z());
    }
    throw ZeroVector();
}

// The six quantities, in order; the first above the tolerance fails.
bool isOrthoNormal(const Matrix3d& m)
{
    const double q[6] = {
        std::fabs(dotRows(m, 0, 0) - 1.0), std::fabs(dotRows(m, 1, 1) - 1.0), std::fabs(dotRows(m, 2, 2) - 1.0),
        std::fabs(dotRows(m, 0, 1)),       std::fabs(dotRows(m, 0, 2)),       std::fabs(dotRows(m, 1, 2)),
    };
    for (double x : q) {
        if (x > kOrthoTol) {
            return false;
        }
    }
    return true;
}

struct Pair {
    double c;
    double s;
};

double signOf(double x) { return x > 0 ? 1.0 : -1.0; }

// A (cosine, sine) pair snapped onto an axis or brought back to c² + s² = 1.
Pair adjusted(double c, double s)
{
    const double nearOne = 1.0 - kTol;
    if (std::fabs(c) > nearOne || !(std::fabs(s) > kTol)) {
        return {signOf(c), 0.0};
    }
    if (std::fabs(s) > nearOne || !(std::fabs(c) > kTol)) {
        return {0.0, signOf(s)};
    }
    const double c2 = c * c;
    const double s2 = s * s;
    if (std::fabs(c2 + s2 - 1.0) < kTol * kTol) {
        return {c, s};
    }
    if (std::fabs(c) > std::fabs(s)) {
        return {c, signOf(s) * std::sqrt(1.0 - c2)};
    }
    return {signOf(c) * std::sqrt(1.0 - s2), s};
}

Pair raw(double angle) { return {std::cos(angle), std::sin(angle)}; }

// Rz(yaw) · Ry(pitch) · Rx(roll), grouped as the library groups it.
Matrix3d fromPairs(const Pair& r, const Pair& p, const Pair& y)
{
    Matrix3d m;
    m << y.c * p.c, (y.c * p.s) * r.s - y.s * r.c, (y.c * p.s) * r.c + y.s * r.s,
         y.s * p.c, (y.s * p.s) * r.s + y.c * r.c, (y.s * p.s) * r.c - y.c * r.s,
         -p.s,      p.c * r.s,                     p.c * r.c;
    return m;
}

void angleCosines(const Matrix3d& m, Pair* roll, Pair* pitch, Pair* yaw)
{
    const double b = m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0);
    if (std::fabs(b) > kTol * kTol) {
        const double q = std::sqrt(b);
        *pitch = adjusted(q, -m(2, 0));
        const double r = 1.0 / q;
        *roll = adjusted(r * m(2, 2), r * m(2, 1));
        *yaw = adjusted(r * m(0, 0), r * m(1, 0));
        return;
    }
    *yaw = adjusted(1.0, 0.0);
    if (m(2, 0) < 0) {
        *pitch = adjusted(0.0, 1.0);
        *roll = adjusted(m(1, 1), m(0, 1));
    } else {
        *pitch = adjusted(0.0, -1.0);
        *roll = adjusted(m(1, 1), -m(0, 1));
    }
}

void adjustAxes(Matrix3d& m)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double a = m(i, j);
            if (std::fabs(a) <= kTol) {
                m(i, j) = a != 0 ? 0.0 : a;
                continue;
            }
            if (std::fabs(std::fabs(a) - 1.0) <= kTol) {
                for (int k = 0; k < 3; ++k) {
                    m(i, k) = k == j ? (a > 0 ? 1.0 : -1.0) : (m(i, k) != 0 ? 0.0 : m(i, k));
                }
                break;
            }
        }
    }
}

void orthoNormalize(Matrix3d& m)
{
    bool first = true;
    while (!isOrthoNormal(m)) {
        if (first) {
            adjustAxes(m);
        }
        Pair r{1.0, 0.0};
        Pair p{1.0, 0.0};
        Pair y{1.0, 0.0};
        angleCosines(m, &r, &p, &y);
        m = fromPairs(r, p, y);
        if (first) {
            adjustAxes(m);
        }
        first = false;
    }
}

Matrix3d fromRollPitchYaw(double roll, double pitch, double yaw)
{
    const Pair y = raw(yaw);
    const Pair p = raw(pitch);
    const Pair r = raw(roll);
    Matrix3d m = fromPairs(r, p, y);
    orthoNormalize(m);
    return m;
}

Matrix3d fromAngleAxis(double angle, const Vector3d& axis)
{
    Vector3d u(0.0, 0.0, 0.0);
    double s = 0.0;
    double c = 1.0;
    try {
        u = unit(axis, kTol);
        s = std::sin(angle);
        c = std::cos(angle);
    } catch (const ZeroVector&) {
    }
    const double x = u.x();
    const double y = u.y();
    const double z = u.z();
    const double t = 1.0 - c;
    Matrix3d m;
    m << (t * x) * x + c,     (t * x) * y - z * s, y * s + (t * x) * z,
         z * s + (t * x) * y, (t * y) * y + c,     (t * y) * z - x * s,
         (t * x) * z - y * s, x * s + (t * y) * z, (t * z) * z + c;
    orthoNormalize(m);
    return m;
}

Vector3d rollPitchYaw(const Matrix3d& m)
{
    Pair r{1.0, 0.0};
    Pair p{1.0, 0.0};
    Pair y{1.0, 0.0};
    angleCosines(m, &r, &p, &y);
    return Vector3d(std::atan2(r.s, r.c), std::atan2(p.s, p.c), std::atan2(y.s, y.c));
}

// The library's a * b (a applied first) is Eigen's b * a; Eigen's own
// product, then the orthonormalization every product ends with.
Matrix3d product(const Matrix3d& a, const Matrix3d& b)
{
    Matrix3d m = b * a;
    orthoNormalize(m);
    return m;
}

Matrix3d transpose(const Matrix3d& a)
{
    Matrix3d m = a.transpose();
    orthoNormalize(m);
    return m;
}

}  // namespace same

// ---------------------------------------------------------------------------
// Inputs, the same values for every peer.

struct EigenSys {
    Matrix3d r;  // rows are the axes
    Vector3d o;
};

struct GlmSys {
    glm::dmat3 r;  // the same rotation as a column-vector matrix
    glm::dvec3 o;
};

struct Inputs {
    std::vector<double> roll, pitch, yaw, angle;
    std::vector<Vector3> v, w, axis;
    std::vector<Point3> p;
    std::vector<Matrix3> a, b;
    std::vector<CoordSys> from, to;

    std::vector<Vector3d> ev, ew, eaxis, ep;
    std::vector<Matrix3d> ea, eb;
    std::vector<EigenSys> efrom, eto;

    std::vector<glm::dvec3> gv, gw, gaxis, gp;
    std::vector<glm::dmat3> ga, gb;
    std::vector<glm::dmat4> ga4;
    std::vector<GlmSys> gfrom, gto;

    std::vector<Point3> bulk, bulkOut;
    std::vector<Vector3d> ebulk, ebulkOut;
    std::vector<glm::dvec3> gbulk, gbulkOut;

    std::vector<Matrix3> chain;
    std::vector<Matrix3d> echain;
    std::vector<glm::dmat3> gchain;
};

Inputs in;

Vector3d toEigen(const Vector3& v)
{
    double a[3];
    v.asArray(a);
    return Vector3d(a[0], a[1], a[2]);
}

Vector3d toEigen(const Point3& p)
{
    double a[3];
    p.asArray(a);
    return Vector3d(a[0], a[1], a[2]);
}

Matrix3d toEigen(const Matrix3& m)
{
    double a[9];
    m.asArray(a);
    Matrix3d e;
    e << a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8];
    return e;
}

glm::dvec3 toGlm(const Vector3d& v) { return glm::dvec3(v.x(), v.y(), v.z()); }

glm::dmat3 toGlm(const Matrix3d& m)
{
    glm::dmat3 g;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            g[j][i] = m(i, j);  // GLM indexes column first
        }
    }
    return g;
}

void makeInputs()
{
    std::mt19937_64 gen(20261222);
    std::uniform_real_distribution<double> coord(-10.0, 10.0);
    std::uniform_real_distribution<double> turn(-3.14159, 3.14159);
    std::uniform_real_distribution<double> tilt(-1.5707, 1.5707);
    const auto vector = [&] { return Vector3(coord(gen), coord(gen), coord(gen)); };
    const auto rotation = [&] { return Matrix3(turn(gen), tilt(gen), turn(gen)); };
    const auto point = [&] { return Point3(coord(gen), coord(gen), coord(gen)); };

    for (std::size_t i = 0; i < kInputs; ++i) {
        in.roll.push_back(turn(gen));
        in.pitch.push_back(tilt(gen));
        in.yaw.push_back(turn(gen));
        in.angle.push_back(turn(gen));
        in.v.push_back(vector());
        in.w.push_back(vector());
        in.axis.push_back(vector());
        in.p.push_back(point());
        in.a.push_back(rotation());
        in.b.push_back(rotation());
        in.from.push_back(CoordSys(point(), rotation()));
        in.to.push_back(CoordSys(point(), rotation()));

        in.ev.push_back(toEigen(in.v[i]));
        in.ew.push_back(toEigen(in.w[i]));
        in.eaxis.push_back(toEigen(in.axis[i]));
        in.ep.push_back(toEigen(in.p[i]));
        in.ea.push_back(toEigen(in.a[i]));
        in.eb.push_back(toEigen(in.b[i]));
        in.efrom.push_back({toEigen(in.from[i].getMatrix()), toEigen(in.from[i].getOrigin())});
        in.eto.push_back({toEigen(in.to[i].getMatrix()), toEigen(in.to[i].getOrigin())});

        in.gv.push_back(toGlm(in.ev[i]));
        in.gw.push_back(toGlm(in.ew[i]));
        in.gaxis.push_back(toGlm(in.eaxis[i]));
        in.gp.push_back(toGlm(in.ep[i]));
        in.ga.push_back(toGlm(in.ea[i]));
        in.gb.push_back(toGlm(in.eb[i]));
        in.ga4.push_back(glm::dmat4(in.ga[i]));
        in.gfrom.push_back({toGlm(in.efrom[i].r), toGlm(in.efrom[i].o)});
        in.gto.push_back({toGlm(in.eto[i].r), toGlm(in.eto[i].o)});
    }
    for (std::size_t i = 0; i < kBulkPoints; ++i) {
        in.bulk.push_back(point());
        in.ebulk.push_back(toEigen(in.bulk[i]));
        in.gbulk.push_back(toGlm(in.ebulk[i]));
    }
    in.bulkOut.resize(kBulkPoints);
    in.ebulkOut.resize(kBulkPoints);
    in.gbulkOut.resize(kBulkPoints);
    for (std::size_t i = 0; i < kChain; ++i) {
        in.chain.push_back(rotation());
        in.echain.push_back(toEigen(in.chain[i]));
        in.gchain.push_back(toGlm(in.echain[i]));
    }
}

// ---------------------------------------------------------------------------
// Bit check of the eigen_same rows against the library, on every input.

bool sameBits(const Vector3d& e, const Vector3d& c) { return std::memcmp(e.data(), c.data(), sizeof(double) * 3) == 0; }
bool sameBits(const Matrix3d& e, const Matrix3d& c) { return e == c && std::memcmp(e.data(), c.data(), sizeof(double) * 9) == 0; }
bool sameBits(double e, double c) { return std::memcmp(&e, &c, sizeof e) == 0; }

std::string checkSame()
{
    std::string differing;
    std::size_t rows = 0;
    const auto expect = [&](const char* row, bool equal) {
        rows += 1;
        if (!equal && differing.find(row) == std::string::npos) {
            differing += std::string(differing.empty() ? "" : ", ") + row;
        }
    };
    for (std::size_t i = 0; i < kInputs; ++i) {
        const Vector3d& ev = in.ev[i];
        const Vector3d& ew = in.ew[i];
        expect("dot", sameBits(same::dot(ev, ew), in.v[i].dot(in.w[i])));
        expect("cross", sameBits(same::cross(ev, ew), toEigen(in.v[i].cross(in.w[i]))));
        expect("askMagnitude", sameBits(same::magnitude(ev), in.v[i].askMagnitude()));
        expect("askUnit", sameBits(same::unit(ev, same::kTol), toEigen(in.v[i].askUnit(1e-10))));
        expect("rpy", sameBits(same::fromRollPitchYaw(in.roll[i], in.pitch[i], in.yaw[i]),
                               toEigen(Matrix3(in.roll[i], in.pitch[i], in.yaw[i]))));
        expect("angle-axis", sameBits(same::fromAngleAxis(in.angle[i], in.eaxis[i]),
                                      toEigen(Matrix3(in.angle[i], in.axis[i]))));
        expect("transpose", sameBits(same::transpose(in.ea[i]), toEigen(in.a[i].transpose())));
        double r = 0;
        double p = 0;
        double y = 0;
        in.a[i].askRollPitchYaw(&r, &p, &y);
        expect("askRollPitchYaw", sameBits(same::rollPitchYaw(in.ea[i]), Vector3d(r, p, y)));
        expect("v*M", sameBits(same::times(ev, in.ea[i]), toEigen(in.v[i] * in.a[i])));
        const EigenSys& f = in.efrom[i];
        const EigenSys& t = in.eto[i];
        const Matrix3d toAbs = same::transpose(f.r);
        expect("map(Point3)", sameBits(same::times(same::times(in.ep[i], toAbs) + f.o - t.o, t.r),
                                       toEigen(in.from[i].map(in.p[i], in.to[i]))));
        expect("map(Vector3)", sameBits(same::times(same::times(ev, toAbs), t.r), toEigen(in.from[i].map(in.v[i], in.to[i]))));
    }
    return differing.empty() ? "all " + std::to_string(rows) + " results bit-identical to corvel"
                             : "differ from corvel in: " + differing;
}

// ---------------------------------------------------------------------------
// Timing harness.

void countAllocations(benchmark::State& state, std::uint64_t before)
{
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

// The operations in the order they were registered, for the table: the
// repetitions run in random order and are reported so.
std::string rowOrder;

void registerRow(const std::string& row)
{
    if (rowOrder.find(row + ";") == std::string::npos) {
        rowOrder += row + ";";
    }
}

// One operation per iteration, on input i, cycling through the inputs.
template <class Op>
void perOp(const std::string& row, const char* peer, Op op)
{
    registerRow(row);
    benchmark::RegisterBenchmark((row + "/" + peer).c_str(), [op](benchmark::State& state) {
        const std::uint64_t before = allocations;
        std::size_t i = 0;
        for (auto _ : state) {
            op(i);
            i = (i + 1) & (kInputs - 1);
        }
        countAllocations(state, before);
    });
}

// A whole workload of `items` operations per iteration; the table reports
// the time per item.
template <class Op>
void bulk(const std::string& row, const char* peer, std::size_t items, Op op)
{
    registerRow(row);
    benchmark::RegisterBenchmark((row + "/" + peer).c_str(), [op, items](benchmark::State& state) {
        const std::uint64_t before = allocations;
        for (auto _ : state) {
            op();
            benchmark::ClobberMemory();
        }
        countAllocations(state, before);
        state.counters["items"] = static_cast<double>(items);
    })->Unit(benchmark::kMillisecond);
}

template <class T>
void keep(const T& value)
{
    benchmark::DoNotOptimize(value);
}

void registerVectorRows()
{
    perOp("Vector3::dot", "corvel", [](std::size_t i) { keep(in.v[i].dot(in.w[i])); });
    perOp("Vector3::dot", "eigen_same", [](std::size_t i) { keep(same::dot(in.ev[i], in.ew[i])); });
    perOp("Vector3::dot", "eigen", [](std::size_t i) { keep(in.ev[i].dot(in.ew[i])); });
    perOp("Vector3::dot", "glm", [](std::size_t i) { keep(glm::dot(in.gv[i], in.gw[i])); });

    perOp("Vector3::cross", "corvel", [](std::size_t i) { keep(in.v[i].cross(in.w[i])); });
    perOp("Vector3::cross", "eigen_same", [](std::size_t i) { keep(same::cross(in.ev[i], in.ew[i])); });
    perOp("Vector3::cross", "eigen", [](std::size_t i) { keep(Vector3d(in.ev[i].cross(in.ew[i]))); });
    perOp("Vector3::cross", "glm", [](std::size_t i) { keep(glm::cross(in.gv[i], in.gw[i])); });

    perOp("Vector3::operator+", "corvel", [](std::size_t i) { keep(in.v[i] + in.w[i]); });
    perOp("Vector3::operator+", "eigen", [](std::size_t i) { keep(Vector3d(in.ev[i] + in.ew[i])); });
    perOp("Vector3::operator+", "glm", [](std::size_t i) { keep(in.gv[i] + in.gw[i]); });

    perOp("Vector3::askMagnitude", "corvel", [](std::size_t i) { keep(in.v[i].askMagnitude()); });
    perOp("Vector3::askMagnitude", "eigen_same", [](std::size_t i) { keep(same::magnitude(in.ev[i])); });
    perOp("Vector3::askMagnitude", "eigen", [](std::size_t i) { keep(in.ev[i].norm()); });
    perOp("Vector3::askMagnitude", "glm", [](std::size_t i) { keep(glm::length(in.gv[i])); });

    perOp("Vector3::askUnit", "corvel", [](std::size_t i) { keep(in.v[i].askUnit(1e-10)); });
    perOp("Vector3::askUnit", "eigen_same", [](std::size_t i) { keep(same::unit(in.ev[i], 1e-10)); });
    perOp("Vector3::askUnit", "eigen", [](std::size_t i) { keep(Vector3d(in.ev[i].normalized())); });
    perOp("Vector3::askUnit", "glm", [](std::size_t i) { keep(glm::normalize(in.gv[i])); });
}

// The cost of the exported interface alone: a call that returns a Vector3
// and does no arithmetic, and the call to its destructor.
void registerFloorRow()
{
    perOp("call floor: Point3::asVector3", "corvel", [](std::size_t i) { keep(in.p[i].asVector3()); });
    perOp("call floor: Point3::asVector3", "eigen", [](std::size_t i) { keep(Vector3d(in.ep[i])); });
    perOp("call floor: Point3::asVector3", "glm", [](std::size_t i) { keep(glm::dvec3(in.gp[i])); });
}

void registerMatrixRows()
{
    perOp("Matrix3(roll,pitch,yaw)", "corvel", [](std::size_t i) { keep(Matrix3(in.roll[i], in.pitch[i], in.yaw[i])); });
    perOp("Matrix3(roll,pitch,yaw)", "eigen_same",
          [](std::size_t i) { keep(same::fromRollPitchYaw(in.roll[i], in.pitch[i], in.yaw[i])); });
    perOp("Matrix3(roll,pitch,yaw)", "eigen", [](std::size_t i) {
        keep(Matrix3d((Eigen::AngleAxisd(in.yaw[i], Vector3d::UnitZ()) * Eigen::AngleAxisd(in.pitch[i], Vector3d::UnitY()) *
                       Eigen::AngleAxisd(in.roll[i], Vector3d::UnitX()))
                          .toRotationMatrix()));
    });
    perOp("Matrix3(roll,pitch,yaw)", "glm",
          [](std::size_t i) { keep(glm::dmat3(glm::eulerAngleZYX(in.yaw[i], in.pitch[i], in.roll[i]))); });

    perOp("Matrix3(angle,axis)", "corvel", [](std::size_t i) { keep(Matrix3(in.angle[i], in.axis[i])); });
    perOp("Matrix3(angle,axis)", "eigen_same", [](std::size_t i) { keep(same::fromAngleAxis(in.angle[i], in.eaxis[i])); });
    perOp("Matrix3(angle,axis)", "eigen",
          [](std::size_t i) { keep(Matrix3d(Eigen::AngleAxisd(in.angle[i], in.eaxis[i].normalized()).toRotationMatrix())); });
    perOp("Matrix3(angle,axis)", "glm",
          [](std::size_t i) { keep(glm::mat3_cast(glm::angleAxis(in.angle[i], glm::normalize(in.gaxis[i])))); });

    perOp("Matrix3 * Matrix3", "corvel", [](std::size_t i) { keep(in.a[i] * in.b[i]); });
    perOp("Matrix3 * Matrix3", "eigen_same", [](std::size_t i) { keep(same::product(in.ea[i], in.eb[i])); });
    perOp("Matrix3 * Matrix3", "eigen", [](std::size_t i) { keep(Matrix3d(in.eb[i] * in.ea[i])); });
    perOp("Matrix3 * Matrix3", "glm", [](std::size_t i) { keep(in.gb[i] * in.ga[i]); });

    perOp("Matrix3::transpose", "corvel", [](std::size_t i) { keep(in.a[i].transpose()); });
    perOp("Matrix3::transpose", "eigen_same", [](std::size_t i) { keep(same::transpose(in.ea[i])); });
    perOp("Matrix3::transpose", "eigen", [](std::size_t i) { keep(Matrix3d(in.ea[i].transpose())); });
    perOp("Matrix3::transpose", "glm", [](std::size_t i) { keep(glm::transpose(in.ga[i])); });

    perOp("Matrix3::askRollPitchYaw", "corvel", [](std::size_t i) {
        double r;
        double p;
        double y;
        in.a[i].askRollPitchYaw(&r, &p, &y);
        keep(r);
        keep(p);
        keep(y);
    });
    perOp("Matrix3::askRollPitchYaw", "eigen_same", [](std::size_t i) { keep(same::rollPitchYaw(in.ea[i])); });
    perOp("Matrix3::askRollPitchYaw", "eigen", [](std::size_t i) { keep(Vector3d(in.ea[i].eulerAngles(2, 1, 0))); });
    perOp("Matrix3::askRollPitchYaw", "glm", [](std::size_t i) {
        double r;
        double p;
        double y;
        glm::extractEulerAngleZYX(in.ga4[i], y, p, r);
        keep(r);
        keep(p);
        keep(y);
    });

    perOp("Vector3 * Matrix3", "corvel", [](std::size_t i) { keep(in.v[i] * in.a[i]); });
    perOp("Vector3 * Matrix3", "eigen_same", [](std::size_t i) { keep(same::times(in.ev[i], in.ea[i])); });
    perOp("Vector3 * Matrix3", "eigen", [](std::size_t i) { keep(Vector3d(in.ea[i] * in.ev[i])); });
    perOp("Vector3 * Matrix3", "glm", [](std::size_t i) { keep(in.ga[i] * in.gv[i]); });

    perOp("Point3 * Matrix3", "corvel", [](std::size_t i) { keep(in.p[i] * in.a[i]); });
    perOp("Point3 * Matrix3", "eigen_same", [](std::size_t i) { keep(same::times(in.ep[i], in.ea[i])); });
    perOp("Point3 * Matrix3", "eigen", [](std::size_t i) { keep(Vector3d(in.ea[i] * in.ep[i])); });
    perOp("Point3 * Matrix3", "glm", [](std::size_t i) { keep(in.ga[i] * in.gp[i]); });
}

// The library's mapping, in Eigen: the transpose formed (and tested) again,
// to absolute coordinates, then into the other system.
Vector3d sameMap(const Vector3d& p, const EigenSys& from, const EigenSys& to)
{
    return same::times(same::times(p, same::transpose(from.r)) + from.o - to.o, to.r);
}

Vector3d sameMapVector(const Vector3d& v, const EigenSys& from, const EigenSys& to)
{
    return same::times(same::times(v, same::transpose(from.r)), to.r);
}

Vector3d plainMap(const Vector3d& p, const EigenSys& from, const EigenSys& to)
{
    return to.r * (from.r.transpose() * p + from.o - to.o);
}

glm::dvec3 glmMap(const glm::dvec3& p, const GlmSys& from, const GlmSys& to)
{
    // p * r is GLM's row vector times matrix: the transpose applied.
    return to.r * (p * from.r + from.o - to.o);
}

void registerCoordSysRows()
{
    perOp("CoordSys::map(Point3)", "corvel", [](std::size_t i) { keep(in.from[i].map(in.p[i], in.to[i])); });
    perOp("CoordSys::map(Point3)", "eigen_same", [](std::size_t i) { keep(sameMap(in.ep[i], in.efrom[i], in.eto[i])); });
    perOp("CoordSys::map(Point3)", "eigen", [](std::size_t i) { keep(plainMap(in.ep[i], in.efrom[i], in.eto[i])); });
    perOp("CoordSys::map(Point3)", "glm", [](std::size_t i) { keep(glmMap(in.gp[i], in.gfrom[i], in.gto[i])); });

    perOp("CoordSys::map(Vector3)", "corvel", [](std::size_t i) { keep(in.from[i].map(in.v[i], in.to[i])); });
    perOp("CoordSys::map(Vector3)", "eigen_same",
          [](std::size_t i) { keep(sameMapVector(in.ev[i], in.efrom[i], in.eto[i])); });
    perOp("CoordSys::map(Vector3)", "eigen",
          [](std::size_t i) { keep(Vector3d(in.eto[i].r * (in.efrom[i].r.transpose() * in.ev[i]))); });
    perOp("CoordSys::map(Vector3)", "glm",
          [](std::size_t i) { keep(in.gto[i].r * (in.gv[i] * in.gfrom[i].r)); });
}

void registerBulkRows()
{
    const char* map = "bulk: map 1e6 points, per point";
    bulk(map, "corvel", kBulkPoints, [] {
        const CoordSys& from = in.from[0];
        const CoordSys& to = in.to[0];
        for (std::size_t k = 0; k < kBulkPoints; ++k) {
            in.bulkOut[k] = from.map(in.bulk[k], to);
        }
    });
    bulk(map, "eigen_same", kBulkPoints, [] {
        EigenSys from = in.efrom[0];
        EigenSys to = in.eto[0];
        for (std::size_t k = 0; k < kBulkPoints; ++k) {
            // As for the library, nothing derived from the systems may be
            // kept from one point to the next.
            benchmark::DoNotOptimize(from);
            benchmark::DoNotOptimize(to);
            in.ebulkOut[k] = sameMap(in.ebulk[k], from, to);
        }
    });
    bulk(map, "eigen", kBulkPoints, [] {
        const EigenSys& from = in.efrom[0];
        const EigenSys& to = in.eto[0];
        for (std::size_t k = 0; k < kBulkPoints; ++k) {
            in.ebulkOut[k] = plainMap(in.ebulk[k], from, to);
        }
    });
    bulk(map, "glm", kBulkPoints, [] {
        const GlmSys& from = in.gfrom[0];
        const GlmSys& to = in.gto[0];
        for (std::size_t k = 0; k < kBulkPoints; ++k) {
            in.gbulkOut[k] = glmMap(in.gbulk[k], from, to);
        }
    });

    const char* chain = "bulk: chain of 1e4 products, per product";
    bulk(chain, "corvel", kChain, [] {
        Matrix3 m;
        for (const Matrix3& r : in.chain) {
            m *= r;
        }
        keep(m);
    });
    bulk(chain, "eigen_same", kChain, [] {
        Matrix3d m = Matrix3d::Identity();
        for (const Matrix3d& r : in.echain) {
            m = same::product(m, r);
        }
        keep(m);
    });
    bulk(chain, "eigen", kChain, [] {
        Matrix3d m = Matrix3d::Identity();
        for (const Matrix3d& r : in.echain) {
            m = r * m;
        }
        keep(m);
    });
    bulk(chain, "glm", kChain, [] {
        glm::dmat3 m(1.0);
        for (const glm::dmat3& r : in.gchain) {
            m = r * m;
        }
        keep(m);
    });
}

// ---------------------------------------------------------------------------
// Digests of the library's results on all inputs, one line per operation:
// `corvel_bench --digest` run against two builds of the library shows
// whether a change of build or code moved a single bit.

class Digest {
public:
    void add(double value)
    {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) {
            hash = (hash ^ b) * 1099511628211ull;  // FNV-1a
        }
    }
    void add(const Vector3& v) { addArray(v, 3); }
    void add(const Point3& p) { addArray(p, 3); }
    void add(const Matrix3& m) { addArray(m, 9); }
    std::uint64_t value() const { return hash; }

private:
    template <class T>
    void addArray(const T& t, int n)
    {
        double a[9];
        t.asArray(a);
        for (int k = 0; k < n; ++k) {
            add(a[k]);
        }
    }

    std::uint64_t hash = 14695981039346656037ull;
};

template <class Fn>
void printDigest(const char* operation, Fn fn)
{
    Digest d;
    for (std::size_t i = 0; i < kInputs; ++i) {
        fn(d, i);
    }
    std::printf("%016llx  %s\n", static_cast<unsigned long long>(d.value()), operation);
}

void printDigests()
{
    printDigest("Vector3::dot", [](Digest& d, std::size_t i) { d.add(in.v[i].dot(in.w[i])); });
    printDigest("Vector3::cross", [](Digest& d, std::size_t i) { d.add(in.v[i].cross(in.w[i])); });
    printDigest("Vector3::operator+", [](Digest& d, std::size_t i) { d.add(in.v[i] + in.w[i]); });
    printDigest("Vector3::askMagnitude", [](Digest& d, std::size_t i) { d.add(in.v[i].askMagnitude()); });
    printDigest("Vector3::askUnit", [](Digest& d, std::size_t i) { d.add(in.v[i].askUnit(1e-10)); });
    printDigest("Matrix3(roll,pitch,yaw)",
                [](Digest& d, std::size_t i) { d.add(Matrix3(in.roll[i], in.pitch[i], in.yaw[i])); });
    printDigest("Matrix3(angle,axis)", [](Digest& d, std::size_t i) { d.add(Matrix3(in.angle[i], in.axis[i])); });
    printDigest("Matrix3 * Matrix3", [](Digest& d, std::size_t i) { d.add(in.a[i] * in.b[i]); });
    printDigest("Matrix3::transpose", [](Digest& d, std::size_t i) { d.add(in.a[i].transpose()); });
    printDigest("Matrix3::askRollPitchYaw", [](Digest& d, std::size_t i) {
        double r;
        double p;
        double y;
        in.a[i].askRollPitchYaw(&r, &p, &y);
        d.add(r);
        d.add(p);
        d.add(y);
    });
    printDigest("Vector3 * Matrix3", [](Digest& d, std::size_t i) { d.add(in.v[i] * in.a[i]); });
    printDigest("Point3 * Matrix3", [](Digest& d, std::size_t i) { d.add(in.p[i] * in.a[i]); });
    printDigest("CoordSys::map(Point3)", [](Digest& d, std::size_t i) { d.add(in.from[i].map(in.p[i], in.to[i])); });
    printDigest("CoordSys::map(Vector3)", [](Digest& d, std::size_t i) { d.add(in.from[i].map(in.v[i], in.to[i])); });
    Digest chain;
    Matrix3 m;
    for (const Matrix3& r : in.chain) {
        m *= r;
        chain.add(m);
    }
    std::printf("%016llx  chain of 1e4 products, every partial product\n", static_cast<unsigned long long>(chain.value()));
}

}  // namespace

int main(int argc, char** argv)
{
    makeInputs();
    if (argc == 2 && std::strcmp(argv[1], "--digest") == 0) {
        printDigests();
        return 0;
    }
    benchmark::AddCustomContext("eigen_same check", checkSame());
    // Shows that the replacement operator new is the one in use: preparing
    // the inputs fills vectors, and every allocation is counted.
    benchmark::AddCustomContext("allocation counter",
                                std::to_string(allocations) + " allocations counted while preparing the inputs");
    registerVectorRows();
    registerFloorRow();
    registerMatrixRows();
    registerCoordSysRows();
    registerBulkRows();
    benchmark::AddCustomContext("rows", rowOrder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
