// corvel.mapPoints, corvel.mapVectors and corvel.eulerToMatrices: NumPy
// arrays through the bulk functions of <corvel/batch.h>, with the GIL
// released while they run.

#include <cstddef>
#include <string>

#include <corvel/CoordSys.h>
#include <corvel/batch.h>
#include <corvel/rotations.h>

#include "bindings.h"

namespace corvel_python {

namespace {

using BulkMap = void (*)(const CoordSys&, const CoordSys&, const double*, double*, std::size_t);

// out as the (count, 3) array to write, once it is known to be a writable,
// aligned, C-contiguous float64 ndarray of that shape.
py::array_t<double> checkedOut(const py::object& out, py::ssize_t count)
{
    if (!py::isinstance<py::array>(out)) {
        throw py::value_error("out must be a NumPy array, not " + typeNameWithArticle(out));
    }
    refuseMasked(out, "out", "pass a plain array, such as numpy.empty_like(points), and mask the result");
    const auto array = py::reinterpret_borrow<py::array>(out);
    if (!array.dtype().equal(py::dtype::of<double>())) {
        throw py::value_error("out must have dtype float64, not " + py::str(array.dtype()).cast<std::string>());
    }
    if (array.ndim() != 2 || array.shape(0) != count || array.shape(1) != 3) {
        throw py::value_error("out must have the shape of the input, (" + std::to_string(count) + ", 3), not " +
                              shapeOf(array));
    }
    if ((array.flags() & py::array::c_style) == 0) {
        throw py::value_error("out must be C-contiguous");
    }
    if (!isAligned(array)) {
        throw py::value_error("out must be aligned for float64");
    }
    if (!array.writeable()) {
        throw py::value_error("out must be writable");
    }
    return py::reinterpret_borrow<py::array_t<double>>(out);
}

// Every check is made before anything is written (the bulk function
// refuses, as ValueError, ranges that overlap without being the same); the
// systems are copied so that no other thread can change them while the GIL
// is released.
py::array_t<double> mapArray(BulkMap map, const char* what, const CoordSys& from, const CoordSys& to,
                             const py::object& values, const py::object& out)
{
    const Float64Array input = rowsOf(values, what, 3);
    const py::ssize_t count = input.shape(0);
    py::array_t<double> result = out.is_none() ? py::array_t<double>({count, py::ssize_t{3}}) : checkedOut(out, count);
    const double* in = input.data();
    double* written = result.mutable_data();
    const std::size_t triples = static_cast<std::size_t>(count);
    // A converted copy lies apart from out, but the array it was made from
    // may not: out under a strided or reordered view of itself is refused
    // as well. shares_memory answers exactly, so views whose bounds
    // interleave without a common element pass.
    const bool converted = input.ptr() != values.ptr();
    const bool viewUnderOut = converted && !out.is_none() && py::isinstance<py::array>(values) &&
                              py::module_::import("numpy").attr("shares_memory")(values, out).cast<bool>();
    if (viewUnderOut) {
        throw py::value_error(std::string("out overlaps the ") + what + " without being the same array");
    }
    const CoordSys source = from;
    const CoordSys target = to;
    {
        py::gil_scoped_release released;
        map(source, target, in, written, triples);
    }
    return result;
}

const char* const mapPointsDoc =
    R"doc(Maps an (N, 3) array of points from the coordinates of from_ into those
of to, returning an (N, 3) float64 array: row i is, bit for bit,
from_.map(Point3(points[i]), to).

points is any (N, 3) array or nested sequence of numbers; a C-contiguous
float64 array is read in place, anything else converted first. out, when
given, receives the result and is returned: a writable, aligned,
C-contiguous (N, 3) float64 array, which may be points itself (mapped in place) but
may not overlap it otherwise. The GIL is released while the points are
mapped.

Raises TypeError when points are not numbers or are a masked array
(whose mask would be lost: pass points.filled(numpy.nan) or the unmasked
rows), ValueError when they are not of shape (N, 3) or when out is unfit
or shares memory with points; nothing is written then.

It calls corvel::mapPoints of <corvel/batch.h>:)doc";

// The (N, 3, 3) matrices of an (N, 3) array of Euler angles.
py::array_t<double> eulerToMatrices(corvel::EulerSequence sequence, const py::object& angles)
{
    const Float64Array input = rowsOf(angles, "angles", 3);
    const py::ssize_t count = input.shape(0);
    py::array_t<double> result({count, py::ssize_t{3}, py::ssize_t{3}});
    const double* in = input.data();
    double* out = result.mutable_data();
    {
        py::gil_scoped_release released;
        corvel::eulerToMatrices(sequence, in, static_cast<std::size_t>(count), out);
    }
    return result;
}

const char* const mapVectorsDoc =
    R"doc(Maps an (N, 3) array of vectors from the components of from_ into
those of to, returning an (N, 3) float64 array: row i is, bit for bit,
from_.map(Vector3(vectors[i]), to). The origins play no part.

Arguments, out, the GIL and the errors as for mapPoints.

It calls corvel::mapVectors of <corvel/batch.h>:)doc";

void bindMap(py::module_& m, const char* name, BulkMap map, const char* what, const char* pythonDoc,
             const char* headerDoc)
{
    m.def(
        name,
        [map, what](const CoordSys& from, const CoordSys& to, const py::object& values, const py::object& out) {
            return mapArray(map, what, from, to, values, out);
        },
        py::arg("from_"), py::arg("to"), py::arg(what), py::arg("out") = py::none(),
        withNote(pythonDoc, headerDoc).c_str());
}

}  // namespace

void bindBatch(py::module_& m)
{
    bindMap(m, "mapPoints", &corvel::mapPoints, "points", mapPointsDoc,
            doc("corvel::mapPoints(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)"));
    bindMap(m, "mapVectors", &corvel::mapVectors, "vectors", mapVectorsDoc,
            doc("corvel::mapVectors(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)"));
    m.def("eulerToMatrices", &eulerToMatrices, py::arg("sequence"), py::arg("angles"),
          withNote(doc("corvel::eulerToMatrices(EulerSequence, const double*, std::size_t, double*)"),
                   "In Python: takes an (N, 3) array of rows (a1, a2, a3) and returns an (N, 3, 3) float64 "
                   "array, row i bit for bit eulerMatrix(sequence, *angles[i]). The GIL is released while they "
                   "are converted.")
              .c_str());
}

}  // namespace corvel_python
