/*
 * Tests the corvel estimators, which fit a rotation or a frame to paired vectors or points,
 * average rotations and draw uniform ones. Most fits start from data built by cloud and turned
 * with a known rotation, so the answer is known beforehand and angleBetween or askAngle measures
 * how far the result lies from it. Other tests check that input which determines no rotation is
 * refused separately from invalid arguments, and that outputs keep their old values on failure.
 * The random generator is held both to its statistics and to exact bits. The last test runs the C
 * functions on the same input as the C++ ones and compares results bit by bit.
 */
#include <corvel/estimation.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvel/Point3.h>
#include <corvel/batch.h>
#include <corvel/c_api.h>
#include <corvel/Vector3.h>

namespace {

// The angle of the rotation that takes a to b, from the Frobenius distance
// of the two matrices: ‖A − B‖ = 2√2 sin(θ/2).
double angleBetween(const Matrix3& a, const Matrix3& b)
{
    // The distance is used because it stays accurate for tiny angles. An arccosine of the trace
    // flattens out near 0 and would blur angles below about 1e-8, far above the 1e-14 bounds used
    // here.
    double ea[9];
    double eb[9];
    a.asArray(ea);
    b.asArray(eb);
    double squares = 0.0;
    for (int k = 0; k < 9; ++k) {
        squares += (ea[k] - eb[k]) * (ea[k] - eb[k]);
    }
    // Dividing by √8 leaves sin(θ/2). For a quarter turn the squares sum to 4, so 2 / 2.828 =
    // 0.7071, whose arcsine is π/4, and doubling gives π/2. The clamp matters near a half turn,
    // where rounding can push the ratio just past 1 and asin would return NaN.
    return 2.0 * std::asin(std::min(1.0, std::sqrt(squares) / std::sqrt(8.0)));
}

// Comparing bits is stricter than comparing doubles: 0.0 and -0.0 count as different, and two NaNs
// with the same bits as equal. The copy through memcpy avoids reading a double through a pointer
// of another type, which is undefined behaviour.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Pairs of vectors (or points) with to = from * rotation + shift, built in
// double, and the weights (empty: none).
struct Data {
    std::vector<double> from;
    std::vector<double> to;
    std::vector<double> weights;
    std::size_t size() const { return from.size() / 3; }
    // A null pointer is how the estimators are told that there are no weights, so an empty vector
    // has to become null here instead of whatever data() returns for it.
    const double* weightsOrNull() const { return weights.empty() ? nullptr : weights.data(); }
};

// Multiplies each vector as a row from the left, then adds the shift. The target starts as a copy
// of from merely to have the right size, since every triple is overwritten. Weights come back
// empty, so a caller that needs them sets them afterwards.
Data turned(const std::vector<double>& from, const Matrix3& rotation, const Vector3& shift = Vector3())
{
    Data data{from, from, {}};
    for (std::size_t i = 0; i < data.size(); ++i) {
        (Vector3(from.data() + 3 * i) * rotation + shift).asArray(data.to.data() + 3 * i);
    }
    return data;
}

// Points on a fixed pseudo-random pattern in [-1, 1]^3, scaled per axis.
std::vector<double> cloud(std::size_t n, double sx, double sy, double sz)
{
    std::vector<double> points(3 * n);
    // The start state is fixed, so every call yields the same sequence: a cloud of 5 holds the
    // first 5 points of a cloud of 20 with the same scales.
    std::uint32_t state = 12345u;
    const double scales[3] = {sx, sy, sz};
    for (std::size_t k = 0; k < points.size(); ++k) {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits removes the least random part of a generator that wraps at 2^32.
        // The remaining 24 bits times 2^-23 lie in [0, 2), so a state of 0 gives -1 and the
        // largest gives just under 1. A scale of 0 flattens the cloud onto a plane.
        points[k] = scales[k % 3] * (static_cast<double>(state >> 8) * 0x1p-23 - 1.0);
    }
    return points;
}

const Matrix3 general(0.3, -1.2, 2.5);

// Rotations in well-separated cases come back within this angle (radians).
constexpr double exactDataBound = 1e-14;

// One known answer for the fit tests, with its own bound because the rounding of the input alone
// can move the best fit of some data.
struct FitCase {
    const char* name;
    Data data;
    Matrix3 rotation;
    double bound;  // on the angle between the fit and the rotation
};

std::vector<FitCase> fitCases()
{
    std::vector<FitCase> cases;
    cases.push_back({"general", turned(cloud(20, 1.0, 1.0, 1.0), general), general, exactDataBound});
    // Two vectors that are not parallel are enough: a proper rotation leaves no choice for the
    // third direction. The planar case below rests on the same fact with more pairs.
    cases.push_back({"twoPairs", turned({1.0, 0.0, 0.0, 0.3, 2.0, 0.0}, general), general, exactDataBound});
    cases.push_back({"planar", turned(cloud(12, 3.0, 2.0, 0.0), general), general, exactDataBound});
    // At a half turn the quaternion's w vanishes and the matrix is symmetric, so a method that
    // divides by w or reads the axis from the antisymmetric part breaks down here.
    const Matrix3 halfTurn(3.141592653589793, Vector3(1.0, 2.0, -2.0));
    cases.push_back({"halfTurn", turned(cloud(9, 1.0, 2.0, 3.0), halfTurn), halfTurn, exactDataBound});
    cases.push_back({"identity", turned(cloud(5, 1.0, 1.0, 1.0), Matrix3()), Matrix3(), exactDataBound});
    // Products of such coordinates leave the range of a double: 1e-200 squared underflows to 0,
    // and 1e300 squared in the next case overflows to infinity. Both pass if the fit brings the
    // data to a moderate scale before multiplying.
    cases.push_back({"tiny", turned(cloud(10, 1e-200, 1e-200, 1e-200), general), general, exactDataBound});
    cases.push_back({"huge", turned(cloud(10, 1e300, 1e300, 1e300), general), general, exactDataBound});
    // A pair of weight 0 plays no part, however far off it lies.
    Data weighted = turned(cloud(8, 1.0, 1.0, 1.0), general);
    weighted.weights = {0.5, 2.0, 1e-3, 7.0, 1.0, 0.25, 3.0, 0.0};
    // Index 21 is x of the eighth vector (3 * 7), the one whose weight is 0.
    weighted.to[21] = 40.0;
    cases.push_back({"weighted", weighted, general, exactDataBound});
    // Elongated to a relative gap of about 4e-6 between the two largest
    // eigenvalues: the exact fit of these doubles lies 1e-14 rad from the
    // rotation that made them, since to was rounded.
    cases.push_back({"nearDegenerate", turned(cloud(10, 1.0, 1e-3, 1e-3), general), general, 2e-14});
    // Exact data (a quarter turn and back, by exchanging and negating
    // coordinates): a gap of about 4e-10 still leaves only rounding.
    const double quarterRows[9] = {0.0, 1.0, 0.0, 0.0, 0.0, -1.0, -1.0, 0.0, 0.0};
    // The entries are 0, 1 and -1, so the products and sums in turned are exact and the targets
    // carry no rounding. That is why this case keeps the tight bound despite its far smaller gap.
    const Matrix3 quarter(quarterRows);
    cases.push_back({"nearDegenerateExact", turned(cloud(10, 1e-5, 1.0, 1e-5), quarter), quarter, exactDataBound});
    return cases;
}

TEST(AlignVectors, RecoversTheRotationOfExactData)
{
    for (const FitCase& c : fitCases()) {
        SCOPED_TRACE(c.name);
        const Data& d = c.data;
        // Starts at an impossible value, so the check for a residual of at least 0 also shows that
        // it was written.
        double rssd = -1.0;
        // The tolerance of 0 lets the nearly degenerate cases through; a larger one could refuse
        // them by their small gap.
        const Matrix3 m = corvel::alignVectors(d.from.data(), d.to.data(), d.weightsOrNull(), d.size(), 0.0, &rssd);
        EXPECT_LE(angleBetween(m, c.rotation), c.bound);
        // An orthogonal matrix may also have determinant -1, a reflection, so this tells the two
        // apart.
        EXPECT_NEAR(m.askDeterminant(), 1.0, 1e-14);
        EXPECT_GE(rssd, 0.0);
    }
}

TEST(AlignPoints, RecoversTheFrameOfExactData)
{
    const Vector3 shift(10.0, -3.5, 0.25);
    for (FitCase c : fitCases()) {
        SCOPED_TRACE(c.name);
        // The name is a char pointer, so it is wrapped in a string to compare the text and not the
        // addresses.
        if (std::string(c.name) == "twoPairs" || std::string(c.name) == "tiny" || std::string(c.name) == "huge") {
            continue;  // two points are collinear; scale has its own case below
        }
        // A shift rounds the thin coordinates of nearly degenerate data, and
        // that alone moves their exact fit by up to 1e-12 rad.
        const bool thin = std::string(c.name).rfind("nearDegenerate", 0) == 0;
        // rfind at position 0 can match at the start alone, so it works as a prefix test and thin
        // covers both nearDegenerate and nearDegenerateExact. The targets are built afresh from
        // the case's sources, and as turned leaves the weights empty, they are copied over next.
        Data d = turned(c.data.from, c.rotation, thin ? Vector3() : shift);
        d.weights = c.data.weights;
        double rmsd = -1.0;
        const CoordSys s = corvel::alignPoints(d.from.data(), d.to.data(), d.weightsOrNull(), d.size(), 0.0, &rmsd);
        // The frame's axes are the rotation's columns.
        EXPECT_LE(angleBetween(s.getMatrix().transpose(), c.rotation), c.bound);
        EXPECT_LT(rmsd, 1e-14);
        for (std::size_t i = 0; i < d.size(); ++i) {
            // A pair of weight 0 has no say in the fit, so its target is not required to match.
            if (d.weights.empty() || d.weights[i] > 0.0) {
                EXPECT_TRUE(s.map(Point3(d.from.data() + 3 * i), CoordSys()).isEqual(Point3(d.to.data() + 3 * i), 1e-13));
            }
        }
    }
}

TEST(AlignPoints, IsTheFrameMapPointsTakes)
{
    const Data d = turned(cloud(16, 2.0, 1.0, 0.5), general, Vector3(1.0, 2.0, 3.0));
    const CoordSys s = corvel::alignPoints(d.from.data(), d.to.data(), nullptr, d.size(), 1e-8);
    // The vector holds three doubles per point, while the count handed to mapPoints is in points:
    // 48 and 16 here.
    std::vector<double> mapped(d.from.size());
    corvel::mapPoints(s, CoordSys(), d.from.data(), mapped.data(), d.size());
    for (std::size_t k = 0; k < mapped.size(); ++k) {
        EXPECT_NEAR(mapped[k], d.to[k], 1e-14) << k;
    }
}

// Mirror images are best fitted by a rotation; nothing is a reflection.
TEST(AlignVectors, FitsMirrorDataWithAProperRotation)
{
    // The unequal scales keep z the thinnest direction, the cheapest one to leave mismatched. If y
    // and z had equal spread, the best rotation would no longer be unique and the fit could be
    // refused.
    const std::vector<double> from = cloud(10, 3.0, 2.0, 1.0);
    std::vector<double> to = from;
    // Starting at 2 in steps of 3 visits each z, which mirrors the cloud in the xy plane.
    for (std::size_t i = 2; i < to.size(); i += 3) {
        to[i] = -to[i];
    }
    const std::size_t n = from.size() / 3;
    double rssd = 0.0;
    const Matrix3 m = corvel::alignVectors(from.data(), to.data(), nullptr, n, 1e-8, &rssd);
    EXPECT_NEAR(m.askDeterminant(), 1.0, 1e-14);
    // No small turn about any axis fits better.
    const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 1, 1)};
    // Turns the fit slightly both ways about four axes, so a result that is not at a minimum shows
    // up as a better neighbour. Near a minimum the squared error grows with the square of the
    // angle: 1e-4 rad changes it by about 1e-8 in relative terms, far above rounding yet still
    // local.
    for (const Vector3& axis : axes) {
        for (const double angle : {1e-4, -1e-4}) {
            const Matrix3 nearby = m * Matrix3(angle, axis);
            double squares = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const Vector3 r = Vector3(from.data() + 3 * i) * nearby - Vector3(to.data() + 3 * i);
                squares += r.dot(r);
            }
            // rssd is comparable with the plain root of the summed squares, with no division by
            // the number of pairs.
            EXPECT_GT(std::sqrt(squares), rssd);
        }
    }
}

