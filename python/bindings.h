#pragma once

// Shared by the sources of the Python module: the docstring lookup, the
// reading of numbers from Python objects, and the parts of the module that
// each source binds.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <corvel/corvel.h>

#include <corvel/VectorMath.h>
#include <corvel/rotations.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "corvel_docstrings.h"

namespace pybind11::detail {

/// Every double the module takes: a float, an int, or a NumPy integer or
/// floating scalar (or 0-d array of one). Everything else is refused, so
/// that a value is never taken as something it is not:
/// - complex numbers, Python's and NumPy's, which would lose their
///   imaginary part with only a ComplexWarning;
/// - bools, Python's and NumPy's, and enumerators (also those that derive
///   from int or float, as IntEnum's), which are not quantities
///   (Matrix3(True, axis) is no angle of 1 radian);
/// - arrays of one or more dimensions, which NumPy would take for their
///   single element with only a DeprecationWarning, and masked arrays,
///   whose mask would be dropped;
/// - any other object, also one with __index__ or __float__: float(x) says
///   that x is meant as a number.
/// An exception raised while converting (an int too large for a double,
/// an int subclass's own __float__) propagates unchanged.
/// Declared before any binding, so that every argument, operand and
/// component of type double goes through it.
template <>
struct type_caster<double> {
    PYBIND11_TYPE_CASTER(double, const_name("float"));

    bool load(handle source, bool convert)
    {
        PyObject* const number = source.ptr();
        if (PyFloat_CheckExact(number) || (PyFloat_Check(number) && !isEnumerator(source))) {
            value = PyFloat_AS_DOUBLE(number);
            return true;
        }
        if (!convert || !isOtherReal(source)) {
            return false;
        }
        const double converted = PyFloat_AsDouble(number);
        if (converted == -1.0 && PyErr_Occurred() != nullptr) {
            throw error_already_set();
        }
        value = converted;
        return true;
    }

    static handle cast(double source, return_value_policy, handle)
    {
        return PyFloat_FromDouble(source);
    }

private:
    // Whether source is a member of an enumeration, Python's or pybind11's.
    static bool isEnumerator(handle source)
    {
        return hasattr(reinterpret_cast<PyObject*>(Py_TYPE(source.ptr())), "__members__");
    }

    // Whether source, not a float, is a real number as the rules above take
    // one.
    static bool isOtherReal(handle source)
    {
        PyObject* const number = source.ptr();
        if (PyBool_Check(number)) {
            return false;
        }
        if (PyLong_Check(number)) {
            return PyLong_CheckExact(number) || !isEnumerator(source);
        }
        // NumPy's scalars and plain arrays, by their dtype. Only NumPy's own
        // types are asked for one: another object's dtype and ndim are
        // whatever it says.
        const npy_api& numpy = npy_api::get();
        if (Py_TYPE(number) == numpy.PyArray_Type_) {
            const auto array = reinterpret_borrow<pybind11::array>(source);
            return array.ndim() == 0 && isRealKind(array.dtype().kind());
        }
        if (!isinstance(source, module_::import("numpy").attr("generic"))) {
            return false;
        }
        const auto descriptor = reinterpret_steal<pybind11::dtype>(numpy.PyArray_DescrFromScalar_(number));
        if (!descriptor) {
            throw error_already_set();
        }
        return isRealKind(descriptor.kind());
    }

    static bool isRealKind(char kind)
    {
        return kind == 'i' || kind == 'u' || kind == 'f';
    }
};

/// The library's classes and enumerations as arguments, and as the object
/// of their members, only where a constructor has made the value. An object
/// that only the allocation slot has made (a pickle's NEWOBJ without its
/// state still gives one) holds none: pybind11 would allocate memory for it
/// and hand C++ what that memory happens to hold. Such an object matches no
/// overload.
template <class T>
struct constructed_caster : type_caster_base<T> {
    bool load(handle source, bool convert)
    {
        return this->template load_impl<constructed_caster>(source, convert) && this->value != nullptr;
    }

