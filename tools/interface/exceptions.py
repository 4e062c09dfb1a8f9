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
    "Quaternion": "corvel_quaternion",
}

# Enumerations that cross as int, checked against their values before use
# (a C caller may pass any int): the C++ type and its C enumeration.
C_ENUMS = {
    "OneVectorInput": ("Matrix3::OneVectorInput", "corvel_one_vector_input"),
    "TwoVectorInput": ("Matrix3::TwoVectorInput", "corvel_two_vector_input"),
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
    "CoordSys::map(const Point3&, const CoordSys&) const": "corvel_coordsys_map_point3",
    "CoordSys::map(const Vector3&, const CoordSys&) const": "corvel_coordsys_map_vector3",
    "Point4::Point4(const Point3&, double)": "corvel_point4_from_point3",
    "Matrix3::Matrix3(OneVectorInput, const Vector3&)": "corvel_matrix3_from_one_vector",
    "Matrix3::Matrix3(TwoVectorInput, const Vector3&, const Vector3&)": "corvel_matrix3_from_two_vectors",
    "corvel::Quaternion::Quaternion(double, double, double, double, double)": "corvel_quaternion_from_components",
    "corvel::Quaternion::askAngle(const Quaternion&) const": "corvel_quaternion_ask_angle_between",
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
    "corvel::Quaternion::Quaternion(double, double, double, double, double)": ("componentsStatus",
                                                                              ["CORVEL_ZERO_VECTOR"]),
    "corvel::Quaternion::Quaternion(const Matrix3&)": ("rotationStatus", ["CORVEL_NOT_A_ROTATION"]),
    # A corvel_quaternion is read as Quaternion(x, y, z, w) reads it: one
    # too short (or not finite) for a direction is CORVEL_ZERO_VECTOR.
    **{key: ("quaternionsStatus", ["CORVEL_ZERO_VECTOR"]) for key in [
        "corvel::Quaternion::asMatrix3() const", "corvel::Quaternion::askCanonical() const",
        "corvel::Quaternion::askRotationVector() const", "corvel::Quaternion::askAngle() const",
        "corvel::Quaternion::askAngle(const Quaternion&) const", "corvel::Quaternion::inverse() const",
        "corvel::Quaternion::operator*(const Quaternion&) const",
        "corvel::Quaternion::isEqual(const Quaternion&, double) const",
        "corvel::Quaternion::operator==(const Quaternion&) const",
        "corvel::slerp(const Quaternion&, const Quaternion&, double)",
        "corvel::nlerp(const Quaternion&, const Quaternion&, double)"]},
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
    "corvel::alignVectors(const double*, const double*, const double*, std::size_t, double, double*)": (
        "corvel_status corvel_align_vectors(const double* from, const double* to, const double* weights, size_t n, "
        "double tol, corvel_matrix3* out, double* rssd)",
        "The rotation that best turns the n (x, y, z) vectors of from onto those of to (weights and rssd may be "
        "null); CORVEL_DEGENERATE_DATA when the data pin no rotation, CORVEL_INVALID_ARGUMENT for a null or "
        "misaligned array (even for n 0), a bad weight or tolerance, or data that are not finite."),
    "corvel::alignPoints(const double*, const double*, const double*, std::size_t, double, double*)": (
        "corvel_status corvel_align_points(const double* from, const double* to, const double* weights, size_t n, "
        "double tol, corvel_coordsys* out, double* rmsd)",
        "The rigid frame that best carries the n points of from onto those of to, as corvel_align_vectors."),
    "corvel::meanRotation(const Quaternion*, const double*, std::size_t, double)": (
        "corvel_status corvel_mean_rotation(const double* q, const double* weights, size_t n, double tol, "
        "corvel_quaternion* out)",
        "The mean of n rotations given as (x, y, z, w) rows of q, as corvel_random_rotations writes them, each "
        "normalised as a corvel_quaternion is read (CORVEL_ZERO_VECTOR for one without a direction); statuses as "
        "corvel_align_vectors."),
    "corvel::uniformRotation(double, double, double)": (
        "corvel_status corvel_uniform_rotation(double u1, double u2, double u3, corvel_quaternion* out)",
        "Shoemake's rotation of three numbers in [0, 1]; CORVEL_INVALID_ARGUMENT for a number outside."),
    "corvel::randomRotations(std::uint64_t, std::size_t, double*)": (
        "corvel_status corvel_random_rotations(unsigned long long seed, size_t n, double* q)",
        "n random rotations as (x, y, z, w) quaternions in q, the C++ function's bits for the seed modulo 2^64; "
        "CORVEL_INVALID_ARGUMENT for a null (even for n 0) or misaligned q."),
}

