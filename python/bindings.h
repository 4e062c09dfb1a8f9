#pragma once

// Shared by the sources of the Python module: the docstring lookup, the
// reading of numbers from Python objects, and the parts of the module that
// each source binds.

#include <cstddef>
#include <string>
#include <string_view>

#include <corvel/VectorMath.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "corvel_docstrings.h"

namespace pybind11::detail {

/// Every double the module takes: a float, an int, a NumPy integer or
/// floating scalar (or 0-d array of one), or any other object that
/// converts to float and is not a complex number. Refused, so that a value is never taken as something
/// it is not:
/// - complex numbers, Python's and NumPy's, which would lose their
///   imaginary part with only a ComplexWarning;
/// - bools, Python's and NumPy's, and enumerators, which are not
///   quantities (Matrix3(True, axis) is no angle of 1 radian);
/// - arrays of one or more dimensions, which NumPy would take for their
///   single element with only a DeprecationWarning.
/// Declared before any binding, so that every argument, operand and
/// component of type double goes through it.
template <>
struct type_caster<double> {
    PYBIND11_TYPE_CASTER(double, const_name("float"));

    bool load(handle source, bool convert)
    {
        if (PyFloat_Check(source.ptr())) {
            value = PyFloat_AS_DOUBLE(source.ptr());
            return true;
        }
        if (!convert || PyBool_Check(source.ptr())) {
            return false;
        }
        if (!PyLong_Check(source.ptr()) && !isOtherReal(source)) {
            return false;
        }
        const double converted = PyFloat_AsDouble(source.ptr());
        if (converted == -1.0 && PyErr_Occurred() != nullptr) {
            PyErr_Clear();
            return false;
        }
        value = converted;
        return true;
    }

    static handle cast(double source, return_value_policy, handle)
    {
        return PyFloat_FromDouble(source);
    }

private:
    // Whether source, neither a float nor an int, is a real number as the
    // rules above take one.
    static bool isOtherReal(handle source)
    {
        if (!PyNumber_Check(source.ptr()) || PyComplex_Check(source.ptr())) {
            return false;
        }
        const handle type = reinterpret_cast<PyObject*>(Py_TYPE(source.ptr()));
        if (hasattr(type, "__members__")) {
            return false;
        }
        // NumPy's scalars and arrays, by their dtype.
        if (hasattr(source, "dtype") && hasattr(source, "ndim")) {
            const object dtype = source.attr("dtype");
            if (!hasattr(dtype, "kind") || source.attr("ndim").cast<int>() != 0) {
                return false;
            }
            const std::string kind = dtype.attr("kind").cast<std::string>();
            return kind == "i" || kind == "u" || kind == "f";
        }
        const module_ numbers = module_::import("numbers");
        return isinstance(source, numbers.attr("Real")) || !isinstance(source, numbers.attr("Complex"));
    }
};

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
/// docstrings.py for the keys), '$' standing for name. Evaluated while
/// compiling: a key without a comment is an error there.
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

/// @throws py::type_error when obj is a NumPy masked array, whose mask the
/// module would drop; what names the argument, and remedy says what to pass
/// instead.
void refuseMasked(py::handle obj, const char* what, const char* remedy);

/// Raises corvel.VectorMathBadIndex carrying the int index.
[[noreturn]] void raiseBadIndex(py::handle index);

void bindExceptions(py::module_& m);
void bindValues(py::module_& m);
void bindBatch(py::module_& m);
void bindFrames(py::module_& m);
void bindRotations(py::module_& m);

/// The component index of a subscript (values.cpp).
VectorMathCoordType indexFrom(py::handle index);

}  // namespace corvel_python
