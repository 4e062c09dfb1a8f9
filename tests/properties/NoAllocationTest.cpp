// No operation of the library allocates memory.
//
// This executable replaces the allocation functions that every other form
// of operator new and delete calls by default: the plain and the aligned
// operator new and their operator delete, the latter in its sized forms as
// well, which a program that replaces the unsized ones is to define too.
// The replacements count the library's calls as well as the test's, since
// the shared library binds operator new to the executable's definition.
// Around a broad mix of operations of every class the counts must not move,
// also when an exception reaches the caller.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include <corvel/corvel.h>

namespace {

long newCalls = 0;
long deleteCalls = 0;

void* allocate(std::size_t size)
{
    ++newCalls;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++newCalls;
    const std::size_t a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

// Kept out of line: inlined into a caller of operator delete, the free
// would look to the compiler like the release of memory from operator new.
[[gnu::noinline]] void release(void* p) noexcept
{
    if (p != nullptr) {
        ++deleteCalls;
        std::free(p);
    }
}

}  // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

namespace {

struct Counts {
    long news;
    long deletes;
};

/// What f allocated. f must not use GoogleTest, which allocates for its own
/// bookkeeping; it records what it wants checked and the caller checks it.
template <class F>
Counts countsDuring(F&& f)
{
    const long news = newCalls;
    const long deletes = deleteCalls;
    f();
    return Counts{newCalls - news, deleteCalls - deletes};
}

/// Keeps results alive so that no call can be dropped as unused.
volatile double sink = 0.0;

void keep(double value)
{
    sink = sink + value;
}

template <class T, std::size_t N>
void keepAll(const T& value)
{
    double e[N];
    value.asArray(e);
    for (double x : e) {
        keep(x);
    }
}

// Inputs the compiler cannot fold away.
volatile double one = 1.0;
volatile double two = 2.0;
volatile double tiny = 1e-11;

}  // namespace

TEST(NoAllocationTest, TheCountersSeeAllocations)
{
    // Without this the zero counts below would prove nothing.
    const Counts counts = countsDuring([] { ::operator delete(::operator new(16)); });
    EXPECT_EQ(counts.news, 1);
    EXPECT_EQ(counts.deletes, 1);
}

TEST(NoAllocationTest, TheOtherFormsReachTheReplacements)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's runtime defines every form itself";
#endif
    // Called by name, since a new-expression whose memory is never used may
    // be left out.
    const Counts forms = countsDuring([] {
        ::operator delete[](::operator new[](16));
        ::operator delete(::operator new(16, std::nothrow), std::nothrow);
        ::operator delete(::operator new(64, std::align_val_t{64}), 64, std::align_val_t{64});
    });
    EXPECT_EQ(forms.news, 3);
    EXPECT_EQ(forms.deletes, 3);
}

TEST(NoAllocationTest, SpaceVectorsAndPoints)
{
    const Counts counts = countsDuring([] {
        const double xyz[3] = {one, two, 3.0};
        Vector3 v(one, two, 3.0);
        const Vector3 w(xyz);
        Vector3 u = v;
        u = w;
        u[VectorMathCoordY] = 5.0;
        keep(static_cast<const Vector3&>(u)[VectorMathCoordZ]);
        keepAll<Vector3, 3>(v + w - (-u) * 2.0 / 3.0);
        keepAll<Vector3, 3>(2.0 * v);
        v += w;
        v -= u;
        v *= two;
        v /= two;
        keep(v.dot(w));
        keepAll<Vector3, 3>(v.cross(w));
        keep(v.askMagnitude());
        keepAll<Vector3, 3>(v.askUnit(1e-10));
        keepAll<Vector3, 3>(v.askPerpendicular());
        keep(v.askAngle(w, Vector3(0, 0, one), 1e-10));
        keep(v.askAngle(w, 1e-10));
        keep(v.isEqual(w, 0.5) + (v == w) + (v != w) + v.isParallel(w, 1e-10) + v.isPerpendicular(w, 1e-10));

        Point3 p(one, two, 3.0);
        const Point3 q(xyz);
        Point3 r = p;
        r = q;
        r[VectorMathCoordX] = 4.0;
        keepAll<Point3, 3>(p + v - w);
        keepAll<Vector3, 3>(p - q);
        keepAll<Point3, 3>(p * 2.0 / 3.0);
        keepAll<Point3, 3>(0.5 * p);
        keepAll<Point3, 3>(v + p);
        p += v;
        p -= v;
        p *= two;
        p /= two;
        keepAll<Vector3, 3>(p.asVector3());
        keepAll<Point3, 3>(v.asPoint3());
        keepAll<Point2, 2>(p.asPoint2());
        keepAll<Vector2, 2>(v.asVector2());
        keep(p.askDistance(q));
        keep(p.isEqual(q, 0.5) + (p == q) + (p != q));

        Point4 h(one, two, 3.0, two);
        const double xyzw[4] = {one, two, 3.0, 4.0};
        const Point4 g(xyzw);
        Point4 k(p, two);
        k = g;
        k[VectorMathCoordW] = 3.0;
        keepAll<Point4, 4>(Point4());
        keepAll<Point3, 3>(h.asPoint3());
        keep(h.isEqual(g, 0.5) + (h == g) + (h != g));
    });
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}