C_HANDWRITTEN.update({
    "corvel::eulerMatrix(EulerSequence, double, double, double)": (
        "corvel_status corvel_euler_matrix(int sequence, double a1, double a2, double a3, corvel_matrix3* out)",
        "The rotation by a1, a2, a3 about the axes of sequence (a corvel_euler_sequence); CORVEL_INVALID_ARGUMENT "
        "for a sequence outside the enumeration."),
    "corvel::askEulerAngles(const Matrix3&, EulerSequence, double*, double*, double*)": (
        "corvel_status corvel_ask_euler_angles(const corvel_matrix3* m, int sequence, double* a1, double* a2, "
        "double* a3, int* locked)",
        "The angles of m in sequence; locked 1 at gimbal lock, where the third angle is 0."),
    "corvel::quaternionsToMatrices(const double*, std::size_t, double*, QuaternionOrder)": (
        "corvel_status corvel_quaternions_to_matrices(const double* q, size_t count, double* m, int order)",
        "count quaternions of q (four doubles each, in order, a corvel_quaternion_order) to count matrices of m "
        "(nine doubles each, row by row); CORVEL_ZERO_VECTOR at the first quaternion without a direction, the "
        "matrices before it written; CORVEL_INVALID_ARGUMENT for null (even for count 0), misaligned or overlapping "
        "arrays, before anything is written."),
    "corvel::eulerToMatrices(EulerSequence, const double*, std::size_t, double*)": (
        "corvel_status corvel_euler_to_matrices(int sequence, const double* angles, size_t count, double* m)",
        "count rows of three angles of angles (a1, a2, a3 about the axes of sequence, a corvel_euler_sequence) to "
        "count matrices of m (nine doubles each, row by row), bit for bit as corvel_euler_matrix of each row; "
        "CORVEL_INVALID_ARGUMENT for a sequence outside the enumeration and for null, misaligned or overlapping "
        "arrays (even for count 0), before anything is written."),
    "corvel::matricesToQuaternions(const double*, std::size_t, double*, QuaternionOrder)": (
        "corvel_status corvel_matrices_to_quaternions(const double* m, size_t count, double* q, int order)",
        "count matrices of m (read as corvel_matrix3_from_array reads them) to count quaternions of q; "
        "CORVEL_NOT_A_ROTATION at the first matrix with a negative determinant, the quaternions before it "
        "written; CORVEL_INVALID_ARGUMENT as for corvel_quaternions_to_matrices."),
})

# C functions that stand for no C++ operation (written by hand as well).
C_ONLY = {
    "corvel_status_message": (
        "const char* corvel_status_message(corvel_status status)",
        "Static English text for status (\"unknown status\" for a value outside the enumeration)."),
}

# What C does without a function of its own, with the reason, as c_api.h
# lists it. Every key must be an operation of the model.
_VALUES = ["Vector3", "Point3", "Point4", "Matrix3", "CoordSys", "Vector2", "Point2"]
_COMPONENTS = ["Vector3", "Point3", "Point4", "Vector2", "Point2"]


def _each(*patterns, classes=_VALUES):
    return [pattern.replace("$", cls) for cls in classes for pattern in patterns]


