"""The exceptions to the default mapping of the C++ interface to C and Python.

Everything not named here is mapped by rule (see README.md): a member or a
free function whose parameters and result are value types, double, bool or
an axis kind gets its C function and its Python binding from generate.py.
This table holds only what differs. Keys are the model's
(`Class::member(types)[ const]`, see model.json); generate.py fails, naming
this file, on a key that names no operation.
"""

# ---------------------------------------------------------------------------
# C

# The C struct of each value type, by C++ type. A new value type is one line
# here and its struct in c_api.h.in.
C_TYPES = {
    "Vector3": "corvel_vector3",
    "Point3": "corvel_point3",
    "Point4": "corvel_point4",
    "Matrix3": "corvel_matrix3",
    "CoordSys": "corvel_coordsys",
    "Vector2": "corvel_vector2",
    "Point2": "corvel_point2",
}

# Enumerations that cross as int, checked against their values before use
# (a C caller may pass any int).
C_ENUMS = {
    "OneVectorInput": "Matrix3::OneVectorInput",
    "TwoVectorInput": "Matrix3::TwoVectorInput",
}

# The C names of the operators, by (operator, operand kind); the operand kind
# is "scalar" for double, "matrix" for const Matrix3&, "value" for any other
# value type and None for no operand.
C_OPERATOR_NAMES = {
    ("operator+", "value"): "add",
    ("operator-", "value"): "sub",
    ("operator-", None): "neg",
    ("operator*", "scalar"): "scale",
    ("operator/", "scalar"): "div",
    ("operator*", "matrix"): "mul_matrix3",
    ("operator*", "value"): "mul",
    ("operator==", "value"): "equal",
}

# C names that the naming rule does not give by itself.
C_NAMES = {
    "Vector3::askAngle(const Vector3&, const Vector3&, double) const": "corvel_vector3_ask_angle_about",
    "Vector3::askAngle(const Vector3&, double) const": "corvel_vector3_ask_angle",
    "CoordSys::map(const Point3&, const CoordSys&) const": "corvel_coordsys_map_point3",
    "CoordSys::map(const Vector3&, const CoordSys&) const": "corvel_coordsys_map_vector3",
    "Point4::Point4(const Point3&, double)": "corvel_point4_from_point3",
    "Matrix3::Matrix3(OneVectorInput, const Vector3&)": "corvel_matrix3_from_one_vector",
    "Matrix3::Matrix3(TwoVectorInput, const Vector3&, const Vector3&)": "corvel_matrix3_from_two_vectors",
}

# C parameter names where the C++ name would clash with the object's own.
C_SELF = "self"

# Members whose C++ form can throw: the C function first calls the guard, a
# function of src/detail/CInterface.h that takes the C++ arguments (the
# object first) and returns the status of the exception the member would
# throw, decided by the member's own test, or CORVEL_OK. Nothing is thrown
# or caught on the way from C.
C_GUARDS = {
    "Vector3::askUnit(double) const": ("unitStatus", ["CORVEL_ZERO_VECTOR"]),
    "Vector2::askUnit(double) const": ("unitStatus", ["CORVEL_ZERO_VECTOR"]),
    "Matrix3::Matrix3(OneVectorInput, const Vector3&)": ("oneVectorFrameStatus",
                                                         ["CORVEL_ZERO_VECTOR", "CORVEL_NON_ORTHOGONAL"]),
    "Matrix3::Matrix3(TwoVectorInput, const Vector3&, const Vector3&)": ("twoVectorFrameStatus",
                                                                         ["CORVEL_ZERO_VECTOR", "CORVEL_NON_ORTHOGONAL"]),
}

# C functions written by hand in src/c_api.cpp, with their declaration and
# comment for c_api.h: results through several pointers, arrays, or a
# result with pointers in it.
C_HANDWRITTEN = {
    "corvel::version()": (
        "corvel_status corvel_version(int* major, int* minor, int* patch, const char** text)",
        "The library's version, the numbers and the text \"major.minor.patch\" (static storage)."),
    "Matrix3::Matrix3(const double* const)": (
        "corvel_status corvel_matrix3_from_array(const double* entries, corvel_matrix3* out)",
        "The matrix that nine entries are read as, row by row (see Matrices above)."),
    "Matrix3::askRollPitchYaw(double*, double*, double*) const": (
        "corvel_status corvel_matrix3_ask_roll_pitch_yaw(const corvel_matrix3* m, double* roll, double* pitch, "
        "double* yaw)",
        "The roll, pitch and yaw of m, in radians."),
    "Vector2::askComponents(const Vector2&, const Vector2&, double*, double*, double) const": (
        "corvel_status corvel_vector2_ask_components(const corvel_vector2* p, const corvel_vector2* a, "
        "const corvel_vector2* b, double tol, double* s, double* t, int* found)",
        "p as s*a + t*b: writes s and t in every case, found 1 when one was found."),
    "corvel::mapPoints(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)": (
        "corvel_status corvel_map_points(const corvel_coordsys* from, const corvel_coordsys* to, const double* in, "
        "double* out, size_t count)",
        "count (x, y, z) points of in, from's coordinates, to those of to in out (in == out maps in place); "
        "CORVEL_INVALID_ARGUMENT for a null array (even for count 0), for an array not aligned for double, and "
        "for ranges mapPoints refuses."),
    "corvel::mapVectors(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)": (
        "corvel_status corvel_map_vectors(const corvel_coordsys* from, const corvel_coordsys* to, "
        "const double* in, double* out, size_t count)",
        "count (x, y, z) vectors, as corvel_map_points without the origins."),
}

