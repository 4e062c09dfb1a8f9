// corvel side by side with Eigen and GLM.
//
// Every row runs one operation on the same varied inputs (arrays of random
// values, cycled through, so nothing is constant-folded), in up to four ways:
//
//   corvel      the library, through its exported interface;
//   eigen_same  Eigen types doing the arithmetic the library's contract
//               requires, inline (EigenSame.h);
//   eigen       Eigen's own nearest operation;
//   glm         GLM's nearest operation.
//
// The batch rows map the same arrays of (x, y, z) triples with
// corvel::mapPoints or corvel::mapVectors (corvel), with CoordSys::map one
// triple at a time (loop), with Eigen's batched two-step mapping (eigen),
// with a GLM loop (glm), and copy the same bytes with memcpy (copy), the
// memory floor. A row "<operation>, <case>" runs a degenerate input of the
// row "<operation>" with the same peers.
//
// Row names are "<operation>/<peer>"; bench/table.py turns the JSON output
// into the tables of docs/PERFORMANCE.md. Every benchmark reports the heap
// allocations per operation ("allocs"), counted by the replacement of the
// global operator new below; all of them are expected to be zero.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <corvel/c_api.h>
#include <corvel/corvel.h>

#include "EigenSame.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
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
// For the quaternion rows: the peers branch on which component of the
// rotation is largest, and this processor learns the pattern of 1024
// inputs cycled, which varied data never gives (the trig rows found the
// same).
constexpr std::size_t kRotationInputs = 65536;
constexpr std::size_t kBulkPoints = 1000000;
constexpr std::size_t kChain = 10000;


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

    // The batch rows: kBulkPoints triples in, room for as many out, the
    // intermediate of Eigen's two steps, the same triples with a NaN in every
    // one, and triples of three NaNs.
    std::vector<double> triples, triplesOut, nanTriples, allNaNTriples;
    Eigen::Matrix3Xd eigenStep;

    // Degenerate inputs: vectors too short to give a direction.
    std::vector<Vector3> zero;
    std::vector<Vector2> v2, w2, zero2;

    // The same vectors, points and systems as the C interface's structs.
    std::vector<corvel_vector3> cv, cw;
    std::vector<corvel_point3> cp;
    std::vector<corvel_coordsys> cfrom, cto;
};

Inputs in;

corvel_vector3 toC(const Vector3& v)
{
    corvel_vector3 c;
    v.asArray(&c.x);
    return c;
}

corvel_point3 toC(const Point3& p)
{
    corvel_point3 c;
    p.asArray(&c.x);
    return c;
}

corvel_coordsys toC(const CoordSys& s)
{
    corvel_coordsys c;
    s.getOrigin().asArray(&c.origin.x);
    s.getMatrix().asArray(c.matrix.rows);
    return c;
}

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
        in.cv.push_back(toC(in.v[i]));
        in.cw.push_back(toC(in.w[i]));
        in.cp.push_back(toC(in.p[i]));
        in.cfrom.push_back(toC(in.from[i]));
        in.cto.push_back(toC(in.to[i]));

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
    for (const Point3& p : in.bulk) {
        double a[3];
        p.asArray(a);
        in.triples.insert(in.triples.end(), a, a + 3);
    }
    in.triplesOut.resize(in.triples.size());
    in.nanTriples = in.triples;
    for (std::size_t k = 0; k < in.nanTriples.size(); k += 3) {
        in.nanTriples[k + (k / 3) % 3] = std::nan("");
    }
    in.allNaNTriples.assign(in.triples.size(), std::nan(""));
    in.eigenStep.resize(3, kBulkPoints);
    for (std::size_t i = 0; i < kInputs; ++i) {
        in.zero.push_back(Vector3(0.0, 0.0, i % 2 == 0 ? 0.0 : -0.0));
        in.v2.push_back(Vector2(coord(gen), coord(gen)));
        in.w2.push_back(Vector2(coord(gen), coord(gen)));
        in.zero2.push_back(Vector2(i % 2 == 0 ? 0.0 : -0.0, 0.0));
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
        expect("angle-axis, zero axis", sameBits(same::fromAngleAxis(in.angle[i], Vector3d(0.0, 0.0, 0.0)),
                                                 toEigen(Matrix3(in.angle[i], in.zero[i]))));
    }
    return differing.empty() ? "all " + std::to_string(rows) + " results bit-identical to corvel"
                             : "differ from corvel in: " + differing;
}

