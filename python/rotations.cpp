// The rotations of <corvel/rotations.h>: corvel.Quaternion, the Euler
// sequences, interpolation, and the bulk conversions between (N, 4) arrays
// of quaternions and (N, 3, 3) arrays of matrices, with the GIL released
// while they run.

#include <cstddef>
#include <string>

#include <corvel/batch.h>
#include <corvel/rotations.h>

#include <pybind11/operators.h>

#include "bindings.h"
#include "corvel_members.h"

namespace corvel_python {

namespace {

using corvel::EulerSequence;
using corvel::Quaternion;
using corvel::QuaternionOrder;

QuaternionOrder orderOf(bool scalarFirst)
{
    return scalarFirst ? QuaternionOrder::WXYZ : QuaternionOrder::XYZW;
}

Quaternion fromArray(const py::object& values, bool scalarFirst, double tol)
{
    const Float64Array numbers = asFloat64(values, "a quaternion");
    if (numbers.size() != 4) {
        throw py::value_error("a quaternion is made from four numbers, not an array of shape " + shapeOf(numbers));
    }
    return Quaternion(numbers.data(), orderOf(scalarFirst), tol);
}

py::array_t<double> asArray(const Quaternion& q, bool scalarFirst)
{
    py::array_t<double> array(4);
    q.asArray(array.mutable_data(), orderOf(scalarFirst));
    return array;
}

std::string printed(const Quaternion& q)
{
    const py::object repr = py::module_::import("builtins").attr("repr");
    std::string text = "Quaternion(";
    const char* names[4] = {"x", "y", "z", "w"};
    double c[4];
    q.asArray(c);
    for (int i = 0; i < 4; ++i) {
        text += std::string(i == 0 ? "" : ", ") + names[i] + "=" + repr(py::float_(c[i])).cast<std::string>();
    }
    return text + ")";
}

// The (N, 3, 3) matrices of an (N, 4) array of quaternions.
py::array_t<double> quaternionsToMatrices(const py::object& quaternions, bool scalarFirst)
{
    const Float64Array input = rowsOf(quaternions, "quaternions", 4);
    const py::ssize_t count = input.shape(0);
    py::array_t<double> result({count, py::ssize_t{3}, py::ssize_t{3}});
    const double* in = input.data();
    double* out = result.mutable_data();
    {
        py::gil_scoped_release released;
        corvel::quaternionsToMatrices(in, static_cast<std::size_t>(count), out, orderOf(scalarFirst));
    }
    return result;
}

// The (N, 4) quaternions of an (N, 3, 3) array of matrices.
py::array_t<double> matricesToQuaternions(const py::object& matrices, bool scalarFirst)
{
    const Float64Array input = asFloat64(matrices, "matrices");
    if (input.ndim() != 3 || input.shape(1) != 3 || input.shape(2) != 3) {
        throw py::value_error("matrices must be an (N, 3, 3) array, not one of shape " + shapeOf(input));
    }
    const py::ssize_t count = input.shape(0);
    py::array_t<double> result({count, py::ssize_t{4}});
    const double* in = input.data();
    double* out = result.mutable_data();
    {
        py::gil_scoped_release released;
        corvel::matricesToQuaternions(in, static_cast<std::size_t>(count), out, orderOf(scalarFirst));
    }
    return result;
}

void bindEulerSequence(py::module_& m)
{
    py::enum_<EulerSequence> sequence(m, "EulerSequence", doc("corvel::EulerSequence"));
    const std::pair<const char*, EulerSequence> values[] = {
        {"ExtrinsicXYZ", EulerSequence::ExtrinsicXYZ}, {"ExtrinsicXZY", EulerSequence::ExtrinsicXZY},
        {"ExtrinsicYXZ", EulerSequence::ExtrinsicYXZ}, {"ExtrinsicYZX", EulerSequence::ExtrinsicYZX},
        {"ExtrinsicZXY", EulerSequence::ExtrinsicZXY}, {"ExtrinsicZYX", EulerSequence::ExtrinsicZYX},
        {"ExtrinsicXYX", EulerSequence::ExtrinsicXYX}, {"ExtrinsicXZX", EulerSequence::ExtrinsicXZX},
        {"ExtrinsicYXY", EulerSequence::ExtrinsicYXY}, {"ExtrinsicYZY", EulerSequence::ExtrinsicYZY},
        {"ExtrinsicZXZ", EulerSequence::ExtrinsicZXZ}, {"ExtrinsicZYZ", EulerSequence::ExtrinsicZYZ},
        {"IntrinsicXYZ", EulerSequence::IntrinsicXYZ}, {"IntrinsicXZY", EulerSequence::IntrinsicXZY},
        {"IntrinsicYXZ", EulerSequence::IntrinsicYXZ}, {"IntrinsicYZX", EulerSequence::IntrinsicYZX},
        {"IntrinsicZXY", EulerSequence::IntrinsicZXY}, {"IntrinsicZYX", EulerSequence::IntrinsicZYX},
        {"IntrinsicXYX", EulerSequence::IntrinsicXYX}, {"IntrinsicXZX", EulerSequence::IntrinsicXZX},
        {"IntrinsicYXY", EulerSequence::IntrinsicYXY}, {"IntrinsicYZY", EulerSequence::IntrinsicYZY},
        {"IntrinsicZXZ", EulerSequence::IntrinsicZXZ}, {"IntrinsicZYZ", EulerSequence::IntrinsicZYZ},
    };
    for (const auto& [name, value] : values) {
        sequence.value(name, value);
    }
}

}  // namespace

void bindRotations(py::module_& m)
{
    bindEulerSequence(m);

    py::class_<Quaternion> cls(m, "Quaternion", doc("corvel::Quaternion"));
    cls.def(py::init<>(), doc("corvel::Quaternion::Quaternion()"));
    cls.def(py::init<double, double, double, double, double>(), py::arg("x"), py::arg("y"), py::arg("z"),
            py::arg("w"), py::arg("tol") = VectorMathDefaultTolerance,
            doc("corvel::Quaternion::Quaternion(double, double, double, double, double)"));
    cls.def(py::init<double, const Vector3&>(), py::arg("angle"), py::arg("axis"),
            doc("corvel::Quaternion::Quaternion(double, const Vector3&)"));
    cls.def(py::init<const Matrix3&>(), py::arg("m"), doc("corvel::Quaternion::Quaternion(const Matrix3&)"));
    cls.def(py::init<const Quaternion&>(), py::arg("other"));
    cls.def_static("fromArray", &fromArray, py::arg("a"), py::arg("scalarFirst") = false,
                   py::arg("tol") = VectorMathDefaultTolerance,
                   withNote(doc("corvel::Quaternion::Quaternion(const double*, QuaternionOrder, double)"),
                            "In Python: Quaternion.fromArray(a, scalarFirst=False): four numbers, (x, y, z, w), "
                            "or (w, x, y, z) with scalarFirst=True.")
                       .c_str());
    cls.def("asArray", &asArray, py::arg("scalarFirst") = false,
            withNote(doc("corvel::Quaternion::asArray(double*, QuaternionOrder) const"),
                     "In Python: returns a new float64 array, (x, y, z, w), or (w, x, y, z) with scalarFirst=True.")
                .c_str());
    cls.def(
        "__getitem__", [](const Quaternion& q, const py::object& index) { return q[indexFrom(index)]; },
        py::arg("index"), doc("corvel::Quaternion::operator[](VectorMathCoordType) const"));
    cls.def("__len__", [](const Quaternion&) { return 4; });
    cls.def(py::self * py::self, doc("corvel::Quaternion::operator*(const Quaternion&) const"));
    cls.def(py::self == py::self, doc("corvel::Quaternion::operator==(const Quaternion&) const"));
    cls.def(py::self != py::self, doc("corvel::Quaternion::operator!=(const Quaternion&) const"));
    cls.def("__copy__", [](const Quaternion& q) { return Quaternion(q); });
    cls.def("__deepcopy__", [](const Quaternion& q, const py::dict&) { return Quaternion(q); }, py::arg("memo"));
    // The constructor keeps the components of a quaternion bit for bit, and
    // a quaternion holds no NaN, so a pickle of the four floats is exact at
    // every protocol.
    cls.def("__reduce__", [](const Quaternion& q) {
        double c[4];
        q.asArray(c);
        return py::make_tuple(py::type::of<Quaternion>(), py::make_tuple(c[0], c[1], c[2], c[3]));
    });
    cls.def("__repr__", &printed);
    cls.attr("__array_ufunc__") = py::none();
    generated::bindMembers(cls);

    m.def("quaternionsToMatrices", &quaternionsToMatrices, py::arg("quaternions"), py::arg("scalarFirst") = false,
          withNote(doc("corvel::quaternionsToMatrices(const double*, std::size_t, double*, QuaternionOrder)"),
                   "In Python: takes an (N, 4) array, (x, y, z, w) rows or (w, x, y, z) with scalarFirst=True, "
                   "and returns an (N, 3, 3) float64 array, equal to SciPy's Rotation.from_quat(q).as_matrix(). "
                   "The GIL is released while they are converted.")
              .c_str());
    m.def("matricesToQuaternions", &matricesToQuaternions, py::arg("matrices"), py::arg("scalarFirst") = false,
          withNote(doc("corvel::matricesToQuaternions(const double*, std::size_t, double*, QuaternionOrder)"),
                   "In Python: takes an (N, 3, 3) array and returns an (N, 4) float64 array of (x, y, z, w) rows "
                   "(or (w, x, y, z) with scalarFirst=True), which SciPy's Rotation.from_quat accepts unchanged. "
                   "The GIL is released while they are converted.")
              .c_str());
}

}  // namespace corvel_python