C_NOT_APPLICABLE = [
    ("for corvel_quaternion: the identity {0, 0, 0, 1}, the array forms and the component access, which its named "
     "fields x, y, z, w replace (any function that takes one reads it as the four-double constructor does), the "
     "negation of equal, and the exception NotARotation, whose place CORVEL_NOT_A_ROTATION takes",
     ["corvel::Quaternion::Quaternion()", "corvel::Quaternion::Quaternion(const double*, QuaternionOrder, double)",
      "corvel::Quaternion::operator[](VectorMathCoordType) const",
      "corvel::Quaternion::asArray(double*, QuaternionOrder) const",
      "corvel::Quaternion::operator!=(const Quaternion&) const",
      "corvel::NotARotation::NotARotation()", "corvel::NotARotation::NotARotation(const NotARotation&)",
      "corvel::NotARotation::operator=(const NotARotation&)", "corvel::NotARotation::~NotARotation()"]),
    ("the constructors from components or an array, the default constructors (the zero vector, the origin, "
     "(0, 0, 0, 1), the identity {1, 0, 0, 0, 1, 0, 0, 0, 1}, the absolute system), the copies, the assignments "
     "and the destructors",
     _each("$::$()", "$::$(const $&)", "$::operator=(const $&)", "$::~$()")
     + _each("$::$(const double* const)", classes=_COMPONENTS)
     + ["Vector3::Vector3(double, double, double)", "Point3::Point3(double, double, double)",
        "Point4::Point4(double, double, double, double)", "Vector2::Vector2(double, double)",
        "Point2::Point2(double, double)", "CoordSys::CoordSys(const Point3&)", "CoordSys::CoordSys(const Matrix3&)",
        "CoordSys::CoordSys(const Point3&, const Matrix3&)"]),
    ("the component access, the fields themselves",
     _each("$::operator[](VectorMathCoordType)", classes=_COMPONENTS)
     + _each("$::operator[](VectorMathCoordType) const", classes=_COMPONENTS + ["Matrix3"])
     + _each("$::asArray(double* const) const", classes=_COMPONENTS + ["Matrix3"])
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
     + ["VectorMathZeroVector::VectorMathZeroVector()", "VectorMathNonOrthogonal::VectorMathNonOrthogonal()"]
     + ["corvel::DegenerateData::DegenerateData()", "corvel::DegenerateData::DegenerateData(const DegenerateData&)",
        "corvel::DegenerateData::operator=(const DegenerateData&)", "corvel::DegenerateData::~DegenerateData()"]),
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
                                                  classes=_COMPONENTS + ["Matrix3"])},
    **{key: "bound for every class at once (bindCommon)"
       for key in _each("$::isEqual(const $&, double) const")},
    "corvel::version()": "returns a named tuple",
    "corvel::mapPoints(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)":
        "takes and returns NumPy arrays",
    "corvel::mapVectors(const CoordSys&, const CoordSys&, const double*, double*, std::size_t)":
        "takes and returns NumPy arrays",
    "VectorMathBadIndex::askIndex() const": "a method of the Python exception (module.cpp)",
    "corvel::Quaternion::asArray(double*, QuaternionOrder) const": "asArray(scalarFirst=False), a new array",
    "corvel::Quaternion::Quaternion(const double*, QuaternionOrder, double)":
        "Quaternion.fromArray(a, scalarFirst=False, tol)",
    "corvel::quaternionsToMatrices(const double*, std::size_t, double*, QuaternionOrder)":
        "takes (N, 4) and returns (N, 3, 3) NumPy arrays",
    "corvel::matricesToQuaternions(const double*, std::size_t, double*, QuaternionOrder)":
        "takes (N, 3, 3) and returns (N, 4) NumPy arrays",
    "corvel::alignVectors(const double*, const double*, const double*, std::size_t, double, double*)":
        "takes NumPy arrays, returns the tuple (Matrix3, rssd)",
    "corvel::alignPoints(const double*, const double*, const double*, std::size_t, double, double*)":
        "takes NumPy arrays, returns the tuple (CoordSys, rmsd)",
    "corvel::meanRotation(const Quaternion*, const double*, std::size_t, double)":
        "takes an (N, 4) array of (x, y, z, w)",
    "corvel::randomRotations(std::uint64_t, std::size_t, double*)": "returns an (N, 4) array",
    "corvel::eulerToMatrices(EulerSequence, const double*, std::size_t, double*)":
        "takes (N, 3) and returns (N, 3, 3) NumPy arrays",
}

