// The value classes with their C++ names, members and operators.
//
// Where C++ writes through pointers, Python returns: asArray gives a new
// array, askRollPitchYaw and askComponents give tuples. An operator C++ does
// not define returns NotImplemented, so Python raises TypeError.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#include <pybind11/operators.h>

#include <corvel/corvel.h>
#include <corvel/io.h>

#include "bindings.h"
#include "corvel_members.h"

namespace corvel_python {

namespace {

// The Python name of each class, the name of the other operand in its
// comparisons (as in its header), and how many doubles make up its state
// (for a system its origin, then its matrix row by row).
struct ClassTraits {
    std::string_view name;
    const char* other;
    std::size_t size;
};

template <class T>
constexpr ClassTraits traits{};
template <>
constexpr ClassTraits traits<Vector3>{"Vector3", "v", 3};
template <>
constexpr ClassTraits traits<Point3>{"Point3", "p", 3};
template <>
constexpr ClassTraits traits<Point4>{"Point4", "q", 4};
template <>
constexpr ClassTraits traits<Vector2>{"Vector2", "v", 2};
template <>
constexpr ClassTraits traits<Point2>{"Point2", "q", 2};
template <>
constexpr ClassTraits traits<Matrix3>{"Matrix3", "other", 9};
template <>
constexpr ClassTraits traits<CoordSys>{"CoordSys", "other", 12};

// The state of a value as doubles, and the value back from them: the
// components or entries in the order of asArray and the array constructor.
template <class T>
void writeState(const T& value, double* state)
{
    value.asArray(state);
}

template <class T>
T readState(const double* state)
{
    return T(state);
}

template <>
void writeState(const CoordSys& system, double* state)
{
    system.getOrigin().asArray(state);
    system.getMatrix().asArray(state + 3);
}

template <>
CoordSys readState(const double* state)
{
    return CoordSys(Point3(state), Matrix3(state + 3));
}

// The state of a value as the bit patterns of its doubles.
template <class T>
py::tuple bitsOf(const T& value)
{
    std::array<double, traits<T>.size> state;
    writeState(value, state.data());
    py::tuple bits(state.size());
    for (std::size_t i = 0; i < state.size(); ++i) {
        std::uint64_t pattern = 0;
        std::memcpy(&pattern, &state[i], sizeof pattern);
        bits[i] = py::int_(pattern);
    }
    return bits;
}

template <class T>
T fromBits(const py::tuple& bits)
{
    std::array<double, traits<T>.size> state;
    if (bits.size() != state.size()) {
        throw py::value_error("the state of a " + std::string(traits<T>.name) + " is " +
                              std::to_string(state.size()) + " bit patterns");
    }
    for (std::size_t i = 0; i < state.size(); ++i) {
        py::detail::make_caster<std::uint64_t> pattern;
        if (!pattern.load(bits[i], false)) {
            throw py::type_error("a bit pattern is an int from 0 to 2**64 - 1, not " +
                                 py::repr(bits[i]).cast<std::string>());
        }
        const auto value = static_cast<std::uint64_t>(pattern);
        std::memcpy(&state[i], &value, sizeof value);
    }
    return readState<T>(state.data());
}

// The value of class cls, one of Classes, from the bit patterns of its state.
template <class... Classes>
py::object restore(const py::handle& cls, const py::tuple& bits)
{
    py::object value;
    const bool known = ((cls.is(py::type::of<Classes>()) && (value = py::cast(fromBits<Classes>(bits)))) || ...);
    if (!known) {
        throw py::type_error("corvel restores its own classes only, not " + py::repr(cls).cast<std::string>());
    }
    return value;
}

// The allocation slot of pybind11's base class of every class, in place of
// its own: that one throws a C++ exception through the interpreter, which
// ends the process, when the type holds no C++ class (pybind11_object()
// itself, as Vector3.__base__() is, or a Python subclass of it alone).
PyObject* newInstance(PyTypeObject* type, PyObject* args, PyObject* kwargs)
{
    try {
        if (py::detail::all_type_info(type).empty()) {
            PyErr_Format(PyExc_TypeError, "%s holds no value of the library: it cannot be instantiated",
                         type->tp_name);
            return nullptr;
        }
        return py::detail::pybind11_object_new(type, args, kwargs);
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    }
    return nullptr;
}

// The allocation of a sealed class: pybind11's, reached through the first
// base whose slot is not this one.
PyObject* newValue(PyTypeObject* type, PyObject* args, PyObject* kwargs)
{
    const PyTypeObject* base = type->tp_base;
    while (base->tp_new == newValue) {
        base = base->tp_base;
    }
    return base->tp_new(type, args, kwargs);
}

// The __class__ of an object of a sealed class, which reads as object's
// does and cannot be assigned: Python lets an object change to any class of
// the same layout, which for pybind11's classes is another C++ class over
// the same memory (a Matrix3 read and written as a larger CoordSys).
PyObject* classOf(PyObject* self, void*)
{
    return py::handle(reinterpret_cast<PyObject*>(Py_TYPE(self))).inc_ref().ptr();
}

int refuseClassChange(PyObject* self, PyObject*, void*)
{
    PyObject* const name = PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(self)), "__qualname__");
    if (name != nullptr) {
        PyErr_Format(PyExc_TypeError, "the class of a %S cannot change: make a value of the other class from it",
                     name);
        Py_DECREF(name);
    }
    return -1;
}