# C functions that stand for no C++ operation (written by hand as well).
C_ONLY = {
    "corvel_status_message": (
        "const char* corvel_status_message(corvel_status status)",
        "Static English text for status (\"unknown status\" for a value outside the enumeration)."),
}

# What C does without a function of its own, with the reason, as c_api.h
# lists it. Every key must be an operation of the model.
_VALUES = ["Vector3", "Point3", "Point4", "Matrix3", "CoordSys", "Vector2", "Point2"]
_COMPONENTS = {"Vector3": 3, "Point3": 3, "Point4": 4, "Vector2": 2, "Point2": 2}


def _each(*patterns, classes=_VALUES):
    return [pattern.replace("$", cls) for cls in classes for pattern in patterns]


C_NOT_APPLICABLE = [
    ("the constructors from components or an array, the default constructors (the zero vector, the origin, "
     "(0, 0, 0, 1), the identity {1, 0, 0, 0, 1, 0, 0, 0, 1}, the absolute system), the copies, the assignments "
     "and the destructors",
     _each("$::$()", "$::$(const $&)", "$::operator=(const $&)", "$::~$()")
     + _each("$::$(const double* const)", classes=list(_COMPONENTS))
     + ["Vector3::Vector3(double, double, double)", "Point3::Point3(double, double, double)",
        "Point4::Point4(double, double, double, double)", "Vector2::Vector2(double, double)",
        "Point2::Point2(double, double)", "CoordSys::CoordSys(const Point3&)", "CoordSys::CoordSys(const Matrix3&)",
        "CoordSys::CoordSys(const Point3&, const Matrix3&)"]),
    ("the component access, the fields themselves",
     _each("$::operator[](VectorMathCoordType)", classes=list(_COMPONENTS))
     + _each("$::operator[](VectorMathCoordType) const", classes=list(_COMPONENTS) + ["Matrix3"])
     + _each("$::asArray(double* const) const", classes=list(_COMPONENTS) + ["Matrix3"])
     + ["CoordSys::getOrigin() const", "CoordSys::setOrigin(const Point3&)", "CoordSys::getMatrix() const",
        "CoordSys::setMatrix(const Matrix3&)"]),
    ("the compound assignments, which are the operator with the output given as the first input",
     _each("$::operator+=(const Vector3&)", "$::operator-=(const Vector3&)", "$::operator*=(double)",
           "$::operator/=(double)", "$::operator*=(const Matrix3&)", classes=["Vector3", "Point3"])
     + ["Matrix3::operator*=(const Matrix3&)"]
     + _each("$::operator+=(const Vector2&)", "$::operator-=(const Vector2&)", "$::operator*=(double)",
             "$::operator/=(double)", classes=["Vector2", "Point2"])),
    ("the negations of equal",
     _each("$::operator!=(const $&) const")),
    ("the scaling with the factor on the left, which is the one on the right",
     _each("operator*(double, const $&)", classes=["Vector3", "Point3", "Vector2", "Point2"])),
    ("the exceptions, whose place the statuses take",
     ["VectorMathException::VectorMathException(const VectorMathException&)",
      "VectorMathException::operator=(const VectorMathException&)", "VectorMathException::~VectorMathException()",
      "VectorMathBadIndex::VectorMathBadIndex(VectorMathCoordType)", "VectorMathBadIndex::askIndex() const"]
     + _each("$::$(const $&)", "$::operator=(const $&)", "$::~$()",
             classes=["VectorMathBadIndex", "VectorMathZeroVector", "VectorMathNonOrthogonal"])
     + ["VectorMathZeroVector::VectorMathZeroVector()", "VectorMathNonOrthogonal::VectorMathNonOrthogonal()"]),
]

# ---------------------------------------------------------------------------
# Python

# Bound by hand in python/*.cpp: the Python form differs from the C++ one.
# Constructors and operators are always bound by hand (their order of
# registration decides pybind11's overload resolution); they need no line
# here. The coverage check finds each of these through the doc("key") of its
# binding.
PYTHON_HANDWRITTEN = {
    **{key: "returns a new array" for key in _each("$::asArray(double* const) const",
                                                  classes=list(_COMPONENTS) + ["Matrix3"])},
    **{key: "bound for every class at once (bindCommon)"
       for key in _each("$::isEqual(const $&, double) const")},
    "Matrix3::askRollPitchYaw(double*, double*, double*) const": "returns the tuple (roll, pitch, yaw)",
    "Vector2::askComponents(const Vector2&, const Vector2&, double*, double*, double) const":
        "returns the tuple (found, s, t)",
    "corvel::version()": "returns a named tuple",
    "corvel::mapPoints(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)":
        "takes and returns NumPy arrays",
    "corvel::mapVectors(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)":
        "takes and returns NumPy arrays",
    "VectorMathBadIndex::askIndex() const": "a method of the Python exception (module.cpp)",
}

# What Python does without a binding, with the reason. Destructors and
# assignments never have one.
PYTHON_NOT_APPLICABLE = [
    ("the exceptions are raised by the module, never constructed from Python",
     ["VectorMathException::VectorMathException(const VectorMathException&)",
      "VectorMathBadIndex::VectorMathBadIndex(VectorMathCoordType)",
      "VectorMathZeroVector::VectorMathZeroVector()", "VectorMathNonOrthogonal::VectorMathNonOrthogonal()"]
     + _each("$::$(const $&)", classes=["VectorMathBadIndex", "VectorMathZeroVector", "VectorMathNonOrthogonal"])),
]

# Python names that differ from the C++ ones (none yet): key -> name.
PYTHON_NAMES = {}
