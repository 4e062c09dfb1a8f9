// The module corvel: its exceptions, the conversion of arrays shared by the
// other sources, and the entry point.

#include <exception>
#include <string>
#include <string_view>

#include <corvel/VectorMath.h>
#include <corvel/rotations.h>
#include <corvel/estimation.h>
#include <corvel/version.h>

#include <pybind11/eval.h>

#include "bindings.h"

namespace corvel_python {

namespace {

// The Python classes of the library's exceptions. Created once when the
// module is imported and never released, like the module itself.
struct ExceptionTypes {
    py::handle base;
    py::handle badIndex;
    py::handle zeroVector;
    py::handle nonOrthogonal;
    py::handle notARotation;
    py::handle degenerateData;
};

ExceptionTypes exceptionTypes;

// Each class also derives from the built-in exception whose idioms fit:
// IndexError ends iteration and marks a bad subscript, ValueError an
// argument of the right type with an unusable value. askIndex() is the
// index as passed, also one outside the enumeration.
const char* const exceptionSource = R"py(
class VectorMathException(Exception):
    __doc__ = base_doc

class VectorMathBadIndex(VectorMathException, IndexError):
    __doc__ = bad_index_doc

    def __init__(self, index):
        super().__init__(index)

    def askIndex(self):
        return self.args[0]
    askIndex.__doc__ = ask_index_doc

    def __str__(self):
        return f"index {self.args[0]} names no component or row here"

class VectorMathZeroVector(VectorMathException, ValueError):
    __doc__ = zero_vector_doc

    def __str__(self):
        return "the vector is too short, or of NaN length, to give a direction"

class VectorMathNonOrthogonal(VectorMathException, ValueError):
    __doc__ = non_orthogonal_doc

    def __str__(self):
        return "the directions are not perpendicular within VectorMathDefaultTolerance"

class NotARotation(VectorMathException, ValueError):
    __doc__ = not_a_rotation_doc

    def __str__(self):
        return "the matrix has a negative determinant: a reflection, which no rotation gives"
class DegenerateData(VectorMathException, ValueError):
    __doc__ = degenerate_data_doc

    def __str__(self):
        return "the data do not determine a rotation"
)py";

}  // namespace

namespace {

// Sets corvel.VectorMathBadIndex carrying the int index as the Python
// error.
void setBadIndex(py::handle index)
{
    PyObject* error = PyObject_CallFunctionObjArgs(exceptionTypes.badIndex.ptr(), index.ptr(), nullptr);
    if (error != nullptr) {
        PyErr_SetObject(exceptionTypes.badIndex.ptr(), error);
        Py_DECREF(error);
    }
}

}  // namespace

void raiseBadIndex(py::handle index)
{
    setBadIndex(index);
    throw py::error_already_set();
}

void bindExceptions(py::module_& m)
{
    py::dict scope;
    scope["__name__"] = "corvel";
    scope["__builtins__"] = py::module_::import("builtins");
    scope["base_doc"] = doc("VectorMathException");
    scope["bad_index_doc"] = doc("VectorMathBadIndex");
    scope["ask_index_doc"] = doc("VectorMathBadIndex::askIndex() const");
    scope["zero_vector_doc"] = doc("VectorMathZeroVector");
    scope["non_orthogonal_doc"] = doc("VectorMathNonOrthogonal");
    scope["not_a_rotation_doc"] = doc("corvel::NotARotation");
    scope["degenerate_data_doc"] = doc("corvel::DegenerateData");
    py::exec(exceptionSource, scope);

    exceptionTypes.base = scope["VectorMathException"].cast<py::object>().release();
    exceptionTypes.badIndex = scope["VectorMathBadIndex"].cast<py::object>().release();
    exceptionTypes.zeroVector = scope["VectorMathZeroVector"].cast<py::object>().release();
    exceptionTypes.nonOrthogonal = scope["VectorMathNonOrthogonal"].cast<py::object>().release();
    exceptionTypes.notARotation = scope["NotARotation"].cast<py::object>().release();
    exceptionTypes.degenerateData = scope["DegenerateData"].cast<py::object>().release();
    m.attr("VectorMathException") = exceptionTypes.base;
    m.attr("VectorMathBadIndex") = exceptionTypes.badIndex;
    m.attr("VectorMathZeroVector") = exceptionTypes.zeroVector;
    m.attr("VectorMathNonOrthogonal") = exceptionTypes.nonOrthogonal;
    m.attr("NotARotation") = exceptionTypes.notARotation;
    m.attr("DegenerateData") = exceptionTypes.degenerateData;

    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const VectorMathBadIndex& error) {
            setBadIndex(py::int_(static_cast<long long>(error.askIndex())));
        } catch (const VectorMathZeroVector&) {
            PyErr_SetNone(exceptionTypes.zeroVector.ptr());
        } catch (const VectorMathNonOrthogonal&) {
            PyErr_SetNone(exceptionTypes.nonOrthogonal.ptr());
        } catch (const corvel::NotARotation&) {
            PyErr_SetNone(exceptionTypes.notARotation.ptr());
        } catch (const corvel::DegenerateData&) {
            PyErr_SetNone(exceptionTypes.degenerateData.ptr());
        } catch (const VectorMathException&) {
            PyErr_SetNone(exceptionTypes.base.ptr());
        }
    });
}

