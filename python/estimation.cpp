// corvel.alignVectors, alignPoints, meanRotation and randomRotations: NumPy
// arrays through the estimators of <corvel/estimation.h>, with the GIL
// released while the fits run. uniformRotation is bound as generated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <corvel/estimation.h>

#include "bindings.h"

namespace corvel_python {

namespace {

// The weights as an array of n, or none.
std::pair<Float64Array, bool> weightsOf(const py::object& weights, py::ssize_t n)
{
    // The flag is what tells callers that no weights were given: they turn false into a null
    // pointer and never look at the empty array.
    if (weights.is_none()) {
        return {Float64Array(), false};
    }
    const Float64Array array = asFloat64(weights, "weights");
    // The dimension count is tested first, so shape(0) is only asked of an array that has an axis.
    // For five rows, shape (5,) passes while (5, 1) and a single number are refused.
    if (array.ndim() != 1 || array.shape(0) != n) {
        throw py::value_error("weights must be an array of " + std::to_string(n) + ", not one of shape " +
                              shapeOf(array));
    }
    return {array, true};
}

// Checks and converts everything while the GIL is held, then runs fit on bare pointers without it.
// The fit writes its residual through the last argument, and pybind11 turns the returned pair into
// a Python tuple.
template <typename Fit>
auto fitPairs(Fit fit, const py::object& from, const py::object& to, const py::object& weights, double tol)
{
    const Float64Array source = rowsOf(from, "from_", 3);
    const Float64Array target = rowsOf(to, "to", 3);
    // Only one count reaches the fit, so both arrays must have that many rows.
    if (source.shape(0) != target.shape(0)) {
        throw py::value_error("from_ and to must have as many rows, not " + shapeOf(source) + " and " +
                              shapeOf(target));
    }
    const auto w = weightsOf(weights, source.shape(0));
    // These pointers borrow from source, target and w, which have to stay alive until the fit
    // returns.
    const double* sourceData = source.data();
    const double* targetData = target.data();
    const double* weightData = w.second ? w.first.data() : nullptr;
    const std::size_t n = static_cast<std::size_t>(source.shape(0));
    double residual = 0.0;
    // Nothing below this line may touch a Python object. Being declared after the arrays, released
    // is destroyed before them, also when the fit throws, so the GIL is held again when their
    // references are dropped.
    py::gil_scoped_release released;
    auto result = fit(sourceData, targetData, weightData, n, tol, &residual);
    return std::make_pair(result, residual);
}

const char* const fitNote =
    R"doc(from_ and to are (N, 3) arrays of numbers, weights None or an array of N
non-negative numbers; tol is the least relative eigenvalue gap accepted.
Returns the tuple (result, residual). SciPy's
Rotation.align_vectors(a, b) is alignVectors(b, a). Raises
corvel.DegenerateData when the data pin no rotation, ValueError for
arrays of the wrong shape, bad weights or a bad tolerance. The GIL is
released while the fit runs.)doc";

}  // namespace

// Each docstring is a temporary string that lives until its m.def statement ends, which suffices
// because pybind11 keeps its own copy.
void bindEstimation(py::module_& m)
{
    m.def(
        "alignVectors",
        [](const py::object& from, const py::object& to, const py::object& weights, double tol) {
            return fitPairs(corvel::alignVectors, from, to, weights, tol);
        },
        py::arg("from_"), py::arg("to"), py::arg("weights") = py::none(), py::arg("tol") = 1e-10,
        withNote(doc("corvel::alignVectors(const double*, const double*, const double*, std::size_t, double, double*)"),
                 fitNote)
            .c_str());
    m.def(
        "alignPoints",
        [](const py::object& from, const py::object& to, const py::object& weights, double tol) {
            return fitPairs(corvel::alignPoints, from, to, weights, tol);
        },
        py::arg("from_"), py::arg("to"), py::arg("weights") = py::none(), py::arg("tol") = 1e-10,
        withNote(doc("corvel::alignPoints(const double*, const double*, const double*, std::size_t, double, double*)"),
                 fitNote)
            .c_str());
    m.def(
        "meanRotation",
        [](const py::object& q, const py::object& weights, double tol) {
            const Float64Array rows = rowsOf(q, "q", 4);
            const auto w = weightsOf(weights, rows.shape(0));
            std::vector<corvel::Quaternion> rotations;
            rotations.reserve(static_cast<std::size_t>(rows.shape(0)));
            for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
                // The constructor gets a pointer to the first of four adjacent doubles, which the
                // C-contiguous layout of rows guarantees: row 2 starts at element 8.
                rotations.emplace_back(rows.data(i, 0), corvel::QuaternionOrder::XYZW);
            }
            return corvel::meanRotation(rotations.data(), w.second ? w.first.data() : nullptr, rotations.size(),
                                        tol);
        },
        py::arg("q"), py::arg("weights") = py::none(), py::arg("tol") = 1e-10,
        withNote(doc("corvel::meanRotation(const Quaternion*, const double*, std::size_t, double)"),
                 "q is an (N, 4) array of (x, y, z, w) quaternions, each normalised; returns the mean as a "
                 "Quaternion. Raises corvel.DegenerateData as the C++ function does.")
            .c_str());
    m.def(
        "randomRotations",
        [](std::uint64_t seed, py::ssize_t n) {
            // Tested before the cast to std::size_t below, which would turn -1 into the largest
            // count. Zero is allowed and gives a (0, 4) array.
            if (n < 0) {
                throw py::value_error("n must not be negative");
            }
            py::array_t<double> out({n, py::ssize_t{4}});
            // Fetched before the GIL is released, since mutable_data inspects the array object and
            // throws if it is not writable.
            double* written = out.mutable_data();
            {
                // The inner block ends the release before out, a Python object, is returned.
                py::gil_scoped_release released;
                corvel::randomRotations(seed, static_cast<std::size_t>(n), written);
            }
            return out;
        },
        py::arg("seed"), py::arg("n"),
        withNote(doc("corvel::randomRotations(std::uint64_t, std::size_t, double*)"),
                 "Returns an (N, 4) array of (x, y, z, w) quaternions.")
            .c_str());
}

}  // namespace corvel_python