TEST(AlignVectors, RefusesDataThatPinNoRotation)
{
    const std::vector<double> none;
    // A single pair leaves the turn about its own direction free.
    const Data onePair = turned({1.0, 2.0, 3.0}, general);
    // The vectors are 1, -2 and 0.5 times the same one, so they add nothing to a single pair;
    // opposite signs do not help.
    const Data parallel = turned({1.0, 2.0, 3.0, -2.0, -4.0, -6.0, 0.5, 1.0, 1.5}, general);
    Data parallelTargets = turned({1.0, 0.0, 0.0, 0.0, 1.0, 0.0}, general);
    // Here the sources are independent but the targets (1, 1, 0) and (2, 2, 0) are parallel, so
    // the spread has to be judged from both sides together.
    parallelTargets.to = {1.0, 1.0, 0.0, 2.0, 2.0, 0.0};
    Data zeroWeight = turned(cloud(5, 1.0, 1.0, 1.0), general);
    zeroWeight.weights = {0.0, 0.0, 0.0, 0.0, 0.0};
    Data oneWeighted = zeroWeight;
    // One non-zero weight among five vectors brings the data back to the single pair case.
    oneWeighted.weights[3] = 1.0;
    const Data zeros = turned(std::vector<double>(9, 0.0), general);
    // Turned inside out: every half turn fits equally well.
    const Data pointReflection{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, {-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, -1.0}, {}};
    // Spread by 1e-8 rad about one direction: a relative gap of about 2e-16.
    const Data nearlyParallel = turned({1.0, 0.0, 0.0, 1.0, 1e-8, 0.0, 1.0, 0.0, 1e-8}, general);
    // The table refers to the data sets above without copying them, so they have to stay alive
    // until the loop ends.
    const struct {
        const char* name;
        const Data& data;
    } cases[] = {{"onePair", onePair}, {"parallel", parallel}, {"parallelTargets", parallelTargets},
                 {"zeroWeight", zeroWeight}, {"oneWeighted", oneWeighted}, {"zeros", zeros},
                 {"pointReflection", pointReflection}, {"nearlyParallel", nearlyParallel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Data& d = c.data;
        double rssd = -1.0;
        EXPECT_THROW(corvel::alignVectors(d.from.data(), d.to.data(), d.weightsOrNull(), d.size(), 0.0, &rssd),
                     corvel::DegenerateData);
        // A refusal leaves the caller's residual as it was.
        EXPECT_EQ(rssd, -1.0);
    }
    // With a count of 0, null pointers are not an argument error in the C++ function: the empty
    // set is reported as degenerate.
    EXPECT_THROW(corvel::alignVectors(nullptr, nullptr, nullptr, 0, 0.0), corvel::DegenerateData);
    // A tolerance above the gap refuses what a smaller one accepts.
    const Data elongated = turned(cloud(10, 1.0, 1e-3, 1e-3), general);
    // This is the data of the nearDegenerate case, with a gap of about 4e-6: the tolerance 1e-7
    // lies below it and is accepted, 1e-5 lies above it and is refused.
    EXPECT_NO_THROW(corvel::alignVectors(elongated.from.data(), elongated.to.data(), nullptr, 10, 1e-7));
    EXPECT_THROW(corvel::alignVectors(elongated.from.data(), elongated.to.data(), nullptr, 10, 1e-5),
                 corvel::DegenerateData);
}

TEST(AlignPoints, RefusesCollinearAndCoincidentPoints)
{
    // Points on a line through the origin, at 0, 1, -2 and 0.5 times (1, 2, 3). Any turn about
    // that line maps them equally well.
    const std::vector<double> collinear = {0.0, 0.0, 0.0, 1.0, 2.0, 3.0, -2.0, -4.0, -6.0, 0.5, 1.0, 1.5};
    const std::vector<double> twoPoints = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    // Measured from their common centre, these points are all zero vectors and carry no direction.
    const std::vector<double> coincident = {1.0, 2.0, 3.0, 1.0, 2.0, 3.0, 1.0, 2.0, 3.0};
    for (const std::vector<double>* points : {&collinear, &twoPoints, &coincident}) {
        const Data d = turned(*points, general, Vector3(5.0, 0.0, 0.0));
        EXPECT_THROW(corvel::alignPoints(d.from.data(), d.to.data(), nullptr, d.size(), 0.0), corvel::DegenerateData);
    }
    // Three points are a plane; three of weight 0 beside one are not.
    const Data three = turned({0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0}, general);
    EXPECT_NO_THROW(corvel::alignPoints(three.from.data(), three.to.data(), nullptr, 3, 1e-8));
    // With one weighted point left, a frame can be placed but not oriented.
    const double weights[3] = {0.0, 1.0, 0.0};
    EXPECT_THROW(corvel::alignPoints(three.from.data(), three.to.data(), weights, 3, 0.0), corvel::DegenerateData);
}

// Each row of the table spoils one argument of an otherwise valid call, so a failure points at the
// check that is missing. These errors have to arrive as invalid_argument, distinct from the
// DegenerateData of sound input that fixes no rotation.
TEST(AlignVectors, RejectsBadArgumentsBeforeWriting)
{
    const Data d = turned(cloud(4, 1.0, 1.0, 1.0), general);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double negative[4] = {1.0, -1.0, 1.0, 1.0};
    const double notFinite[4] = {1.0, 1.0, std::numeric_limits<double>::infinity(), 1.0};
    std::vector<double> withNaN = d.to;
    withNaN[5] = nan;
    std::vector<double> overflowing = d.to;
    overflowing[0] = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        const double* from;
        const double* to;
        const double* weights;
        double tol;
    } cases[] = {{"nullFrom", nullptr, d.to.data(), nullptr, 0.0}, {"nullTo", d.from.data(), nullptr, nullptr, 0.0},
                 {"negativeWeight", d.from.data(), d.to.data(), negative, 0.0},
                 {"infiniteWeight", d.from.data(), d.to.data(), notFinite, 0.0},
                 {"negativeTol", d.from.data(), d.to.data(), nullptr, -1e-9},
                 {"nanTol", d.from.data(), d.to.data(), nullptr, nan},
                 {"nanData", d.from.data(), withNaN.data(), nullptr, 0.0},
                 {"infiniteData", d.from.data(), overflowing.data(), nullptr, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double residual = -1.0;
        EXPECT_THROW(corvel::alignVectors(c.from, c.to, c.weights, 4, c.tol, &residual), std::invalid_argument);
        EXPECT_THROW(corvel::alignPoints(c.from, c.to, c.weights, 4, c.tol, &residual), std::invalid_argument);
        // The two calls share one residual, so this single check covers both functions.
        EXPECT_EQ(residual, -1.0);
    }
}

// The residual is written last, so it may overwrite an input.
TEST(AlignVectors, WritesTheResidualLast)
{
    Data d = turned(cloud(6, 1.0, 1.0, 1.0), general);
    // Moves y of the second target so that no rotation fits exactly. The residual is then clearly
    // above 0, and storing it in the data really changes them.
    d.to[4] += 0.5;
    double separate = 0.0;
    const Matrix3 m = corvel::alignVectors(d.from.data(), d.to.data(), nullptr, 6, 0.0, &separate);
    // The residual's address is the first target coordinate. Were it written before the data had
    // been read for good, the fit would see a changed input and differ from the separate call.
    const Matrix3 again = corvel::alignVectors(d.from.data(), d.to.data(), nullptr, 6, 0.0, &d.to[0]);
    // An angle of exactly 0 requires the two matrices to agree in every entry.
    EXPECT_EQ(angleBetween(m, again), 0.0);
    EXPECT_EQ(bitsOf(d.to[0]), bitsOf(separate));
    EXPECT_GT(separate, 0.1);
}

// Builds a quaternion from the half angle, dividing by the axis length so the axis need not be a
// unit vector; it must not be zero, which would divide by 0. An angle of 1 about z gives (0, 0,
// 0.479, 0.878).
corvel::Quaternion turnAbout(double angle, double x, double y, double z)
{
    const double s = std::sin(angle / 2.0) / std::sqrt(x * x + y * y + z * z);
    return corvel::Quaternion(s * x, s * y, s * z, std::cos(angle / 2.0));
}

TEST(MeanRotation, IsTheCentreOfASymmetricSpread)
{
    const corvel::Quaternion centre = turnAbout(2.0, 1.0, -2.0, 0.5);
    std::vector<corvel::Quaternion> spread;
    // Turning the centre by +0.2 and -0.2 about each coordinate axis gives six rotations whose
    // deviations cancel in pairs, so their mean has to be the centre itself.
    for (const double angle : {0.2, -0.2}) {
        for (const auto& axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
            spread.push_back(turnAbout(angle, axis[VectorMathCoordX], axis[VectorMathCoordY], axis[VectorMathCoordZ]) * centre);
        }
    }
    const corvel::Quaternion mean = corvel::meanRotation(spread.data(), nullptr, spread.size(), 1e-8);
    EXPECT_LE(mean.askAngle(centre), 1e-15);

    // Signs do not count: flipping any of them gives the same bits.
    std::vector<corvel::Quaternion> same;
    std::vector<corvel::Quaternion> flipped;
    for (std::size_t i = 0; i < spread.size(); ++i) {
        double c[4];
        spread[i].asArray(c);
        // Negates the quaternions at even positions. A quaternion and its negative stand for the
        // same rotation, so the mean may not depend on the choice.
        const double sign = i % 2 == 0 ? -1.0 : 1.0;
        // The unflipped list is rebuilt from components too, so whatever the constructor does to
        // them happens alike in both lists, and the signs are the sole difference.
        same.push_back(corvel::Quaternion(c[0], c[1], c[2], c[3]));
        flipped.push_back(corvel::Quaternion(sign * c[0], sign * c[1], sign * c[2], sign * c[3]));
    }
    double a[4];
    double b[4];
    corvel::meanRotation(same.data(), nullptr, same.size(), 1e-8).asArray(a);
    corvel::meanRotation(flipped.data(), nullptr, flipped.size(), 1e-8).asArray(b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    // Of the two signs that describe the mean, the one with w not negative is expected.
    EXPECT_GE(b[3], 0.0);
}

TEST(MeanRotation, WeighsAndRefusesTies)
{
    const corvel::Quaternion q[3] = {corvel::Quaternion(), turnAbout(1.0, 0.0, 0.0, 1.0), turnAbout(3.141592653589793, 0.0, 1.0, 0.0)};
    // Equal weights: halfway; one weight of 0: the other rotation.
    EXPECT_LE(corvel::meanRotation(q, nullptr, 2, 1e-8).askAngle(turnAbout(0.5, 0.0, 0.0, 1.0)), 1e-15);
    // The weight 2 stands alone, so its size has no effect: the mean is q[1] whether or not the
    // weights sum to 1.
    const double weights[3] = {0.0, 2.0, 0.0};
    EXPECT_LE(corvel::meanRotation(q, weights, 3, 1e-8).askAngle(q[1]), 1e-15);
    const double zero[3] = {0.0, 0.0, 0.0};
    // The identity and the half turns about x, y and z are four mutually perpendicular
    // quaternions. With equal weights no direction among them stands out, so there is no single
    // mean.
    const corvel::Quaternion quarter[4] = {corvel::Quaternion(), turnAbout(3.141592653589793, 1, 0, 0),
                                           turnAbout(3.141592653589793, 0, 1, 0), turnAbout(3.141592653589793, 0, 0, 1)};
    // Two rotations a half turn apart have perpendicular quaternions, and going either way round
    // gives an equally good middle. The tie is refused even with a tolerance of 0.
    const corvel::Quaternion halfApart[2] = {q[0], q[2]};
    EXPECT_THROW(corvel::meanRotation(halfApart, nullptr, 2, 0.0), corvel::DegenerateData);
    EXPECT_THROW(corvel::meanRotation(quarter, nullptr, 4, 0.0), corvel::DegenerateData);
    EXPECT_THROW(corvel::meanRotation(q, zero, 3, 0.0), corvel::DegenerateData);
    // An empty set is degenerate even with a null pointer, whereas null with a count of 1 in the
    // next check is an invalid argument.
    EXPECT_THROW(corvel::meanRotation(nullptr, nullptr, 0, 0.0), corvel::DegenerateData);
    EXPECT_THROW(corvel::meanRotation(nullptr, nullptr, 1, 0.0), std::invalid_argument);
    const double negative[3] = {1.0, -1.0, 1.0};
    EXPECT_THROW(corvel::meanRotation(q, negative, 3, 0.0), std::invalid_argument);
}

// The rotation angle of q, in [0, π].
double angleOf(const double* q)
{
    // Taking |w| picks the shorter of the two turns that q and -q describe. atan2 stays accurate
    // near 0 and π and does not need q to be of unit length.
    return 2.0 * std::atan2(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]), std::fabs(q[3]));
}