// Makes cls, a value class or an enumeration, final and refuses every way
// of allocating one of its objects without a constructor, which would leave
// the object over memory no constructor has written (an enumerator of no
// value among them):
// - cls.__new__(cls), and that of a base class, raise TypeError;
// - object.__new__(cls) and pybind11's base class's __new__(cls) raise
//   TypeError, since the allocation slot of cls differs from theirs (Python
//   refuses to call the __new__ of a base whose slot a subtype overrides);
// - no Python subclass exists to allocate by another route. The classes are
//   values, as in C++, where none has a virtual member.
// cls(...) allocates through the slot, at the cost of one more call. Nor
// can an object of cls change its class.
void sealClass(py::handle cls)
{
    static PyGetSetDef fixedClass{"__class__", classOf, refuseClassChange, nullptr, nullptr};
    auto* const type = reinterpret_cast<PyTypeObject*>(cls.ptr());
    type->tp_new = newValue;
    type->tp_flags &= ~static_cast<unsigned long>(Py_TPFLAGS_BASETYPE);
    const py::cpp_function refuse([](py::handle requested, const py::args&, const py::kwargs&) -> py::object {
        const std::string name = py::str(requested.attr("__name__"));
        throw py::type_error(name + ".__new__(" + name + ") alone makes no " + name + ": call " + name +
                             "(...) to construct one");
    });
    // Into the type's dictionary directly: setattr would also replace the
    // slot.
    const auto wrapped = py::reinterpret_steal<py::object>(PyStaticMethod_New(refuse.ptr()));
    if (!wrapped || PyDict_SetItemString(type->tp_dict, "__new__", wrapped.ptr()) != 0) {
        throw py::error_already_set();
    }
    const auto classSlot = py::reinterpret_steal<py::object>(PyDescr_NewGetSet(type, &fixedClass));
    if (!classSlot || PyDict_SetItemString(type->tp_dict, "__class__", classSlot.ptr()) != 0) {
        throw py::error_already_set();
    }
    PyType_Modified(type);
}

// Sealed as the value classes are, an enumeration pickles as the call
// cls(value), which every protocol writes the same way. pybind11's own
// state functions leave protocols 0 and 1 to copyreg, which instantiates
// pybind11's base class, and protocol 2 and above to cls.__new__(cls).
void sealEnumeration(py::handle cls)
{
    py::setattr(cls, "__reduce__", py::cpp_function(
                                       [](py::handle enumerator) {
                                           return py::make_tuple(py::type::handle_of(enumerator),
                                                                 py::make_tuple(enumerator.attr("value")));
                                       },
                                       py::is_method(cls), py::name("__reduce__")));
    sealClass(cls);
}

