"""The default mapping of tools/interface/generate.py on the forms of
operation that the library's headers do not hold yet: each operation of
CASES, given as the model gives it, must come out as the C declaration, the
C test case and the Python binding of the table, and each of REFUSED must be
refused with the error that names what to edit. Needs no libclang.

    interface_mapping.py
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "interface"))
sys.dont_write_bytecode = True

import generate  # noqa: E402


def operation(key, kind, scope, name, returns, params=()):
    """An operation as the model gives it; a parameter is (name, type) or
    (name, type, default)."""
    return {"key": key, "kind": kind, "scope": scope, "name": name, "returns": returns, "const": False,
            "noexcept": False, "header": "include/corvel/Vector3.h", "doc": [f"{name}, for the test."],
            "params": [{"name": p[0], "type": p[1], "default": p[2] if len(p) > 2 else None} for p in params]}


# The classes and enumerations of namespaces that the cases name, as the
# model's entities give them.
generate.QUALIFIED.update({"Axis": "corvel::Axis"})


# operation, then the lines its C declaration, C case and Python binding hold
# (None: it has no C form).
CASES = [
    # A static member: named after its class, no self; static in Python.
    (operation("Vector3::unitX()", "static", "Vector3", "unitX", "Vector3"),
     "corvel_status corvel_vector3_unit_x(corvel_vector3* out)",
     "expectSame(corvel_vector3_unit_x(&out), out, Vector3::unitX(), \"corvel_vector3_unit_x\");",
     'cls.def_static("unitX", &Vector3::unitX, doc("Vector3::unitX()"));'),
    (operation("Vector3::along(double)", "static", "Vector3", "along", "Vector3", [("s", "double")]),
     "corvel_status corvel_vector3_along(double s, corvel_vector3* out)",
     "expectSame(corvel_vector3_along(s, &out), out, Vector3::along(s), \"corvel_vector3_along\");",
     'cls.def_static("along", &Vector3::along, py::arg("s"), doc("Vector3::along(double)"));'),
    # A free function without parameters.
    (operation("corvel::worldFrame()", "function", "corvel", "worldFrame", "CoordSys"),
     "corvel_status corvel_world_frame(corvel_coordsys* out)",
     "expectSame(corvel_world_frame(&out), out, corvel::worldFrame(), \"corvel_world_frame\");",
     'm.def("worldFrame", &corvel::worldFrame, doc("corvel::worldFrame()"));'),
    # A default spelt inside namespace corvel, qualified for the binding.
    (operation("corvel::turned(const Vector3&, Axis)", "function", "corvel", "turned", "Vector3",
               [("v", "const Vector3&"), ("axis", "Axis", "Axis::X")]),
     None, None,
     'm.def("turned", &corvel::turned, py::arg("v"), py::arg("axis") = corvel::Axis::X, '
     'doc("corvel::turned(const Vector3&, Axis)"));'),
    # A member without parameters, as the headers have them.
    (operation("Vector3::askLength() const", "method", "Vector3", "askLength", "double"),
     "corvel_status corvel_vector3_ask_length(const corvel_vector3* self, double* out)",
     "expectSame(corvel_vector3_ask_length(&selfC, &out), out, selfValue.askLength(), "
     "\"corvel_vector3_ask_length\");",
     'cls.def("askLength", &Vector3::askLength, doc("Vector3::askLength() const"));'),
]


# operation, then a part of the error the generator must give for it.
REFUSED = [
    # A member that throws needs the guard that returns its status in C.
    (dict(operation("Vector3::askNormal(double) const", "method", "Vector3", "askNormal", "Vector3",
                    [("tol", "double")]), doc=["The normal.", "@throws VectorMathZeroVector when it is short."]),
     "add one to C_GUARDS in tools/interface/exceptions.py"),
]


def main():
    failures = []
    for op, wanted in REFUSED:
        model = {"headers": [op["header"]], "operations": [op], "entities": []}
        errors = generate.annotate(model)
        if not any(wanted in e and e.startswith(op["key"]) for e in errors):
            failures.append(f"{op['key']}: no error with {wanted!r} among {errors}")
    # Hand-written C functions may live in any src/c_api*.cpp: each is found
    # there, and one that does not run under noUnwind is named.
    model = {"operations": [], "c_only": [{"name": "corvel_a"}, {"name": "corvel_b"}]}
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "src").mkdir()
        (Path(root) / "src" / "c_api.cpp").write_text(
            "CORVEL_EXPORT int corvel_a(int x)\n{\n    return noUnwind([&] { return x; });\n}\n")
        (Path(root) / "src" / "c_api_more.cpp").write_text("CORVEL_EXPORT int corvel_b(int x)\n{\n    return x;\n}\n")
        errors = generate.c_guard_coverage(model, generate.c_sources(Path(root), ""))
    if len(errors) != 1 or not errors[0].startswith("src/c_api_more.cpp: corvel_b does not run its body under noUnwind"):
        failures.append(f"c_api*.cpp: {errors}")
    # A later overload appends its operand's type without its namespace.
    model = {"headers": ["include/corvel/Point3.h"], "entities": [], "operations": [
        operation("Point3::shift(const Point3&) const", "method", "Point3", "shift", "Point3", [("p", "const Point3&")]),
        operation("Point3::shift(const corvel::Vector3&) const", "method", "Point3", "shift", "Point3",
                  [("v", "const corvel::Vector3&")])]}
    errors = [e for e in generate.annotate(model) if "names no operation" not in e]
    names = [op["c"].get("name") for op in model["operations"]]
    if errors or names != ["corvel_point3_shift", "corvel_point3_shift_vector3"]:
        failures.append(f"overloads: {names}, {errors}")
    for op, declaration, case, binding in CASES:
        model = {"headers": [op["header"]], "operations": [op], "entities": []}
        errors = [e for e in generate.annotate(model) if "names no operation" not in e]
        if declaration is None:
            # No C form: only the error that says so.
            errors = [e for e in errors if "no default C form" not in e]
        if errors:
            failures.append(f"{op['key']}: {errors}")
            continue
        cases = generate.c_cases(model)
        python = generate.python_members(model)
        if op["c"].get("declaration") != declaration:
            failures.append(f"{op['key']}: C declaration {op['c'].get('declaration')!r}, not {declaration!r}")
        if case is not None and (case not in cases or f"forEachCombination({op['c']['name']}Case" not in cases
                                 or ", )" in cases):
            failures.append(f"{op['key']}: no C case {case!r} in:\n{cases}")
        if binding not in python:
            failures.append(f"{op['key']}: no Python binding {binding!r} in:\n{python}")
    for failure in failures:
        print(f"FAILED: {failure}")
    print(f"{len(failures)} failures" if failures else
          f"{len(CASES)} operations mapped, {len(REFUSED)} refused, the C sources found, as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