// Kolmogorov-Smirnov distance of the sorted sample from the distribution cdf.
template <typename Cdf>
double ksDistance(std::vector<double> sample, Cdf cdf)
{
    // The sample is taken by value, so sorting leaves the caller's data in their order.
    std::sort(sample.begin(), sample.end());
    const double n = static_cast<double>(sample.size());
    double d = 0.0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double f = cdf(sample[i]);
        // The empirical distribution jumps from i/n to (i + 1)/n at the i-th value, so the largest
        // distance lies on one side of a jump and both are tried. A lone sample 0.5 against the
        // uniform distribution on [0, 1] gives 0.5 on either side.
        d = std::max({d, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
    }
    return d;
}

// Uniform rotations have angles of density (1 − cos θ)/π and turn any fixed
// vector to a point uniform on the sphere, whose z is uniform on [-1, 1].
// Each Kolmogorov-Smirnov test rejects a truly uniform sample with
// probability 1e-3 (critical distance sqrt(ln(2 / 1e-3) / 2) / sqrt(n)), so
// a fault-free generator fails this test for at most 2e-3 of seeds; the
// seed is fixed, so the outcome is too.
TEST(RandomRotations, AreUniform)
{
    constexpr std::size_t n = 20000;
    std::vector<double> q(4 * n);
    corvel::randomRotations(20270103u, n, q.data());
    std::vector<double> angles(n);
    std::vector<double> heights(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double* r = &q[4 * i];
        angles[i] = angleOf(r);
        // z of the x axis turned by r.
        heights[i] = 2.0 * (r[0] * r[2] - r[1] * r[3]);
    }
    // For n = 20000 this is 1.949 / 141.4, or about 0.0138.
    const double critical = std::sqrt(std::log(2.0 / 1e-3) / 2.0) / std::sqrt(static_cast<double>(n));
    // The integral of the density of the angle: 0 at 0 and 1 at π.
    EXPECT_LT(ksDistance(angles, [](double t) { return (t - std::sin(t)) / 3.141592653589793; }), critical);
    EXPECT_LT(ksDistance(heights, [](double z) { return (z + 1.0) / 2.0; }), critical);
}

TEST(RandomRotations, FollowTheDocumentedGenerator)
{
    // SplitMix64's first three draws from the seed 0.
    const std::uint64_t draws[3] = {0xe220a8397b1dcdafu, 0x6e789e6aa1b965f4u, 0x06c45d188009454fu};
    double u[3];
    for (int k = 0; k < 3; ++k) {
        // Keeps the top 53 bits, as many as a double's significand holds, so the conversion is
        // exact and the result lies in [0, 1).
        u[k] = static_cast<double>(draws[k] >> 11) * 0x1p-53;
    }
    double expected[4];
    corvel::uniformRotation(u[0], u[1], u[2]).asArray(expected);
    double q[8];
    // Two rotations are requested and the first is compared, which fixes that it takes the first
    // three draws in this order.
    corvel::randomRotations(0, 2, q);
    EXPECT_EQ(std::memcmp(q, expected, sizeof expected), 0);

    // The same bits on every target.
    double more[12];
    corvel::randomRotations(0x0123456789abcdefu, 3, more);
    const std::uint64_t bits[12] = {
        0xbfea7b0fddec7b91u, 0x3fdec7d970c6d199u, 0x3fd10cbc6d8f4b46u, 0x3fbd1af1335c873au,
        0x3f92f7afcfc4103fu, 0x3fe34bc4f9edebf8u, 0x3fd8dea88853dc26u, 0x3fe64957a9677490u,
        0xbfbe29e7759c3583u, 0xbfe06d4460223d3au, 0xbfc13c2583748529u, 0x3feadbc538331a24u};
    // Exact bits catch even a change in the last place, so reordering the arithmetic or using
    // another sine can fail here although the rotations remain uniform.
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(bitsOf(more[k]), bits[k]) << k;
    }
    // Null is accepted when there is nothing to write, and refused as soon as one rotation is
    // requested.
    EXPECT_NO_THROW(corvel::randomRotations(1, 0, nullptr));
    EXPECT_THROW(corvel::randomRotations(1, 1, nullptr), std::invalid_argument);
}