TEST(NoAllocationTest, MatricesAndCoordinateSystems)
{
    const Counts counts = countsDuring([] {
        const double entries[9] = {0, -one, 0, one, 0, 0, 0, 0, one};
        const Matrix3 q(entries);
        const Matrix3 angles(0.5, -0.25, two);
        const Matrix3 turn(two, Vector3(one, 1, 1));
        const Matrix3 noTurn(two, Vector3());
        const Matrix3 one3(Matrix3::OneVectorY, Vector3(one, 2, 3));
        const Matrix3 two3(Matrix3::TwoVectorZX, Vector3(0, 0, two), Vector3(one, 0, 0));
        const double rough[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        const Matrix3 rebuilt(rough);
        Matrix3 m = angles * turn;
        m *= q;
        m *= m;
        m = m.transpose() * one3 * two3 * rebuilt * noTurn;
        keepAll<Vector3, 3>(m[VectorMathCoordZ]);
        keepAll<Matrix3, 9>(m);
        keep(m.askDeterminant());
        double roll;
        double pitch;
        double yaw;
        m.askRollPitchYaw(&roll, &pitch, &yaw);
        keep(roll + pitch + yaw);
        keep(m.isEqual(q, 0.5) + (m == q) + (m != q));

        Vector3 v(one, two, 3.0);
        keepAll<Vector3, 3>(v * m);
        v *= m;
        Point3 p(one, two, 3.0);
        keepAll<Point3, 3>(p * m);
        p *= m;

        CoordSys a(Point3(one, 2, 3));
        const CoordSys b(q);
        const CoordSys c(p, angles);
        CoordSys d;
        d = c;
        const CoordSys e(d);
        a.setOrigin(p);
        a.setMatrix(m);
        keepAll<Point3, 3>(a.getOrigin());
        keepAll<Matrix3, 9>(a.getMatrix());
        keepAll<Point3, 3>(a.map(p, b));
        keepAll<Vector3, 3>(b.map(v, e));
        keep(a.isEqual(b, 0.5) + (a == b) + (a != b));
    });
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}

TEST(NoAllocationTest, BatchMappings)
{
    // Every count up to a few vector widths and one beyond, in place and
    // not, with NaN and infinite inputs among them.
    double in[3 * 70];
    double out[3 * 70];
    for (int i = 0; i < 3 * 70; ++i) {
        in[i] = i % 17 == 5 ? std::nan("3") : (i % 23 == 7 ? HUGE_VAL : one * i - 40.0);
    }
    const Counts counts = countsDuring([&in, &out] {
        const CoordSys from(Point3(one, 2, 3), Matrix3(0.5, -0.25, two));
        const CoordSys to(Point3(-two, 0, 1), Matrix3(two, Vector3(one, 1, 1)));
        for (std::size_t count = 0; count <= 70; ++count) {
            corvel::mapPoints(from, to, in, out, count);
            corvel::mapVectors(from, to, in, out, count);
            corvel::mapPoints(from, to, out, out, count);
            corvel::mapVectors(from, to, out, out, count);
        }
        keep(out[0] + out[3 * 70 - 1]);
    });
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}

TEST(NoAllocationTest, Estimators)
{
    // A spread set and a thin one, whose fit takes the second,
    // double-double pass; a mean; random rotations.
    double from[3 * 40];
    double to[3 * 40];
    double thin[3 * 40];
    double weights[40];
    for (int i = 0; i < 40; ++i) {
        weights[i] = 1.5 + std::sin(one * i);
    }
    for (int i = 0; i < 3 * 40; ++i) {
        from[i] = std::sin(one * i);
        to[i] = std::cos(two * i);
        thin[i] = i % 3 == 0 ? from[i] : 1e-5 * from[i];
    }
    double q[4 * 8];
    const Counts counts = countsDuring([&] {
        double residual = 0.0;
        keep(corvel::alignVectors(from, to, nullptr, 40, 1e-10, &residual).askDeterminant() + residual);
        keep(corvel::alignPoints(from, to, weights, 40, 1e-10, &residual).getOrigin()[VectorMathCoordX] + residual);
        keep(corvel::alignVectors(thin, to, nullptr, 40, 1e-12, &residual).askDeterminant() + residual);
        corvel::randomRotations(5, 8, q);
        const corvel::Quaternion rotations[3] = {corvel::uniformRotation(0.1, 0.2, 0.3),
                                                 corvel::uniformRotation(0.1, 0.25, 0.3),
                                                 corvel::Quaternion(q, corvel::QuaternionOrder::XYZW)};
        keep(corvel::meanRotation(rotations, nullptr, 3, 1e-10)[VectorMathCoordW] + q[31]);
    });
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}

TEST(NoAllocationTest, PlaneVectorsAndPoints)
{
    const Counts counts = countsDuring([] {
        const double xy[2] = {one, two};
        Vector2 v(one, two);
        const Vector2 w(xy);
        Vector2 u = v;
        u = w;
        u[VectorMathCoordX] = 3.0;
        keep(static_cast<const Vector2&>(u)[VectorMathCoordY]);
        keepAll<Vector2, 2>(v + w - (-u) * 2.0 / 3.0);
        keepAll<Vector2, 2>(2.0 * v);
        v += w;
        v -= u;
        v *= two;
        v /= two;
        keep(v.dot(w) + v.cross(w) + v.askMagnitude());
        keepAll<Vector2, 2>(v.askUnit(1e-10));
        keepAll<Vector2, 2>(v.askPerpendicular());
        keepAll<Vector2, 2>(v.rotate(two));
        keep(v.askAngle(w, 1e-10));
        double s;
        double t;
        keep(v.askComponents(Vector2(one, 0), Vector2(0, one), &s, &t, 1e-10) + s + t);
        keep(v.isEqual(w, 0.5) + (v == w) + (v != w) + v.isParallel(w, 1e-10) + v.isPerpendicular(w, 1e-10));
        keepAll<Vector3, 3>(v.asVector3());

        Point2 p(one, two);
        const Point2 q(xy);
        Point2 r = p;
        r = q;
        r[VectorMathCoordY] = 4.0;
        keepAll<Point2, 2>(p + v - w);
        keepAll<Vector2, 2>(p - q);
        keepAll<Point2, 2>(p * 2.0 / 3.0);
        keepAll<Point2, 2>(0.5 * p);
        keepAll<Point2, 2>(v + p);
        p += v;
        p -= v;
        p *= two;
        p /= two;
        keepAll<Vector2, 2>(p.asVector2());
        keepAll<Point2, 2>(v.asPoint2());
        keepAll<Point3, 3>(p.asPoint3());
        keep(p.askDistance(q));
        keep(p.isEqual(q, 0.5) + (p == q) + (p != q));
    });
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}

TEST(NoAllocationTest, ThrowsUseNoOperatorNew)
{
    // Nine throws that reach the caller, and the calls that answer a zero
    // vector with a neutral value instead; none of them asks operator new
    // for memory.
    long caught = 0;
    const Counts counts = countsDuring([&caught] {
        const VectorMathCoordType w = VectorMathCoordW;
        const VectorMathCoordType beyond = static_cast<VectorMathCoordType>(7);
        Vector3 v;
        Point3 p;
        Point4 h;
        Vector2 v2;
        Point2 p2;
        const Matrix3 m;
        try {
            keep(v[w]);
        } catch (const VectorMathBadIndex& e) {
            caught += e.askIndex() == w;
        }
        try {
            keep(p[w]);
        } catch (const VectorMathBadIndex& e) {
            const VectorMathBadIndex copy(e);
            caught += copy.askIndex() == w;
        }
        try {
            keep(h[beyond]);
        } catch (const VectorMathException&) {
            ++caught;
        }
        try {
            keep(v2[VectorMathCoordZ]);
        } catch (const VectorMathBadIndex&) {
            ++caught;
        }
        try {
            keep(p2[VectorMathCoordZ]);
        } catch (const VectorMathBadIndex&) {
            ++caught;
        }
        try {
            keepAll<Vector3, 3>(m[w]);
        } catch (const VectorMathBadIndex&) {
            ++caught;
        }
        try {
            keepAll<Vector3, 3>(Vector3(tiny, 0, 0).askUnit(1e-10));
        } catch (const VectorMathZeroVector&) {
            ++caught;
        }
        try {
            const Matrix3 frame(Matrix3::TwoVectorXY, Vector3(one, 0, 0), Vector3(1e-9, one, 0));
            keepAll<Matrix3, 9>(frame);
        } catch (const VectorMathNonOrthogonal&) {
            ++caught;
        }
        try {
            const Matrix3 frame(Matrix3::OneVectorX, Vector3());
            keepAll<Matrix3, 9>(frame);
        } catch (const VectorMathZeroVector&) {
            ++caught;
        }
        keep(Vector3().askAngle(Vector3(one, 0, 0), 1e-10));
        keep(Vector2().askAngle(Vector2(one, 0), 1e-10));
        keepAll<Matrix3, 9>(Matrix3(two, Vector3(tiny, 0, 0)));
    });
    EXPECT_EQ(caught, 9);
    EXPECT_EQ(counts.news, 0);
    EXPECT_EQ(counts.deletes, 0);
}