// Makes every object of Kind, an axis kind of Matrix3, one of its
// enumerators: pybind11's __init__ and __setstate__ take any int, and
// Matrix3's constructors build a wrong frame from a kind that names no axis
// (the C interface refuses such a kind as an invalid argument).
template <class Kind>
void admitOnlyNamedKinds(py::handle cls)
{
    for (const char* name : {"__init__", "__setstate__"}) {
        py::setattr(cls, name, py::cpp_function(
                                   [cls](py::detail::value_and_holder& slot, int value) {
                                       for (const auto& member : cls.attr("__members__").cast<py::dict>()) {
                                           if (member.second.attr("value").cast<int>() == value) {
                                               slot.value_ptr() = new Kind(static_cast<Kind>(value));
                                               return;
                                           }
                                       }
                                       throw py::value_error(std::to_string(value) + " names no " +
                                                             py::str(cls.attr("__qualname__")).cast<std::string>());
                                   },
                                   py::detail::is_new_style_constructor(), py::name(name), py::is_method(cls),
                                   py::arg("value")));
    }
}

// Whether obj is one of the library's values. Those are never taken as a
// sequence of numbers: a Point3 is made from a Vector3 with asPoint3(), as
// in C++.
bool isLibraryValue(py::handle obj)
{
    return py::isinstance<Vector3>(obj) || py::isinstance<Point3>(obj) || py::isinstance<Point4>(obj) ||
           py::isinstance<Matrix3>(obj) || py::isinstance<CoordSys>(obj) || py::isinstance<Vector2>(obj) ||
           py::isinstance<Point2>(obj);
}

// Whether obj stands for an integer: an int or NumPy integer, a bool of
// either, an enumerator of the module, or an array of one of them.
bool isIntegral(const py::handle& obj)
{
    if (py::hasattr(py::type::handle_of(obj), "__members__")) {
        return true;
    }
    if (py::isinstance<py::array>(obj)) {
        const char kind = py::reinterpret_borrow<py::array>(obj).dtype().kind();
        return kind == 'b' || kind == 'i' || kind == 'u';
    }
    return py::isinstance(obj, py::module_::import("numbers").attr("Integral")) ||
           py::isinstance(obj, py::module_::import("numpy").attr("bool_"));
}

// A value made from any sequence or array of its numbers; a Matrix3 takes
// nine entries row by row or three rows of three.
template <class T>
T fromNumbers(const py::object& values)
{
    constexpr std::size_t size = traits<T>.size;
    const std::string name(traits<T>.name);
    if (isLibraryValue(values)) {
        throw py::type_error(name + " is not made from " + typeNameWithArticle(values));
    }
    const Float64Array numbers = asFloat64(values, "the components");
    const bool flat = numbers.ndim() == 1 && static_cast<std::size_t>(numbers.shape(0)) == size;
    const bool rows = size == 9 && numbers.ndim() == 2 && numbers.shape(0) == 3 && numbers.shape(1) == 3;
    if (!flat && !rows) {
        const char* const forms = size == 9 ? " numbers or 3 rows of 3" : " numbers";
        throw py::value_error(name + " takes " + std::to_string(size) + forms + ", not an array of shape " +
                              shapeOf(numbers));
    }
    return readState<T>(numbers.data());
}

}  // namespace

// The component index of a subscript: a VectorMathCoordType value or an
// integer. Any integer is passed on, and the operator[] of the class throws
// VectorMathBadIndex for those it does not have; one beyond 32 bits raises
// that here.
VectorMathCoordType indexFrom(py::handle index)
{
    if (py::isinstance<VectorMathCoordType>(index)) {
        py::detail::make_caster<VectorMathCoordType> coordinate;
        if (!coordinate.load(index, false)) {
            throw py::type_error("this VectorMathCoordType was never constructed: it names no component");
        }
        return py::detail::cast_op<VectorMathCoordType>(coordinate);
    }
    // The other enumerations convert to int in Python but not in C++.
    const bool otherEnumerator =
        py::isinstance<Matrix3::OneVectorInput>(index) || py::isinstance<Matrix3::TwoVectorInput>(index);
    if (otherEnumerator || !PyIndex_Check(index.ptr())) {
        throw py::type_error("an index is an int or a VectorMathCoordType value, not " + typeNameWithArticle(index));
    }
    const auto value = py::reinterpret_steal<py::int_>(PyNumber_Index(index.ptr()));
    if (!value) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0 || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        raiseBadIndex(value);
    }
    return static_cast<VectorMathCoordType>(number);
}