std::string typeNameWithArticle(py::handle obj)
{
    const std::string name = py::str(py::type::handle_of(obj).attr("__name__"));
    // By the sound of the first letter, which is right for the names of
    // Python's, NumPy's and the module's types ("an int", "a uint8", "an
    // ndarray", "a OneVectorInput").
    const bool vowel = !name.empty() && std::string_view("aeioAEIO").find(name.front()) != std::string_view::npos &&
                       name.rfind("One", 0) != 0;
    return (vowel ? "an " : "a ") + name;
}

void refuseMasked(py::handle obj, const char* what, const char* remedy)
{
    const bool plain = Py_TYPE(obj.ptr()) == py::detail::npy_api::get().PyArray_Type_;
    if (!plain && py::module_::import("numpy.ma").attr("isMaskedArray")(obj).cast<bool>()) {
        throw py::type_error(std::string(what) + " must not be a masked array: its mask would be dropped; " + remedy);
    }
}

Float64Array asFloat64(py::handle obj, const char* what)
{
    refuseMasked(obj, what, "pass array.filled(numpy.nan), or the unmasked rows, instead");
    if (py::isinstance<Float64Array>(obj) && isAligned(py::reinterpret_borrow<py::array>(obj))) {
        return py::reinterpret_borrow<Float64Array>(obj);
    }
    const py::module_ numpy = py::module_::import("numpy");
    const py::array values = numpy.attr("asarray")(obj);
    const char kind = values.dtype().kind();
    if (kind != 'i' && kind != 'u' && kind != 'f') {
        throw py::type_error(std::string(what) + " must be numbers, not an array of dtype " +
                             py::str(values.dtype()).cast<std::string>());
    }
    // ascontiguousarray would hand back an unaligned array unchanged.
    const py::object converted = numpy.attr("require")(values, py::dtype::of<double>(), "CA");
    return py::reinterpret_borrow<Float64Array>(converted);
}

std::string shapeOf(const py::array& array)
{
    return py::str(array.attr("shape")).cast<std::string>();
}

Float64Array rowsOf(const py::object& values, const char* what, py::ssize_t width)
{
    const Float64Array array = asFloat64(values, what);
    if (array.ndim() != 2 || array.shape(1) != width) {
        throw py::value_error(std::string(what) + " must be an (N, " + std::to_string(width) +
                              ") array, not one of shape " + shapeOf(array));
    }
    return array;
}

}  // namespace corvel_python

PYBIND11_MODULE(_corvel, m)
{
    using namespace corvel_python;
    m.doc() = "Small geometric value types with exact, predictable results: the classes of the C++ "
              "library corvel, calling its shared library, so that every result has the same bits "
              "as in C++.";
    bindExceptions(m);
    bindValues(m);
    // The rotations first: the bulk conversions take their EulerSequence,
    // which a signature names only once it is bound.
    bindRotations(m);
    bindBatch(m);
    bindFrames(m);
    bindEstimation(m);
    sealTypes(m);
    // The package corvel re-exports everything: pickles, reprs and the
    // stubs name the classes corvel.Vector3, not corvel._corvel.Vector3.
    for (const auto& item : m.attr("__dict__").cast<py::dict>()) {
        if (py::isinstance<py::type>(item.second)) {
            // With the types nested in a class, as Matrix3.OneVectorInput.
            for (const auto& member : item.second.attr("__dict__").cast<py::dict>()) {
                if (py::isinstance<py::type>(member.second)) {
                    py::setattr(member.second, "__module__", py::str("corvel"));
                }
            }
        }
        if (py::isinstance<py::type>(item.second) || py::isinstance<py::function>(item.second)) {
            py::setattr(item.second, "__module__", py::str("corvel"));
        }
    }
    // The version of the shared library the module runs with.
    m.attr("__version__") = corvel::version().text;
}