// The batch rows against the per-point mapping, bit for bit, on all triples.
std::string checkBatch()
{
    const CoordSys& from = in.from[0];
    const CoordSys& to = in.to[0];
    std::vector<double> out(in.triples.size());
    std::size_t differing = 0;
    for (const std::vector<double>* source : {&in.triples, &in.nanTriples, &in.allNaNTriples}) {
        const double* src = source->data();
        for (const bool points : {true, false}) {
            (points ? corvel::mapPoints : corvel::mapVectors)(from, to, src, out.data(), kBulkPoints);
            for (std::size_t k = 0; k < kBulkPoints; ++k) {
                double expected[3];
                if (points) {
                    from.map(Point3(src + 3 * k), to).asArray(expected);
                } else {
                    from.map(Vector3(src + 3 * k), to).asArray(expected);
                }
                differing += std::memcmp(expected, out.data() + 3 * k, sizeof expected) != 0;
            }
        }
    }
    return differing == 0 ? "all " + std::to_string(6 * kBulkPoints) + " triples bit-identical to CoordSys::map"
                          : std::to_string(differing) + " triples differ from CoordSys::map";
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

// One operation per iteration, on input i, cycling through `inputs` inputs
// (a power of two).
template <class Op>
void perOp(const std::string& row, const char* peer, Op op, std::size_t inputs = kInputs)
{
    registerRow(row);
    benchmark::RegisterBenchmark((row + "/" + peer).c_str(), [op, inputs](benchmark::State& state) {
        const std::uint64_t before = allocations;
        const std::size_t mask = inputs - 1;
        std::size_t i = 0;
        for (auto _ : state) {
            op(i);
            i = (i + 1) & mask;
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
    // The same for a Matrix3 result: the exported copy constructor moves 72
    // bytes of entries and four vtable pointers, and the result's four
    // destructors follow. Operations that return a Matrix3 pay this much.
    perOp("call floor: Matrix3 copy", "corvel", [](std::size_t i) { keep(Matrix3(in.a[i])); });
    perOp("call floor: Matrix3 copy", "eigen", [](std::size_t i) { keep(Matrix3d(in.ea[i])); });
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

// The C interface beside the C++ members: "<member> from C" calls the C
// function on the same inputs as the struct types.
void registerCRows()
{
    perOp("Vector3::cross from C", "corvel", [](std::size_t i) {
        corvel_vector3 out;
        corvel_vector3_cross(&in.cv[i], &in.cw[i], &out);
        keep(out);
    });
    perOp("CoordSys::map(Point3) from C", "corvel", [](std::size_t i) {
        corvel_point3 out;
        corvel_coordsys_map_point3(&in.cfrom[i], &in.cp[i], &in.cto[i], &out);
        keep(out);
    });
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

// GLM maps one vector at a time: each packed triple of src is loaded, mapped
// by map and stored to dst.
template <class Map>
void glmEachTriple(const double* src, double* dst, std::size_t n, const Map& map)
{
    for (std::size_t k = 0; k < n; ++k) {
        const glm::dvec3 r = map(glm::dvec3(src[3 * k], src[3 * k + 1], src[3 * k + 2]));
        dst[3 * k] = r.x;
        dst[3 * k + 1] = r.y;
        dst[3 * k + 2] = r.z;
    }
}

// The batch mappings, per triple, at three sizes: in the first-level cache,
// in the second- and third-level caches, and beyond them.
void registerBatchRows()
{
    const CoordSys& from = in.from[0];
    const CoordSys& to = in.to[0];
    const EigenSys& efrom = in.efrom[0];
    const EigenSys& eto = in.eto[0];
    const GlmSys& gfrom = in.gfrom[0];
    const GlmSys& gto = in.gto[0];
    for (const std::size_t n : {std::size_t{1000}, std::size_t{100000}, kBulkPoints}) {
        const std::string size = n == 1000 ? "1e3" : (n == 100000 ? "1e5" : "1e6");
        const double* src = in.triples.data();
        double* dst = in.triplesOut.data();

        const std::string points = "mapPoints " + size;
        bulk(points, "corvel", n, [=, &from, &to] { corvel::mapPoints(from, to, src, dst, n); });
        bulk(points, "loop", n, [=, &from, &to] {
            for (std::size_t k = 0; k < n; ++k) {
                from.map(Point3(src + 3 * k), to).asArray(dst + 3 * k);
            }
        });
        bulk(points, "eigen", n, [=, &efrom, &eto] {
            const Eigen::Map<const Eigen::Matrix3Xd> p(src, 3, static_cast<Eigen::Index>(n));
            Eigen::Map<Eigen::Matrix3Xd> q(dst, 3, static_cast<Eigen::Index>(n));
            auto step = in.eigenStep.leftCols(static_cast<Eigen::Index>(n));
            step.noalias() = efrom.r.transpose() * p;
            step.colwise() += efrom.o - eto.o;
            q.noalias() = eto.r * step;
        });
        bulk(points, "glm", n, [=, &gfrom, &gto] {
            glmEachTriple(src, dst, n, [&](const glm::dvec3& p) { return glmMap(p, gfrom, gto); });
        });
        bulk(points, "copy", n, [=] { std::memcpy(dst, src, 3 * sizeof(double) * n); });

        const std::string vectors = "mapVectors " + size;
        bulk(vectors, "corvel", n, [=, &from, &to] { corvel::mapVectors(from, to, src, dst, n); });
        bulk(vectors, "loop", n, [=, &from, &to] {
            for (std::size_t k = 0; k < n; ++k) {
                from.map(Vector3(src + 3 * k), to).asArray(dst + 3 * k);
            }
        });
        bulk(vectors, "eigen", n, [=, &efrom, &eto] {
            const Eigen::Map<const Eigen::Matrix3Xd> p(src, 3, static_cast<Eigen::Index>(n));
            Eigen::Map<Eigen::Matrix3Xd> q(dst, 3, static_cast<Eigen::Index>(n));
            auto step = in.eigenStep.leftCols(static_cast<Eigen::Index>(n));
            step.noalias() = efrom.r.transpose() * p;
            q.noalias() = eto.r * step;
        });
        bulk(vectors, "glm", n, [=, &gfrom, &gto] {
            glmEachTriple(src, dst, n, [&](const glm::dvec3& v) { return gto.r * (v * gfrom.r); });
        });
        bulk(vectors, "copy", n, [=] { std::memcpy(dst, src, 3 * sizeof(double) * n); });
    }

    // A triple holding one NaN goes through CoordSys::map, so that its
    // result keeps the per-point NaN; three equal NaNs come out as that NaN.
    const double* nan = in.nanTriples.data();
    const double* allNaN = in.allNaNTriples.data();
    double* dst = in.triplesOut.data();
    bulk("mapPoints 1e5, a NaN in every triple", "corvel", 100000,
         [=, &from, &to] { corvel::mapPoints(from, to, nan, dst, 100000); });
    bulk("mapPoints 1e5, three equal NaNs in every triple", "corvel", 100000,
         [=, &from, &to] { corvel::mapPoints(from, to, allNaN, dst, 100000); });
}

// The best-fit frame of n noisy point pairs, beside Eigen's least-squares
// similarity without scaling on the same data. Eigen's works on copies of
// the centred points, so it allocates.
void registerEstimationRows()
{
    static std::vector<double> target;
    target.resize(in.triples.size());
    const CoordSys frame(Point3(1.0, -2.0, 0.5), Matrix3(0.3, -0.2, 1.1).transpose());
    corvel::mapPoints(frame, CoordSys(), in.triples.data(), target.data(), in.triples.size() / 3);
    std::mt19937_64 noise(7);
    std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
    for (double& coordinate : target) {
        coordinate += jitter(noise);
    }
    for (const std::size_t n : {std::size_t{1000}, std::size_t{100000}}) {
        const std::string row = n == 1000 ? "alignPoints 1e3" : "alignPoints 1e5";
        const double* src = in.triples.data();
        const double* dst = target.data();
        bulk(row, "corvel", n, [=] { keep(corvel::alignPoints(src, dst, nullptr, n, 1e-10)); });
        bulk(row, "eigen", n, [=] {
            const Eigen::Map<const Eigen::Matrix3Xd> p(src, 3, static_cast<Eigen::Index>(n));
            const Eigen::Map<const Eigen::Matrix3Xd> q(dst, 3, static_cast<Eigen::Index>(n));
            const Eigen::Matrix4d t = Eigen::umeyama(p, q, false);
            keep(t);
        });
    }
    // A thin cloud (extent 1e-4 across its axis): the fit refines its
    // eigenvector against sums in double-double, a second pass.
    static std::vector<double> thinSource;
    static std::vector<double> thinTarget;
    thinSource.assign(in.triples.begin(), in.triples.begin() + 3 * 100000);
    for (std::size_t k = 1; k < thinSource.size(); k += 3) {
        thinSource[k] *= 1e-4;
        thinSource[k + 1] *= 1e-4;
    }
    thinTarget.resize(thinSource.size());
    corvel::mapPoints(frame, CoordSys(), thinSource.data(), thinTarget.data(), 100000);
    bulk("alignPoints 1e5, thin", "corvel", 100000,
         [] { keep(corvel::alignPoints(thinSource.data(), thinTarget.data(), nullptr, 100000, 1e-12)); });
}

// Inputs too short to give a direction, beside the regular case.
void registerDegenerateRows()
{
    perOp("Vector3::askAngle", "corvel", [](std::size_t i) { keep(in.v[i].askAngle(in.w[i], 1e-10)); });
    perOp("Vector3::askAngle, zero vector", "corvel", [](std::size_t i) { keep(in.zero[i].askAngle(in.w[i], 1e-10)); });
    perOp("Vector2::askAngle", "corvel", [](std::size_t i) { keep(in.v2[i].askAngle(in.w2[i], 1e-10)); });
    perOp("Vector2::askAngle, zero vector", "corvel", [](std::size_t i) { keep(in.zero2[i].askAngle(in.w2[i], 1e-10)); });
    perOp("Matrix3(angle,axis), zero axis", "corvel", [](std::size_t i) { keep(Matrix3(in.angle[i], in.zero[i])); });
    perOp("Matrix3(angle,axis), zero axis", "eigen_same",
          [](std::size_t i) { keep(same::fromAngleAxis(in.angle[i], Vector3d(0.0, 0.0, 0.0))); });
}

// ---------------------------------------------------------------------------
// Digests of the library's results on all inputs, one line per operation:
// `corvel_bench --digest` run against two builds of the library shows
// whether a change of build or code moved a single bit.

class Digest {
public:
    // The bytes of the bit pattern, least significant first, so that a
    // digest means the same bits on every byte order.
    void add(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8) {
            hash = (hash ^ ((bits >> shift) & 0xffu)) * 1099511628211ull;  // FNV-1a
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

// Quaternions: per call beside Eigen's inline conversions, and in bulk
// beside the loop of per-element calls and a copy of the output bytes.
struct QuaternionInputs {
    std::vector<corvel::Quaternion> q;
    std::vector<Eigen::Quaterniond> eq;
    std::vector<Matrix3> m;
    std::vector<Matrix3d> em;
    std::vector<double> bulkIn, bulkOut, bulkMatrices, bulkBack;
};

QuaternionInputs quaternionInputs;

void registerQuaternionRows()
{
    QuaternionInputs& qi = quaternionInputs;
    std::mt19937_64 random(4);
    std::normal_distribution<double> normal;
    for (std::size_t i = 0; i < kRotationInputs; ++i) {
        const corvel::Quaternion q(normal(random), normal(random), normal(random), normal(random));
        double c[4];
        q.asArray(c);
        qi.q.push_back(q);
        qi.eq.emplace_back(c[3], c[0], c[1], c[2]);
        qi.m.push_back(q.asMatrix3());
        qi.em.push_back(toEigen(q.asMatrix3()));
    }
    for (std::size_t i = 0; i < 4 * kBulkPoints; ++i) {
        qi.bulkIn.push_back(normal(random));
    }
    qi.bulkOut.resize(9 * kBulkPoints);
    qi.bulkMatrices.resize(9 * kBulkPoints);
    corvel::quaternionsToMatrices(qi.bulkIn.data(), kBulkPoints, qi.bulkMatrices.data());
    qi.bulkBack.resize(4 * kBulkPoints);

    perOp("Quaternion::asMatrix3", "corvel", [](std::size_t i) { keep(quaternionInputs.q[i].asMatrix3()); }, kRotationInputs);
    perOp("Quaternion::asMatrix3", "eigen_same", [](std::size_t i) { keep(same::fromQuaternion(quaternionInputs.eq[i])); }, kRotationInputs);
    perOp("Quaternion::asMatrix3", "eigen_same_untested",
          [](std::size_t i) { keep(same::entriesOfQuaternion(quaternionInputs.eq[i])); }, kRotationInputs);
    perOp("Quaternion::asMatrix3", "eigen",
          [](std::size_t i) { keep(Matrix3d(quaternionInputs.eq[i].toRotationMatrix())); }, kRotationInputs);
    perOp("Quaternion(Matrix3)", "corvel", [](std::size_t i) { keep(corvel::Quaternion(quaternionInputs.m[i])); }, kRotationInputs);
    perOp("Quaternion(Matrix3)", "eigen", [](std::size_t i) { keep(Eigen::Quaterniond(quaternionInputs.em[i])); }, kRotationInputs);
    // With the test the contract adds: a reflection has no quaternion.
    perOp("Quaternion(Matrix3)", "eigen_tested", [](std::size_t i) {
        const Matrix3d& m = quaternionInputs.em[i];
        if (m.determinant() < 0.0) {
            throw std::domain_error("a reflection");
        }
        keep(Eigen::Quaterniond(m));
    }, kRotationInputs);

    const double* q = qi.bulkIn.data();
    double* m = qi.bulkOut.data();
    const std::size_t n = kBulkPoints;
    const char* toMatrices = "quaternionsToMatrices 1e6";
    bulk(toMatrices, "corvel", n, [=] { corvel::quaternionsToMatrices(q, n, m); });
    bulk(toMatrices, "loop", n, [=] {
        for (std::size_t k = 0; k < n; ++k) {
            corvel::Quaternion(q + 4 * k, corvel::QuaternionOrder::XYZW).asMatrix3().asArray(m + 9 * k);
        }
    });
    bulk(toMatrices, "eigen", n, [=] {
        for (std::size_t k = 0; k < n; ++k) {
            const Eigen::Quaterniond e = Eigen::Quaterniond(q[4 * k + 3], q[4 * k], q[4 * k + 1], q[4 * k + 2]).normalized();
            Eigen::Map<Eigen::Matrix<double, 3, 3, Eigen::RowMajor>>(m + 9 * k) = e.toRotationMatrix();
        }
    });
    const double* copySource = qi.bulkMatrices.data();
    bulk(toMatrices, "copy", n, [=] { std::memcpy(m, copySource, 9 * sizeof(double) * n); });

    const double* matrices = qi.bulkMatrices.data();
    double* back = qi.bulkBack.data();
    const char* toQuaternions = "matricesToQuaternions 1e6";
    bulk(toQuaternions, "corvel", n, [=] { corvel::matricesToQuaternions(matrices, n, back); });
    bulk(toQuaternions, "loop", n, [=] {
        for (std::size_t k = 0; k < n; ++k) {
            corvel::Quaternion(Matrix3(matrices + 9 * k)).asArray(back + 4 * k);
        }
    });
    bulk(toQuaternions, "eigen", n, [=] {
        for (std::size_t k = 0; k < n; ++k) {
            const Eigen::Map<const Eigen::Matrix<double, 3, 3, Eigen::RowMajor>> e(matrices + 9 * k);
            Eigen::Map<Eigen::Vector4d>(back + 4 * k) = Eigen::Quaterniond(Matrix3d(e)).coeffs();
        }
    });
    bulk(toQuaternions, "copy", n, [=] { std::memcpy(back, q, 4 * sizeof(double) * n); });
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
    benchmark::AddCustomContext("batch check", checkBatch());
    // Shows that the replacement operator new is the one in use: preparing
    // the inputs fills vectors, and every allocation is counted.
    benchmark::AddCustomContext("allocation counter",
                                std::to_string(allocations) + " allocations counted while preparing the inputs");
    registerVectorRows();
    registerFloorRow();
    registerMatrixRows();
    registerCoordSysRows();
    registerCRows();
    registerBulkRows();
    registerBatchRows();
    registerEstimationRows();
    registerDegenerateRows();
    registerQuaternionRows();
    benchmark::AddCustomContext("rows", rowOrder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