namespace {

// What Matrix3.__getitem__ returns: a row that refuses assignment. In
// Python, Matrix3.Row is a subclass of Vector3 that holds a Vector3 (see
// bindRow), so that every member of Vector3, its constructors among them,
// finds the value it expects in a row.
struct MatrixRow : Vector3 {
    explicit MatrixRow(const Vector3& row) : Vector3(row) {}
};

}  // namespace
}  // namespace corvel_python

namespace pybind11::detail {

/// A MatrixRow returned to Python: an object of class Matrix3.Row made as
/// pybind11 makes one of Vector3, holding a Vector3.
template <>
struct type_caster<corvel_python::MatrixRow> {
    static constexpr auto name = const_name("corvel.Matrix3.Row");

    static handle cast(const corvel_python::MatrixRow& row, return_value_policy, handle)
    {
        // Looked up once, as the class lives as long as the module: the
        // lookup through the metaclass would cost a fifth of m[i].
        static const handle rowClass = object(type::of<Matrix3>().attr("Row")).release();
        auto made = reinterpret_steal<object>(make_new_instance(reinterpret_cast<PyTypeObject*>(rowClass.ptr())));
        if (!made) {
            return handle();
        }
        auto* const created = reinterpret_cast<instance*>(made.ptr());
        const value_and_holder slot = created->get_value_and_holder(get_type_info(typeid(Vector3)));
        slot.value_ptr() = new Vector3(row);
        slot.type->init_instance(created, nullptr);
        return made.release();
    }
};

}  // namespace pybind11::detail