# Members whose pointers are results: Python returns them as a tuple, in
# this order, the C++ result (named here) first when there is one.
PYTHON_TUPLES = {
    "Matrix3::askRollPitchYaw(double*, double*, double*) const": ("roll", "pitch", "yaw"),
    "Vector2::askComponents(const Vector2&, const Vector2&, double*, double*, double) const": ("found", "s", "t"),
    "corvel::askEulerAngles(const Matrix3&, EulerSequence, double*, double*, double*)": ("locked", "a1", "a2", "a3"),
}

# What Python does without a binding, with the reason. Destructors and
# assignments never have one.
PYTHON_NOT_APPLICABLE = [
    ("the exceptions are raised by the module, never constructed from Python",
     ["VectorMathException::VectorMathException(const VectorMathException&)",
      "VectorMathBadIndex::VectorMathBadIndex(VectorMathCoordType)",
      "VectorMathZeroVector::VectorMathZeroVector()", "VectorMathNonOrthogonal::VectorMathNonOrthogonal()"]
     + _each("$::$(const $&)", classes=["VectorMathBadIndex", "VectorMathZeroVector", "VectorMathNonOrthogonal"])
     + ["corvel::NotARotation::NotARotation()", "corvel::NotARotation::NotARotation(const NotARotation&)"]
     + ["corvel::DegenerateData::DegenerateData()", "corvel::DegenerateData::DegenerateData(const DegenerateData&)"]),
]

# Python names that differ from the C++ ones (none yet): key -> name.
PYTHON_NAMES = {}

# ---------------------------------------------------------------------------
# JavaScript (javascript.py works from the C declarations: keys are C names)

# Written by hand in npm/index.js: the mappings that may write in place, the
# array constructor of Matrix3 (any nine numbers), the version's text and the
# status text the errors carry.
JS_HANDWRITTEN = {"corvel_map_points", "corvel_map_vectors", "corvel_matrix3_from_array", "corvel_version",
                  "corvel_status_message"}

# What a C declaration cannot say about a parameter; the rest follows from
# it (see javascript.py: a const double* is a Float64Array in, a double* one
# out, the size_t the count of their rows):
#   rows      the doubles of one row of each double array, count rows in
#             all; a struct's name reads a double* result as that struct;
#   optional  what a caller may leave out: an array (null is passed) or an
#             enumeration (its first value is passed);
#   enums     the C enumeration of each int parameter;
#   results   the names of the results, where they are several, by pointer.
_ALIGN = {"rows": {"from": 3, "to": 3, "weights": 1}, "optional": ["weights"]}
JS_PARAMETERS = {
    "corvel_euler_matrix": {"enums": {"sequence": "corvel_euler_sequence"}},
    "corvel_ask_euler_angles": {"enums": {"sequence": "corvel_euler_sequence"}},
    "corvel_quaternions_to_matrices": {"rows": {"q": 4, "m": 9}, "optional": ["order"],
                                       "enums": {"order": "corvel_quaternion_order"}},
    "corvel_matrices_to_quaternions": {"rows": {"m": 9, "q": 4}, "optional": ["order"],
                                       "enums": {"order": "corvel_quaternion_order"}},
    "corvel_euler_to_matrices": {"rows": {"angles": 3, "m": 9}, "enums": {"sequence": "corvel_euler_sequence"}},
    "corvel_align_vectors": {**_ALIGN, "results": {"out": "rotation"}},
    "corvel_align_points": {**_ALIGN, "results": {"out": "frame"}},
    "corvel_mean_rotation": {"rows": {"q": 4, "weights": 1}, "optional": ["weights"]},
    "corvel_random_rotations": {"rows": {"q": 4}},
}