TEST(UniformRotation, TakesNumbersInTheUnitInterval)
{
    double q[4];
    // Both ends of the interval, 0 and 1, are accepted as input.
    corvel::uniformRotation(1.0, 0.25, 0.0).asArray(q);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[3], 1.0);
    // The closest doubles outside the interval on either side, and NaN. NaN compares false with
    // everything, so a check written as u < 0 or u > 1 would let it pass.
    for (const double bad : {-0x1p-1074, 1.0000000000000002, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(corvel::uniformRotation(bad, 0.5, 0.5), std::invalid_argument);
        EXPECT_THROW(corvel::uniformRotation(0.5, bad, 0.5), std::invalid_argument);
        EXPECT_THROW(corvel::uniformRotation(0.5, 0.5, bad), std::invalid_argument);
    }
}

}  // namespace

// The C functions give the C++ bits, and the statuses of its exceptions.
TEST(EstimationC, MatchesTheCppFunctions)
{
    Data d = turned(cloud(12, 2.0, 1.0, 0.5), general, Vector3(1.0, 2.0, 3.0));
    // Spoils one coordinate so that the data have no exact fit and the compared residuals are real
    // numbers, not mere rounding noise.
    d.to[7] += 0.01;
    double rssd = 0.0;
    double cRssd = 0.0;
    corvel_matrix3 m;
    ASSERT_EQ(corvel_align_vectors(d.from.data(), d.to.data(), nullptr, 12, 1e-10, &m, &cRssd), CORVEL_OK);
    double entries[9];
    corvel::alignVectors(d.from.data(), d.to.data(), nullptr, 12, 1e-10, &rssd).asArray(entries);
    EXPECT_EQ(std::memcmp(entries, m.rows, sizeof entries), 0);
    EXPECT_EQ(bitsOf(rssd), bitsOf(cRssd));
    corvel_coordsys s;
    // The residual is optional: a null pointer for it still gives CORVEL_OK.
    ASSERT_EQ(corvel_align_points(d.from.data(), d.to.data(), nullptr, 12, 1e-10, &s, nullptr), CORVEL_OK);
    corvel::alignPoints(d.from.data(), d.to.data(), nullptr, 12, 1e-10).getMatrix().asArray(entries);
    EXPECT_EQ(std::memcmp(entries, s.matrix.rows, sizeof entries), 0);

    // The identity and a quarter turn about z, given with lengths 2 and √2. Both interfaces
    // receive the same unnormalised components, so they have to treat the lengths alike to agree
    // in every bit.
    const double q[8] = {0.0, 0.0, 0.0, 2.0, 0.0, 0.0, 1.0, 1.0};
    corvel_quaternion mean;
    ASSERT_EQ(corvel_mean_rotation(q, nullptr, 2, 1e-10, &mean), CORVEL_OK);
    const corvel::Quaternion rotations[2] = {corvel::Quaternion(0.0, 0.0, 0.0, 2.0),
                                             corvel::Quaternion(0.0, 0.0, 1.0, 1.0)};
    double expected[4];
    corvel::meanRotation(rotations, nullptr, 2, 1e-10).asArray(expected);
    // Copying the fields into an array fixes their order for the comparison without relying on the
    // layout of the C struct.
    const double meanComponents[4] = {mean.x, mean.y, mean.z, mean.w};
    EXPECT_EQ(std::memcmp(meanComponents, expected, sizeof expected), 0);

    double random[8];
    double cRandom[8];
    corvel::randomRotations(99, 2, random);
    ASSERT_EQ(corvel_random_rotations(99, 2, cRandom), CORVEL_OK);
    EXPECT_EQ(std::memcmp(random, cRandom, sizeof random), 0);
    corvel_quaternion uniform;
    ASSERT_EQ(corvel_uniform_rotation(0.1, 0.2, 0.3, &uniform), CORVEL_OK);
    corvel::uniformRotation(0.1, 0.2, 0.3).asArray(random);
    const double uniformComponents[4] = {uniform.x, uniform.y, uniform.z, uniform.w};
    // Just the first four doubles of random were overwritten, so the size compared is that of the
    // single quaternion.
    EXPECT_EQ(std::memcmp(random, uniformComponents, sizeof uniformComponents), 0);

    // Statuses, and nothing written on failure.
    const double pair[6] = {1.0, 2.0, 3.0, 1.0, 2.0, 3.0};
    corvel_matrix3 untouched{{7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0}};
    EXPECT_EQ(corvel_align_vectors(pair, pair + 3, nullptr, 1, 0.0, &untouched, nullptr), CORVEL_DEGENERATE_DATA);
    EXPECT_EQ(untouched.rows[0], 7.0);
    // With a null source the C function reports an invalid argument even for a count of 0, unlike
    // the C++ call above, which reports an empty set as degenerate.
    EXPECT_EQ(corvel_align_vectors(nullptr, pair, nullptr, 0, 0.0, &untouched, nullptr), CORVEL_INVALID_ARGUMENT);
    // This input is wrong twice, a negative tolerance and a single pair; the argument check takes
    // precedence.
    EXPECT_EQ(corvel_align_vectors(pair, pair, nullptr, 1, -1.0, &untouched, nullptr), CORVEL_INVALID_ARGUMENT);
    const double halfApart[8] = {0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(corvel_mean_rotation(halfApart, nullptr, 2, 0.0, &mean), CORVEL_DEGENERATE_DATA);
    // A zero quaternion has no direction to normalise and gets a status of its own, separate from
    // degenerate data.
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(corvel_mean_rotation(zero, nullptr, 1, 0.0, &mean), CORVEL_ZERO_VECTOR);
    EXPECT_EQ(corvel_uniform_rotation(1.5, 0.0, 0.0, &mean), CORVEL_INVALID_ARGUMENT);
    EXPECT_EQ(corvel_random_rotations(1, 1, nullptr), CORVEL_INVALID_ARGUMENT);
    EXPECT_STREQ(corvel_status_message(CORVEL_DEGENERATE_DATA), "the data do not determine a rotation");
}