    void load_value(value_and_holder&& slot)
    {
        if (slot.holder_constructed()) {
            type_caster_generic::load_value(std::move(slot));
        }
    }
};

template <class T>
constexpr bool isLibraryType = std::is_same_v<T, Vector3> || std::is_same_v<T, Point3> || std::is_same_v<T, Point4> ||
                               std::is_same_v<T, Matrix3> || std::is_same_v<T, CoordSys> ||
                               std::is_same_v<T, Vector2> || std::is_same_v<T, Point2> ||
                               std::is_same_v<T, VectorMathCoordType> || std::is_same_v<T, Matrix3::OneVectorInput> ||
                               std::is_same_v<T, Matrix3::TwoVectorInput> ||
                               std::is_same_v<T, corvel::Quaternion> || std::is_same_v<T, corvel::EulerSequence>;

template <class T>
struct type_caster<T, std::enable_if_t<isLibraryType<T>>> : constructed_caster<T> {};

}  // namespace pybind11::detail

namespace corvel_python {

namespace py = pybind11;

/// Whether key equals pattern with every '$' in pattern standing for name.
consteval bool keyMatches(std::string_view key, std::string_view pattern, std::string_view name)
{
    std::size_t at = 0;
    for (char c : pattern) {
        if (c == '$') {
            if (key.substr(at, name.size()) != name) {
                return false;
            }
            at += name.size();
        } else {
            if (at >= key.size() || key[at] != c) {
                return false;
            }
            ++at;
        }
    }
    return at == key.size();
}

/// The header comment of the declaration keyed by pattern (see
/// tools/interface/docstrings.py for the keys), '$' standing for name.
/// Evaluated while compiling: a key without a comment is an error there.
consteval const char* doc(std::string_view pattern, std::string_view name = "")
{
    for (const DocEntry& entry : docEntries) {
        if (keyMatches(entry.key, pattern, name)) {
            return entry.text;
        }
    }
    throw "no header comment for this declaration";
}

/// A header comment followed by a paragraph about its Python form.
inline std::string withNote(const char* headerText, const char* note)
{
    return std::string(headerText) + "\n\n" + note;
}

/// A C-contiguous array of doubles, converted on the way in when needed.
using Float64Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

/// Whether the data of array are aligned for its dtype, as a double* needs.
inline bool isAligned(const py::array& array)
{
    return (array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_) != 0;
}

/// obj as an aligned C-contiguous float64 array: obj itself when it is one
/// already, else a converted copy. Any sequence or array of numbers is
/// accepted.
/// @throws py::type_error when the values are not numbers (integers and
/// floats; booleans, complex numbers, strings and objects are not), or
/// are a masked array.
Float64Array asFloat64(py::handle obj, const char* what);

/// The shape of array as Python prints it, "(2, 3)", for error messages.
std::string shapeOf(const py::array& array);

/// asFloat64(values, what), which must be an (N, width) array.
/// @throws py::value_error naming what and the shape it has otherwise.
Float64Array rowsOf(const py::object& values, const char* what, py::ssize_t width);

/// @throws py::type_error when obj is a NumPy masked array, whose mask the
/// module would drop; what names the argument, and remedy says what to pass
/// instead.
void refuseMasked(py::handle obj, const char* what, const char* remedy);

/// The name of the type of obj after its indefinite article, as an error
/// message says what it was given: "an int", "a float".
std::string typeNameWithArticle(py::handle obj);

/// Raises corvel.VectorMathBadIndex carrying the int index.
[[noreturn]] void raiseBadIndex(py::handle index);

void bindExceptions(py::module_& m);
void bindValues(py::module_& m);
void bindBatch(py::module_& m);
void bindFrames(py::module_& m);
void bindRotations(py::module_& m);

/// The component index of a subscript (values.cpp).
VectorMathCoordType indexFrom(py::handle index);
void bindEstimation(py::module_& m);

/// Seals every class and enumeration the module binds, nested ones
/// included, once all are bound (a subclass, as Matrix3.Row, must exist
/// before its base is sealed): no __new__ alone, no Python subclass, no
/// change of class, and enumerations pickled as cls(value) (values.cpp).
void sealTypes(py::module_& m);

}  // namespace corvel_python
