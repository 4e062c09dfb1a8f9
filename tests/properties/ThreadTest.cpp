// Any number of threads may use distinct objects, and const operations on
// one shared object, at the same time.
//
// Several threads start together. Each runs const operations on objects
// that all of them share and the whole interface on objects of its own,
// throws and catches included, and records every result. Each record must
// have the bits of the same work done on one thread beforehand. Under
// ThreadSanitizer (the tsan preset) the same run also shows that no two
// threads touch memory in a racing way.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <corvel/corvel.h>

#include "TestSupport.h"

namespace {

/// The results of one piece of work, in the order they were produced.
class Record {
public:
    void add(double value) { values.push_back(value); }
    void add(bool value) { values.push_back(value ? 1.0 : 0.0); }

    template <std::size_t N, class T>
    void addAll(const T& value)
    {
        double e[N];
        value.asArray(e);
        for (double x : e) {
            add(x);
        }
    }

    const std::vector<double>& all() const { return values; }

private:
    std::vector<double> values;
};

/// A small deterministic source of doubles, so that every thread can redo
/// the single-threaded work exactly.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    /// A double in (-4, 4).
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(static_cast<std::int64_t>(state >> 11) - (std::int64_t{1} << 52)) /
               static_cast<double>(std::int64_t{1} << 50);
    }

private:
    std::uint64_t state;
};

/// Objects every thread reads and none writes.
struct Shared {
    const Vector3 v{0.3, -1.2, 2.5};
    const Vector3 w{-0.7, 0.4, 1.1};
    const Point3 p{1.0, 2.0, 3.0};
    const Point4 h{2.0, 4.0, 6.0, 2.0};
    const Matrix3 m{0.5, -0.25, 1.0};
    const Matrix3 frame{Matrix3::TwoVectorXY, Vector3(1, 1, 0), Vector3(-1, 1, 0)};
    const CoordSys a{Point3(1, 2, 3), Matrix3(0.1, 0.2, 0.3)};
    const CoordSys b{Point3(-1, 0, 4), Matrix3(2.0, Vector3(1, 1, 1))};
    const Vector2 v2{3.0, 4.0};
    const Point2 p2{1.0, -2.0};
};

/// Const operations only, on the shared objects.
void readShared(const Shared& s, Numbers& n, Record& r)
{
    const double t = n.next();
    r.addAll<3>(s.v.cross(s.w) * t);
    r.add(s.v.dot(s.w));
    r.addAll<3>(s.v.askUnit(1e-10));
    r.add(s.v.askAngle(s.w, s.v.cross(s.w), 1e-10));
    r.add(s.v.isParallel(s.w, 0.5));
    r.addAll<3>(s.v * s.m);
    r.addAll<3>(s.p * s.frame);
    r.add(s.p.askDistance(s.p + s.v * t));
    r.addAll<3>(s.h.asPoint3());
    r.add(s.h == Point4(s.p, 2.0));
    r.addAll<9>(s.m * s.frame);
    r.addAll<9>(s.m.transpose());
    r.add(s.m.askDeterminant());
    double roll;
    double pitch;
    double yaw;
    s.frame.askRollPitchYaw(&roll, &pitch, &yaw);
    r.add(roll);
    r.add(pitch);
    r.add(yaw);
    r.addAll<3>(s.m[VectorMathCoordY]);
    r.addAll<3>(s.a.map(Point3(t, 1.0, -t), s.b));
    r.addAll<3>(s.b.map(s.v, s.a));
    r.add(s.a == s.b);
    double triples[3 * 9];
    for (double& x : triples) {
        x = n.next();
    }
    double mapped[3 * 9];
    corvel::mapPoints(s.a, s.b, triples, mapped, 9);
    corvel::mapVectors(s.b, s.a, triples, triples, 9);
    for (int k = 0; k < 3 * 9; ++k) {
        r.add(mapped[k]);
        r.add(triples[k]);
    }
    r.addAll<2>(s.v2.rotate(t));
    r.add(s.v2.askAngle(Vector2(t, 1.0), 1e-10));
    double u;
    double k;
    r.add(s.v2.askComponents(Vector2(1, t), Vector2(t, 1), &u, &k, 1e-10));
    r.add(u);
    r.add(k);
    r.addAll<2>(s.p2 + s.v2 * t);
    r.addAll<3>(s.p2.asPoint3());
    try {
        r.add(s.v[VectorMathCoordW]);
    } catch (const VectorMathBadIndex& e) {
        r.add(static_cast<double>(e.askIndex()));
    }
}