namespace corvel_python {
namespace {

// Matrix3.Row: made as Python makes a subclass, with no slot of its own, so
// that its objects have the layout of a Vector3 and pybind11 finds the
// Vector3 in them. A subclass registered with a C++ class of its own would
// hold a value Vector3's constructors cannot find: Vector3.__init__(m[i])
// would end the process.
py::object bindRow(const py::handle& matrix3, const py::handle& vector3, const char* docText)
{
    py::dict members;
    members["__doc__"] = docText;
    members["__slots__"] = py::tuple();
    members["__qualname__"] = "Matrix3.Row";
    members["__module__"] = matrix3.attr("__module__");
    const py::handle metaclass = reinterpret_cast<PyObject*>(Py_TYPE(vector3.ptr()));
    py::object row = metaclass("Row", py::make_tuple(vector3), members);
    py::setattr(matrix3, "Row", row);
    return row;
}

// A new float64 array of the components, or the 3×3 entries of a matrix.
template <class T>
py::array_t<double> arrayOf(const T& value)
{
    py::array_t<double> array(traits<T>.size);
    value.asArray(array.mutable_data());
    return array;
}

template <>
py::array_t<double> arrayOf(const Matrix3& m)
{
    py::array_t<double> array({3, 3});
    m.asArray(array.mutable_data());
    return array;
}

// What every class has: the copy constructor, copying and pickling, the
// printed form of io.h and the comparisons.
template <class T>
void bindCommon(py::class_<T>& cls)
{
    constexpr std::string_view name = traits<T>.name;
    cls.def(py::init<const T&>(), py::arg("other"), doc("$::$(const $&)", name));
    cls.def("__copy__", [](const T& value) { return T(value); });
    cls.def("__deepcopy__", [](const T& value, const py::dict&) { return T(value); }, py::arg("memo"));
    // A pickle holds the bit patterns as ints, which every protocol keeps
    // exactly (protocol 0 writes floats as text, losing NaN payloads), and
    // corvel._restore rebuilds the value from them.
    cls.def("__reduce__", [](const T& value) {
        return py::make_tuple(py::module_::import("corvel").attr("_restore"),
                              py::make_tuple(py::type::of<T>(), bitsOf(value)));
    });
    cls.def("__repr__", [](const T& value) {
        std::ostringstream printed;
        printed << value;
        return printed.str();
    });
    cls.def("isEqual", &T::isEqual, py::arg(traits<T>.other), py::arg("tol") = VectorMathDefaultTolerance,
            doc("$::isEqual(const $&, double) const", name));
    cls.def(py::self == py::self, doc("$::operator==(const $&) const", name));
    cls.def(py::self != py::self, doc("$::operator!=(const $&) const", name));
    // NumPy defers to these classes in mixed arithmetic (np.float64(2) * v
    // is v.__rmul__) instead of turning them into arrays.
    cls.attr("__array_ufunc__") = py::none();
}

// The constructor from a sequence, asArray and NumPy's __array__.
template <class T>
void bindArrays(py::class_<T>& cls, const char* argument)
{
    constexpr std::string_view name = traits<T>.name;
    cls.def(py::init(&fromNumbers<T>), py::arg(argument),
            withNote(doc("$::$(const double* const)", name),
                     traits<T>.size == 9 ? "In Python: any sequence or array of nine numbers or of three rows of three."
                                         : "In Python: any sequence or array of that many numbers.")
                .c_str());
    cls.def("asArray", &arrayOf<T>,
            withNote(doc("$::asArray(double* const) const", name),
                     traits<T>.size == 9 ? "In Python: returns them as a new 3×3 float64 array."
                                         : "In Python: returns them as a new float64 array.")
                .c_str());
    cls.def(
        "__array__",
        [](const T& value, const py::object& dtype, const py::object&) -> py::object {
            py::object array = arrayOf(value);
            return dtype.is_none() ? array : array.attr("astype")(dtype);
        },
        py::arg("dtype") = py::none(), py::arg("copy") = py::none());
}

// Subscripts, len and, through IndexError at the end, iteration.
template <class T>
void bindComponents(py::class_<T>& cls)
{
    constexpr std::string_view name = traits<T>.name;
    bindArrays(cls, "array");
    cls.def("__len__", [](const T&) { return traits<T>.size; });
    cls.def(
        "__getitem__", [](const T& value, const py::object& index) -> double { return value[indexFrom(index)]; },
        py::arg("index"), doc("$::operator[](VectorMathCoordType) const", name));
    cls.def(
        "__setitem__", [](T& value, const py::object& index, double component) { value[indexFrom(index)] = component; },
        py::arg("index"), py::arg("value"), doc("$::operator[](VectorMathCoordType)", name));
}

void bindVector3(py::class_<Vector3>& cls)
{
    cls.def(py::init<>(), doc("Vector3::Vector3()"));
    bindCommon(cls);
    cls.def(py::init<double, double, double>(), py::arg("x"), py::arg("y"), py::arg("z"),
            doc("Vector3::Vector3(double, double, double)"));
    bindComponents(cls);
    cls.def(py::self + py::self, doc("Vector3::operator+(const Vector3&) const"))
        .def(py::self + Point3(), doc("Vector3::operator+(const Point3&) const"))
        .def(py::self - py::self, doc("Vector3::operator-(const Vector3&) const"))
        .def(-py::self, doc("Vector3::operator-() const"))
        .def(py::self * double(), doc("Vector3::operator*(double) const"))
        .def(double() * py::self, doc("operator*(double, const Vector3&)"))
        .def(py::self * Matrix3(), doc("Vector3::operator*(const Matrix3&) const"))
        .def(py::self / double(), doc("Vector3::operator/(double) const"))
        .def(py::self += py::self, doc("Vector3::operator+=(const Vector3&)"))
        .def(py::self -= py::self, doc("Vector3::operator-=(const Vector3&)"))
        .def(py::self *= double(), doc("Vector3::operator*=(double)"))
        .def(py::self *= Matrix3(), doc("Vector3::operator*=(const Matrix3&)"))
        .def(py::self /= double(), doc("Vector3::operator/=(double)"));
    generated::bindMembers(cls);
}

void bindPoint3(py::class_<Point3>& cls)
{
    cls.def(py::init<>(), doc("Point3::Point3()"));
    bindCommon(cls);
    cls.def(py::init<double, double, double>(), py::arg("x"), py::arg("y"), py::arg("z"),
            doc("Point3::Point3(double, double, double)"));
    bindComponents(cls);
    cls.def(py::self + Vector3(), doc("Point3::operator+(const Vector3&) const"))
        .def(py::self - Vector3(), doc("Point3::operator-(const Vector3&) const"))
        .def(py::self - py::self, doc("Point3::operator-(const Point3&) const"))
        .def(py::self * double(), doc("Point3::operator*(double) const"))
        .def(double() * py::self, doc("operator*(double, const Point3&)"))
        .def(py::self * Matrix3(), doc("Point3::operator*(const Matrix3&) const"))
        .def(py::self / double(), doc("Point3::operator/(double) const"))
        .def(py::self += Vector3(), doc("Point3::operator+=(const Vector3&)"))
        .def(py::self -= Vector3(), doc("Point3::operator-=(const Vector3&)"))
        .def(py::self *= double(), doc("Point3::operator*=(double)"))
        .def(py::self *= Matrix3(), doc("Point3::operator*=(const Matrix3&)"))
        .def(py::self /= double(), doc("Point3::operator/=(double)"));
    generated::bindMembers(cls);
}

void bindPoint4(py::class_<Point4>& cls)
{
    cls.def(py::init<>(), doc("Point4::Point4()"));
    bindCommon(cls);
    cls.def(py::init<double, double, double, double>(), py::arg("x"), py::arg("y"), py::arg("z"), py::arg("w"),
            doc("Point4::Point4(double, double, double, double)"))
        .def(py::init<const Point3&, double>(), py::arg("p"), py::arg("w"),
             doc("Point4::Point4(const Point3&, double)"));
    bindComponents(cls);
    generated::bindMembers(cls);
}

void bindMatrix3(py::class_<Matrix3>& cls)
{
    py::enum_<Matrix3::OneVectorInput>(cls, "OneVectorInput", doc("Matrix3::OneVectorInput"))
        .value("OneVectorX", Matrix3::OneVectorX, doc("Matrix3::OneVectorX"))
        .value("OneVectorY", Matrix3::OneVectorY, doc("Matrix3::OneVectorY"))
        .value("OneVectorZ", Matrix3::OneVectorZ, doc("Matrix3::OneVectorZ"))
        .export_values();
    py::enum_<Matrix3::TwoVectorInput>(cls, "TwoVectorInput", doc("Matrix3::TwoVectorInput"))
        .value("TwoVectorXY", Matrix3::TwoVectorXY, doc("Matrix3::TwoVectorXY"))
        .value("TwoVectorYZ", Matrix3::TwoVectorYZ, doc("Matrix3::TwoVectorYZ"))
        .value("TwoVectorZX", Matrix3::TwoVectorZX, doc("Matrix3::TwoVectorZX"))
        .export_values();

    cls.def(py::init<>(), doc("Matrix3::Matrix3()"));
    bindCommon(cls);
    cls.def(py::init<double, double, double>(), py::arg("roll"), py::arg("pitch"), py::arg("yaw"),
            doc("Matrix3::Matrix3(double, double, double)"))
        .def(py::init<Matrix3::OneVectorInput, const Vector3&>(), py::arg("kind"), py::arg("v"),
             doc("Matrix3::Matrix3(OneVectorInput, const Vector3&)"))
        // As in C++, where Matrix3(int, const Vector3&) is private and any
        // other integer type is ambiguous: an integer, Python's or NumPy's,
        // a bool or an enumerator is taken neither for an axis kind nor for
        // an angle in radians. A real number that is not integral is.
        .def(py::init([](const py::object& angle, const Vector3& axis) {
                 py::detail::make_caster<double> radians;
                 if (isIntegral(angle) || !radians.load(angle, true)) {
                     throw py::type_error("Matrix3(angle, axis) takes the angle as a float in radians, not " +
                                          typeNameWithArticle(angle) +
                                          "; the kinds of one axis are Matrix3.OneVectorX, OneVectorY and OneVectorZ");
                 }
                 return Matrix3(static_cast<double>(radians), axis);
             }),
             py::arg("angle"), py::arg("axis"),
             withNote(doc("Matrix3::Matrix3(double, const Vector3&)"),
                      "In Python: an angle that is an int, a bool or an enumerator raises TypeError, as it is "
                      "neither an angle nor an axis kind.")
                 .c_str())
        .def(py::init<Matrix3::TwoVectorInput, const Vector3&, const Vector3&>(), py::arg("kind"), py::arg("first"),
             py::arg("second"), doc("Matrix3::Matrix3(TwoVectorInput, const Vector3&, const Vector3&)"));
    bindArrays(cls, "entries");
    // m[i] is the const Vector3 of C++: m[i][j] = x raises instead of
    // changing a copy that is then dropped. Vector3(m[i]) is a row to change.
    const py::object row = bindRow(cls, py::type::of<Vector3>(),
                                   "A row of a Matrix3, as m[i] gives it: a Vector3 whose components cannot be "
                                   "assigned, since the matrix keeps its rows orthonormal. Vector3(m[i]) is a "
                                   "copy that can be changed.");
    py::setattr(row, "__setitem__",
                py::cpp_function(
                    [](const Vector3&, const py::object&, const py::object&) {
                        throw py::type_error("a row of a Matrix3 cannot be assigned to: the matrix keeps its rows "
                                             "orthonormal; change a copy, Vector3(m[i])");
                    },
                    py::is_method(row), py::name("__setitem__"), py::arg("index"), py::arg("value")));
    cls.def("__len__", [](const Matrix3&) { return 3; });
    cls.def(
        "__getitem__", [](const Matrix3& m, const py::object& index) { return MatrixRow(m[indexFrom(index)]); },
        py::arg("index"), doc("Matrix3::operator[](VectorMathCoordType) const"));
    generated::bindMembers(cls);
    cls.def(py::self * py::self, doc("Matrix3::operator*(const Matrix3&) const"))
        .def(py::self *= py::self, doc("Matrix3::operator*=(const Matrix3&)"));
}

void bindCoordSys(py::class_<CoordSys>& cls)
{
    cls.def(py::init<>(), doc("CoordSys::CoordSys()"));
    bindCommon(cls);
    cls.def(py::init<const Point3&>(), py::arg("origin"), doc("CoordSys::CoordSys(const Point3&)"))
        .def(py::init<const Matrix3&>(), py::arg("orientation"), doc("CoordSys::CoordSys(const Matrix3&)"))
        .def(py::init<const Point3&, const Matrix3&>(), py::arg("origin"), py::arg("orientation"),
             doc("CoordSys::CoordSys(const Point3&, const Matrix3&)"));
    generated::bindMembers(cls);
}

void bindVector2(py::class_<Vector2>& cls)
{
    cls.def(py::init<>(), doc("Vector2::Vector2()"));
    bindCommon(cls);
    cls.def(py::init<double, double>(), py::arg("x"), py::arg("y"), doc("Vector2::Vector2(double, double)"));
    bindComponents(cls);
    cls.def(py::self + py::self, doc("Vector2::operator+(const Vector2&) const"))
        .def(py::self + Point2(), doc("Vector2::operator+(const Point2&) const"))
        .def(py::self - py::self, doc("Vector2::operator-(const Vector2&) const"))
        .def(-py::self, doc("Vector2::operator-() const"))
        .def(py::self * double(), doc("Vector2::operator*(double) const"))
        .def(double() * py::self, doc("operator*(double, const Vector2&)"))
        .def(py::self / double(), doc("Vector2::operator/(double) const"))
        .def(py::self += py::self, doc("Vector2::operator+=(const Vector2&)"))
        .def(py::self -= py::self, doc("Vector2::operator-=(const Vector2&)"))
        .def(py::self *= double(), doc("Vector2::operator*=(double)"))
        .def(py::self /= double(), doc("Vector2::operator/=(double)"));
    generated::bindMembers(cls);
}

void bindPoint2(py::class_<Point2>& cls)
{
    cls.def(py::init<>(), doc("Point2::Point2()"));
    bindCommon(cls);
    cls.def(py::init<double, double>(), py::arg("x"), py::arg("y"), doc("Point2::Point2(double, double)"));
    bindComponents(cls);
    cls.def(py::self + Vector2(), doc("Point2::operator+(const Vector2&) const"))
        .def(py::self - Vector2(), doc("Point2::operator-(const Vector2&) const"))
        .def(py::self - py::self, doc("Point2::operator-(const Point2&) const"))
        .def(py::self * double(), doc("Point2::operator*(double) const"))
        .def(double() * py::self, doc("operator*(double, const Point2&)"))
        .def(py::self / double(), doc("Point2::operator/(double) const"))
        .def(py::self += Vector2(), doc("Point2::operator+=(const Vector2&)"))
        .def(py::self -= Vector2(), doc("Point2::operator-=(const Vector2&)"))
        .def(py::self *= double(), doc("Point2::operator*=(double)"))
        .def(py::self /= double(), doc("Point2::operator/=(double)"));
    generated::bindMembers(cls);
}

}  // namespace

void bindValues(py::module_& m)
{
    py::enum_<VectorMathCoordType>(m, "VectorMathCoordType", py::arithmetic(), doc("VectorMathCoordType"))
        .value("VectorMathCoordX", VectorMathCoordX, doc("VectorMathCoordX"))
        .value("VectorMathCoordY", VectorMathCoordY, doc("VectorMathCoordY"))
        .value("VectorMathCoordZ", VectorMathCoordZ, doc("VectorMathCoordZ"))
        .value("VectorMathCoordW", VectorMathCoordW, doc("VectorMathCoordW"))
        .export_values();
    m.attr("VectorMathDefaultTolerance") = VectorMathDefaultTolerance;

    // Every class is declared before any member, so that the signatures
    // name the Python classes.
    py::class_<Vector3> vector3(m, "Vector3", doc("Vector3"));
    py::class_<Point3> point3(m, "Point3", doc("Point3"));
    py::class_<Point4> point4(m, "Point4", doc("Point4"));
    py::class_<Matrix3> matrix3(m, "Matrix3", doc("Matrix3"));
    py::class_<CoordSys> coordSys(m, "CoordSys", doc("CoordSys"));
    py::class_<Vector2> vector2(m, "Vector2", doc("Vector2"));
    py::class_<Point2> point2(m, "Point2", doc("Point2"));
    bindVector3(vector3);
    bindPoint3(point3);
    bindPoint4(point4);
    bindMatrix3(matrix3);
    bindCoordSys(coordSys);
    bindVector2(vector2);
    bindPoint2(point2);
    admitOnlyNamedKinds<Matrix3::OneVectorInput>(matrix3.attr("OneVectorInput"));
    admitOnlyNamedKinds<Matrix3::TwoVectorInput>(matrix3.attr("TwoVectorInput"));
    // Every class of pybind11, of any module, derives from this one.
    auto* const instanceBase = reinterpret_cast<PyTypeObject*>(py::detail::get_internals().instance_base);
    instanceBase->tp_new = newInstance;
    PyType_Modified(instanceBase);
    m.def("_fromBits", &restore<Vector3, Point3, Point4, Matrix3, CoordSys, Vector2, Point2>, py::arg("cls"),
          py::arg("state"), "Rebuilds a pickled value from its class and the bit patterns of its doubles.");
}

void sealTypes(py::module_& m)
{
    const auto seal = [](py::handle type) {
        if (py::detail::get_type_info(reinterpret_cast<PyTypeObject*>(type.ptr())) == nullptr) {
            return;  // a Python class: an exception, the Version tuple
        }
        if (py::hasattr(type, "__members__")) {
            sealEnumeration(type);
        } else {
            sealClass(type);
        }
    };
    for (const auto& item : m.attr("__dict__").cast<py::dict>()) {
        if (!py::isinstance<py::type>(item.second)) {
            continue;
        }
        seal(item.second);
        // With the types nested in a class, as Matrix3.Row.
        for (const auto& member : item.second.attr("__dict__").cast<py::dict>()) {
            if (py::isinstance<py::type>(member.second)) {
                seal(member.second);
            }
        }
    }
}

}  // namespace corvel_python