/// The whole interface, on objects of this call's own.
void useOwn(Numbers& n, Record& r)
{
    Vector3 v(n.next(), n.next(), n.next());
    Vector3 w(n.next(), n.next(), n.next());
    v += w;
    v -= w * 0.5;
    v *= 1.5;
    v /= 3.0;
    v[VectorMathCoordZ] = n.next();
    r.addAll<3>(-v + 2.0 * w);
    r.addAll<3>(v.askPerpendicular());
    r.add(v.askMagnitude());
    r.add(v.askAngle(w, 1e-10));
    r.add(v.isPerpendicular(w, 1e-3));
    try {
        r.addAll<3>((v * 1e-12).askUnit(1e-10));
    } catch (const VectorMathZeroVector&) {
        r.add(-1.0);
    }

    Point3 p(n.next(), n.next(), n.next());
    p += v;
    p -= w;
    p *= 2.0;
    p /= 4.0;
    r.addAll<3>(p - Point3(1, 1, 1));
    r.addAll<3>(v + p);
    r.addAll<2>(p.asPoint2());
    r.add(p == v.asPoint3());

    Point4 h(p, n.next());
    h[VectorMathCoordW] = n.next();
    r.addAll<3>(h.asPoint3());
    r.addAll<4>(h);

    const double entries[9] = {n.next(), n.next(), n.next(), n.next(), n.next(), n.next(), n.next(), n.next(),
                               n.next()};
    Matrix3 m(entries);
    const Matrix3 angles(n.next(), n.next(), n.next());
    const Matrix3 axis(n.next(), w);
    m *= angles;
    m = m * axis.transpose();
    r.addAll<9>(m);
    try {
        const Matrix3 frame(Matrix3::TwoVectorYZ, v, w);
        r.addAll<9>(frame);
    } catch (const VectorMathNonOrthogonal&) {
        r.add(-2.0);
    }
    const Matrix3 one(Matrix3::OneVectorZ, v);
    r.addAll<9>(one);
    v *= one;
    p *= m;
    r.addAll<3>(v);
    r.addAll<3>(p);

    CoordSys c(p, m);
    const CoordSys d(angles);
    c.setOrigin(Point3(n.next(), 0, 0));
    c.setMatrix(one);
    r.addAll<3>(c.map(p, d));
    r.addAll<3>(d.map(v, c));
    r.addAll<9>(c.getMatrix());
    r.add(c != d);

    Vector2 a(n.next(), n.next());
    const Vector2 b(n.next(), n.next());
    a += b;
    a *= 0.5;
    a[VectorMathCoordY] = n.next();
    r.addAll<2>(a.askUnit(1e-10));
    r.addAll<2>(a.askPerpendicular());
    r.add(a.askAngle(b, 1e-10));
    r.add(a.cross(b));
    Point2 q(n.next(), n.next());
    q += a;
    q /= 2.0;
    r.addAll<2>(q - Point2(1, 1));
    r.add(q.askDistance(a.asPoint2()));
    try {
        r.add(q[static_cast<VectorMathCoordType>(-1)]);
    } catch (const VectorMathBadIndex& e) {
        r.add(static_cast<double>(e.askIndex()));
    }
}

Record work(const Shared& shared, std::uint64_t seed, int rounds)
{
    Numbers n(seed);
    Record r;
    for (int i = 0; i < rounds; ++i) {
        readShared(shared, n, r);
        useOwn(n, r);
    }
    return r;
}

::testing::AssertionResult sameRecord(const Record& actual, const Record& expected)
{
    if (actual.all().size() != expected.all().size()) {
        return ::testing::AssertionFailure() << actual.all().size() << " results instead of " << expected.all().size();
    }
    for (std::size_t i = 0; i < actual.all().size(); ++i) {
        const ::testing::AssertionResult same = sameDouble(actual.all()[i], expected.all()[i]);
        if (!same) {
            return ::testing::AssertionFailure() << "result " << i << ": " << same.message();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ThreadTest, ThreadsAgreeBitForBitWithOneThread)
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "WebAssembly built without -pthread has no threads to start";
#endif
    constexpr int threadCount = 8;
    constexpr int rounds = 200;
    const Shared shared;

    // Two threads share each seed, so that equal work also runs at the same
    // time on different objects.
    std::vector<Record> expected;
    for (int t = 0; t < threadCount / 2; ++t) {
        expected.push_back(work(shared, static_cast<std::uint64_t>(t), rounds));
    }

    std::vector<Record> results(threadCount);
    std::atomic<int> waiting{threadCount};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            // Start together, so that the work overlaps as much as it can.
            --waiting;
            while (waiting.load() > 0) {
                std::this_thread::yield();
            }
            results[static_cast<std::size_t>(t)] = work(shared, static_cast<std::uint64_t>(t / 2), rounds);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    for (int t = 0; t < threadCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(sameRecord(results[static_cast<std::size_t>(t)], expected[static_cast<std::size_t>(t / 2)]));
    }
}
