#!/usr/bin/env python3
"""Writes the C and Python layers of the library from its C++ headers.

    /usr/bin/python3 tools/interface/generate.py          write every file below
    /usr/bin/python3 tools/interface/generate.py --check  write them to a scratch
        folder and fail, naming each, when a committed file differs; fail too
        when an operation reaches C++ but not C or Python

Reads the model (model.py, libclang) and the exceptions (exceptions.py), and
writes:

    tools/interface/model.json          the model with its C and Python mapping
    include/corvel/c_api.h              from tools/interface/c_api.h.in
    src/c_api_generated.cpp             the C functions of the default mapping
    python/generated/corvel_docstrings.h  the docstrings of the module
    python/generated/corvel_members.h   the Python bindings of the default mapping
    tests/c_api/CApiGeneratedCases.h    the C functions against their members

Run with an interpreter that has libclang's bindings (Debian's /usr/bin/python3
with python3-clang-14). README.md says how the pieces fit.
"""

import argparse
import difflib
import json
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True

import docstrings  # noqa: E402
import exceptions as table  # noqa: E402
import model as extractor  # noqa: E402

TABLE = "tools/interface/exceptions.py"
GENERATOR = "tools/interface/generate.py"

OUTPUTS = {
    "model": "tools/interface/model.json",
    "c_header": "include/corvel/c_api.h",
    "c_source": "src/c_api_generated.cpp",
    "docstrings": "python/generated/corvel_docstrings.h",
    "python": "python/generated/corvel_members.h",
    "c_cases": "tests/c_api/CApiGeneratedCases.h",
}

# Characters of the C++ comments that c_api.h, which stays ASCII, spells so.
ASCII = {"·": "*", "−": "-", "≥": ">=", "≤": "<=", "π": "pi", "√": "sqrt", "×": "x", "–": "-", "—": "-",
         "“": '"', "”": '"', "’": "'", "²": "^2", "θ": "theta", "°": " degrees", "…": "..."}


class Failure(Exception):
    pass


def snake(name):
    return re.sub(r"(?<=[a-z0-9])([A-Z])", r"_\1", name).lower()


def bare(cpp_type):
    """The type without const, references and spaces: "const Vector3&" -> "Vector3"."""
    return re.sub(r"\bconst\b|&", "", cpp_type).strip()


def c_struct(cpp_type):
    """The C struct of a value type (by value or const reference), or None."""
    name = bare(cpp_type)
    if "*" in name:
        return None
    return table.C_TYPES.get(name.split("::")[-1] if name.startswith("corvel::") else name)


# Simple name -> qualified name of every class and enumeration of the model,
# so that generated code outside their namespace names them.
QUALIFIED = {}


def qualify(cpp_type):
    """cpp_type with each class or enumeration name qualified."""
    def qualified(match):
        before = cpp_type[:match.start()]
        if before.endswith("::"):
            return match.group(0)
        return QUALIFIED.get(match.group(0), match.group(0))
    return re.sub(r"\b[A-Za-z_]\w*\b", qualified, cpp_type)


def first_sentence(lines):
    """The first sentence of a comment: up to the first full stop followed by
    a space, within the first paragraph (which a blank line or an @-command
    ends)."""
    paragraph = []
    for line in lines:
        if not line or line.startswith("@"):
            break
        paragraph.append(line)
    text = " ".join(paragraph)
    match = re.match(r"(.+?[.!?])(\s|$)", text)
    sentence = match.group(1) if match else text
    sentence = re.sub(r'@ref\s+\S+\s+"([^"]*)"', r"\1", sentence)
    sentence = re.sub(r"@ref\s+(\S+)", r"\1", sentence)
    return sentence


def ascii_text(text, key):
    for wide, narrow in ASCII.items():
        text = text.replace(wide, narrow)
    if any(ord(c) > 127 for c in text):
        wide = next(c for c in text if ord(c) > 127)
        raise Failure(f"the comment of {key} has {wide!r}, which c_api.h cannot hold: add its spelling to ASCII "
                      f"in {GENERATOR}")
    return text


# ---------------------------------------------------------------------------
# The mapping


def c_mapping(op, names_taken):
    """The C function of op under the default mapping: its name, parameters
    and the C++ expression; raises Failure when op does not fit it."""
    key = op["key"]
    scope = op["scope"]
    member = op["kind"] in ("method", "operator", "constructor")
    # A static member takes no object, but is named after its class.
    klass = scope.split("::")[-1] if member or op["kind"] == "static" else None
    owner_struct = table.C_TYPES.get(klass) if member else None
    if member and owner_struct is None:
        raise Failure(f"{key}: {klass} has no C struct: add it to C_TYPES in {TABLE}, or list the member in "
                      f"C_NOT_APPLICABLE or C_HANDWRITTEN there")
    params = []
    conversions = []
    checks = []
    arguments = []
    if member and op["kind"] != "constructor":
        params.append({"name": table.C_SELF, "type": f"const {owner_struct}*", "role": "self"})
        conversions.append((table.C_SELF, qualify(klass)))
    for p in op["params"]:
        name = p["name"]
        if name in (table.C_SELF, "out") or not name:
            raise Failure(f"{key}: a parameter named {name!r} clashes with the C function's own: rename it in the "
                          f"header, or write the function by hand (C_HANDWRITTEN in {TABLE})")
        struct = c_struct(p["type"])
        if struct:
            params.append({"name": name, "type": f"const {struct}*", "role": "in"})
            conversions.append((name, qualify(bare(p["type"]))))
            arguments.append(f"{name}Value")
        elif bare(p["type"]) == "double":
            params.append({"name": name, "type": "double", "role": "in"})
            arguments.append(name)
        elif bare(p["type"]) in table.C_ENUMS:
            qualified, c_enum = table.C_ENUMS[bare(p["type"])]
            params.append({"name": name, "type": "int", "role": "in", "enumeration": c_enum})
            checks.append(f"!isAxisKind({name})")
            arguments.append(f"static_cast<{qualified}>({name})")
        else:
            raise Failure(f"{key}: no default C form for the parameter type {p['type']!r}: list the member in "
                          f"C_HANDWRITTEN (and write it in src/c_api.cpp) or C_NOT_APPLICABLE in {TABLE}")
    result = klass if op["kind"] == "constructor" else bare(op["returns"] or "void")
    if c_struct(result):
        out_type = f"{c_struct(result)}*"
    elif result == "double":
        out_type = "double*"
    elif result == "bool":
        out_type = "int*"
    else:
        raise Failure(f"{key}: no default C form for the result type {op['returns']!r}: list the member in "
                      f"C_HANDWRITTEN or C_NOT_APPLICABLE in {TABLE}")
    params.append({"name": "out", "type": out_type, "role": "out"})

    # The expression of the C++ call.
    name = op["name"]
    this = f"{table.C_SELF}Value"
    if op["kind"] == "constructor":
        expression = f"{qualify(klass)}({', '.join(arguments)})"
    elif op["kind"] == "operator":
        symbol = name[len("operator"):]
        expression = f"{symbol}{this}" if not arguments else f"{this} {symbol} {arguments[0]}"
    elif op["kind"] == "method":
        expression = f"{this}.{name}({', '.join(arguments)})"
    else:
        qualifier = f"{scope}::" if scope else ""
        expression = f"{qualifier}{name}({', '.join(arguments)})"

    c_name = table.C_NAMES.get(key) or default_c_name(op, klass, names_taken)
    return {"name": c_name, "params": params, "conversions": conversions, "checks": checks,
            "expression": expression, "guard_arguments": [this] * (op["kind"] != "constructor" and member)
            + arguments}


def default_c_name(op, klass, names_taken):
    key = op["key"]
    if klass is None:
        return f"corvel_{snake(op['name'])}"
    prefix = f"corvel_{klass.lower()}_"
    if op["kind"] == "constructor":
        if not op["params"]:
            raise Failure(f"{key}: a C struct is made without a function: list the constructor in "
                          f"C_NOT_APPLICABLE in {TABLE}, or name its function in C_NAMES there")
        if len(op["params"]) == 1 and c_struct(op["params"][0]["type"]):
            return prefix + "from_" + bare(op["params"][0]["type"]).split("::")[-1].lower()
        return prefix + "from_" + "_".join(snake(p["name"]) for p in op["params"])
    if op["kind"] == "operator":
        operand = op["params"][0]["type"] if op["params"] else None
        kind = None
        if operand is not None:
            kind = "scalar" if bare(operand) == "double" else "value"
            if bare(operand) == "Matrix3" and klass != "Matrix3":
                kind = "matrix"
        base = table.C_OPERATOR_NAMES.get((op["name"], kind))
        if base is None:
            raise Failure(f"{key}: no C name for {op['name']} on this operand: add it to C_OPERATOR_NAMES or "
                          f"C_NAMES in {TABLE}")
    else:
        base = snake(op["name"])
    name = prefix + base
    if name in names_taken and op["params"]:
        # A later overload appends its operand's type.
        name = f"{name}_{bare(op['params'][0]['type']).split('::')[-1].lower()}"
    if name in names_taken:
        raise Failure(f"{key}: its C name {name} is taken: give it one in C_NAMES in {TABLE}")
    return name


def annotate(model):
    """Adds to every operation of model its "c" and "python" mapping, and
    returns the errors of the table and of coverage."""
    errors = []
    by_key = {op["key"]: op for op in model["operations"]}
    c_reasons = {}
    for reason, keys in table.C_NOT_APPLICABLE:
        for key in keys:
            c_reasons[key] = reason
    python_reasons = {}
    for reason, keys in table.PYTHON_NOT_APPLICABLE:
        for key in keys:
            python_reasons[key] = reason
    named = set(c_reasons) | set(table.C_HANDWRITTEN) | set(table.C_GUARDS) | set(table.C_NAMES) | \
        set(python_reasons) | set(table.PYTHON_HANDWRITTEN) | set(table.PYTHON_NAMES) | set(table.PYTHON_TUPLES)
    for key in sorted(named - set(by_key)):
        errors.append(f"{TABLE}: {key} names no operation of the headers (see {OUTPUTS['model']})")

    names_taken = {}
    for op in model["operations"]:
        key = op["key"]
        if key in c_reasons:
            op["c"] = {"status": "not-applicable", "reason": c_reasons[key]}
        elif key in table.C_HANDWRITTEN:
            declaration, comment = table.C_HANDWRITTEN[key]
            name = re.search(r"(corvel_\w+)\s*\(", declaration).group(1)
            op["c"] = {"status": "handwritten", "name": name, "declaration": declaration, "doc": comment}
        else:
            try:
                mapping = c_mapping(op, names_taken)
            except Failure as failure:
                errors.append(str(failure))
                op["c"] = {"status": "missing"}
            else:
                guard = table.C_GUARDS.get(key)
                statuses = guard[1] if guard else []
                if guard is None and any("@throws" in line for line in op["doc"]):
                    # Unguarded, the throw would end the C caller's program
                    # in noUnwind instead of returning a status.
                    errors.append(f"{key}: its comment says it throws, and its C function has no guard to "
                                  f"return the status instead: add one to C_GUARDS in {TABLE} (a function of "
                                  f"src/detail/CInterface.h), or list the member in C_HANDWRITTEN there")
                declaration = (f"corvel_status {mapping['name']}("
                               + ", ".join(f"{p['type']} {p['name']}" for p in mapping["params"]) + ")")
                op["c"] = {"status": "generated", "name": mapping["name"], "declaration": declaration,
                           "params": mapping["params"], "statuses": statuses}
                op["_c"] = mapping
        if op["c"].get("name"):
            if not re.fullmatch(r"corvel_[a-z0-9_]+", op["c"]["name"]):
                errors.append(f"{key}: its C name {op['c']['name']} breaks the naming rule (corvel_, then lower "
                              f"case, digits and _): give it one in C_NAMES in {TABLE}")
            if op["c"]["name"] in names_taken:
                errors.append(f"{key} and {names_taken[op['c']['name']]} both map to {op['c']['name']}: give one "
                              f"a name in C_NAMES in {TABLE}")
            names_taken[op["c"]["name"]] = key

        python_name = table.PYTHON_NAMES.get(key, op["name"])
        if op["kind"] in ("destructor", "assignment"):
            op["python"] = {"status": "not-applicable", "reason": "Python has no destructors or assignments"}
        elif key in python_reasons:
            op["python"] = {"status": "not-applicable", "reason": python_reasons[key]}
        elif key in table.PYTHON_TUPLES:
            op["python"] = {"status": "generated", "name": python_name,
                            "tuple": list(table.PYTHON_TUPLES[key])}
        elif key in table.PYTHON_HANDWRITTEN:
            op["python"] = {"status": "handwritten", "name": python_name, "note": table.PYTHON_HANDWRITTEN[key]}
        elif op["kind"] in ("constructor", "operator"):
            op["python"] = {"status": "handwritten", "name": python_name,
                            "note": "constructors and operators are registered by hand"}
        elif any("*" in p["type"] for p in op["params"]) or "*" in (op["returns"] or ""):
            errors.append(f"{key}: a pointer has no default Python form: list it in PYTHON_HANDWRITTEN (and bind "
                          f"it in python/*.cpp) or PYTHON_NOT_APPLICABLE in {TABLE}")
            op["python"] = {"status": "missing"}
        else:
            op["python"] = {"status": "generated", "name": python_name}
    model["c_only"] = [{"name": name, "declaration": d, "doc": doc} for name, (d, doc) in table.C_ONLY.items()]
    return errors


def c_sources(root, generated):
    """The text of every src/c_api*.cpp by file name, the generated one as
    generated now (the committed copy may be stale)."""
    sources = {path.name: path.read_text(encoding="utf-8") for path in sorted((root / "src").glob("c_api*.cpp"))}
    sources[Path(OUTPUTS["c_source"]).name] = generated
    return sources


def c_guard_coverage(model, sources):
    """The errors for C functions whose body does not run under noUnwind,
    the last guard against a C++ exception unwinding into C, and for C
    functions of the model that the sources do not define."""
    errors = []
    defined = set()
    for name, text in sources.items():
        for definition in re.finditer(r"^CORVEL_EXPORT [^;{]*?\b(corvel_\w+)\s*\([^)]*\)\s*\{\s*(\S+)", text,
                                      flags=re.M):
            defined.add(definition.group(1))
            if definition.group(2) != "return" or not text.startswith("noUnwind(", definition.end() + 1):
                errors.append(f"src/{name}: {definition.group(1)} does not run its body under noUnwind "
                              f"(return noUnwind([&] {{ ... }});), so a C++ exception could unwind into C")
    declared = {op["c"]["name"] for op in model["operations"] if op["c"].get("name")}
    declared |= {entry["name"] for entry in model["c_only"]}
    for name in sorted(declared - defined):
        errors.append(f"{name}: declared in c_api.h but defined in no src/c_api*.cpp (as "
                      f"CORVEL_EXPORT ... {name}(...) {{ return noUnwind(...); }})")
    return errors


def python_coverage(model, root):
    """The errors for operations bound by hand whose binding is not found:
    a binding names its key in doc("...") (a '$' standing for a class name)."""
    sources = [p.read_text(encoding="utf-8") for p in sorted((root / "python").glob("*.cpp"))]
    patterns = set()
    for text in sources:
        for call in re.finditer(r'\bdoc\(\s*"([^"]+)"', text):
            patterns.add(call.group(1))
    expressions = [re.compile(re.escape(p).replace(r"\$", r"\w+") + r"\Z") for p in patterns]
    errors = []
    for op in model["operations"]:
        if op["python"]["status"] != "handwritten":
            continue
        if not any(e.match(op["key"]) for e in expressions):
            errors.append(f"{op['key']}: reaches C++ but not Python: bind it in python/*.cpp with "
                          f"doc(\"{op['key']}\"), or list it in PYTHON_NOT_APPLICABLE in {TABLE}")
    return errors


# ---------------------------------------------------------------------------
# The files


def c_comment(text):
    """A one-line /** */ comment of text, as the header has for each function."""
    return f"/** {text} */"


def wrap_list(prefix, items, width=78):
    """' * '-prefixed lines of prefix and the comma-separated items, an item
    never broken."""
    tokens = prefix.split(" ") + [item + "," for item in items[:-1]] + items[-1:]
    lines, line = [], " *"
    for token in tokens:
        if len(line) + 1 + len(token) > width and line.strip(" *"):
            lines.append(line)
            line = " *  "
        line += " " + token
    lines.append(line)
    return lines


def c_header(model):
    template = (HERE / "c_api.h.in").read_text(encoding="utf-8")
    groups = table.C_NOT_APPLICABLE
    lines = []
    for i, (reason, keys) in enumerate(groups):
        last = i == len(groups) - 1
        entries = wrap_list(f"- {reason}:", keys)
        entries[-1] += "." if last else ";"
        lines += entries
    not_applicable = "\n".join(lines)

    sections = []
    scope_titles = {"corvel": "Functions of namespace corvel: frames, bulk mappings, the version"}
    current = None
    for op in model["operations"]:
        c = op["c"]
        if c["status"] not in ("generated", "handwritten"):
            continue
        scope = op["scope"] or ""
        if scope != current:
            current = scope
            sections.append(f"\n/* {scope_titles.get(scope, scope)} */\n")
        if c["status"] == "handwritten":
            text = c["doc"]
        else:
            text = first_sentence(op["doc"]) if op["doc"] else ""
            statuses = op["c"]["statuses"]
            result = [p for p in c["params"] if p["role"] == "out"][0]
            for p in c["params"]:
                if p.get("enumeration"):
                    text += f" {p['name']} is a {p['enumeration']}, as int."
            if result["type"] == "int*" and bare(op["returns"] or "") == "bool":
                text += " 1 for true, 0 for false."
            if table.C_GUARDS.get(op["key"], ("",))[0] == "quaternionsStatus":
                # The C++ member cannot throw: only reading a corvel_quaternion can fail.
                text += f" {' or '.join(statuses)} for a corvel_quaternion without a direction."
            elif statuses:
                text += f" {' or '.join(statuses)} where C++ throws."
        text = ascii_text(f"{text} C++: {op['key']}.", op["key"])
        sections.append(c_comment(text))
        sections.append(f"{c['declaration']};")
    only = []
    for entry in model["c_only"]:
        only.append(c_comment(entry["doc"]))
        only.append(f"{entry['declaration']};")
    text = template.replace("@NOT_APPLICABLE@", not_applicable)
    text = text.replace("@C_ONLY@", "\n".join(only))
    text = text.replace("@FUNCTIONS@", "\n".join(sections).strip("\n"))
    return text


def c_source(model):
    out = [
        "// Generated by tools/interface/generate.py from the C++ headers and",
        "// tools/interface/exceptions.py: edit those, then run the generator.",
        "//",
        "// The C functions of the default mapping: each converts its structs to",
        "// the C++ values, asks the guard of a member that can throw for its",
        "// status, calls the member and writes the result only once it is formed.",
        "// noUnwind makes a throw end the program instead of crossing C frames.",
        "",
        "#include <corvel/c_api.h>",
        "#include <corvel/corvel_export.h>",
        *includes(model),
        "",
        "#include \"detail/CInterface.h\"",
        "",
        "using namespace corvel::detail::c_interface;",
    ]
    current = None
    for op in model["operations"]:
        if op["c"]["status"] != "generated":
            continue
        mapping = op["_c"]
        if op["scope"] != current:
            current = op["scope"]
            out += ["", "// " + "-" * 75, f"// {current or 'Free functions'}"]
        pointers = [p["name"] for p in mapping["params"] if p["type"].endswith("*")]
        body = [f"if (anyNull({', '.join(pointers)}){''.join(' || ' + c for c in mapping['checks'])}) {{",
                "    return CORVEL_INVALID_ARGUMENT;",
                "}"]
        for name, cpp_type in mapping["conversions"]:
            body.append(f"const {cpp_type} {name}Value = toCpp(*{name});")
        guard = table.C_GUARDS.get(op["key"])
        if guard:
            body += [f"if (const corvel_status status = {guard[0]}({', '.join(mapping['guard_arguments'])}); "
                     f"status != CORVEL_OK) {{",
                     "    return status;",
                     "}"]
        body += [f"*out = toC({mapping['expression']});", "return CORVEL_OK;"]
        out += ["", f"CORVEL_EXPORT {op['c']['declaration']}", "{", "    return noUnwind([&] {"]
        out += [f"        {line}" for line in body]
        out += ["    });", "}"]
    out.append("")
    return "\n".join(out)


def includes(model):
    """The #include lines of every header the model reads."""
    names = []
    for header in model["headers"]:
        name = Path(header).name
        names.append(name[:-3] if name.endswith(".in") else name)
    return [f"#include <corvel/{name}>" for name in names]


def tuple_binding(op, arguments):
    """The binding of a member whose pointers are results: a lambda that
    passes locals for them and returns the tuple."""
    names = op["python"]["tuple"]
    outputs = [p for p in op["params"] if p["name"] in names]
    inputs = [p for p in op["params"] if p["name"] not in names]
    if any(p["type"] != "double*" for p in outputs) or len(outputs) + (op["returns"] != "void") != len(names):
        raise Failure(f"{op['key']}: PYTHON_TUPLES in {TABLE} must name each double* result, and the C++ "
                      f"result first when there is one")
    const = "const " if op["const"] else ""
    free = op["kind"] == "function"
    own = [] if free else [f"{const}{qualify(op['scope'])}& self"]
    params = ", ".join(own + [f"{qualify(p['type'])} {p['name']}" for p in inputs])
    callee = f"{op['scope']}::{op['name']}" if free else f"self.{op['name']}"
    call = f"{callee}({', '.join(('&' + p['name']) if p in outputs else p['name'] for p in op['params'])})"
    body = [f"            double {p['name']} = 0.0;" for p in outputs]
    if op["returns"] != "void":
        body.append(f"            const auto {names[0]} = {call};")
    else:
        body.append(f"            {call};")
    # std::make_tuple rather than py::make_tuple: the C++ types of the
    # elements reach the signature, and with it the stubs.
    body.append(f"            return std::make_tuple({', '.join(names)});")
    note = f"In Python: returns the tuple ({', '.join(names)})."
    return ([f'    {"m" if free else "cls"}.def("{op["python"]["name"]}",',
             f"        []({params}) {{"]
            + body
            + ["        },"]
            + [f"        {a}," for a in arguments]
            + [f'        withNote(doc("{op["key"]}"), "{note}").c_str());'])


def python_members(model):
    classes = {}
    functions = []
    for op in model["operations"]:
        if op["python"]["status"] != "generated":
            continue
        if op["kind"] == "function":
            functions.append(op)
        else:
            classes.setdefault(op["scope"], []).append(op)
    overloaded = {}
    for op in model["operations"]:
        overloaded.setdefault((op["scope"], op["name"]), []).append(op)

    def pointer(op):
        qualified = "::".join(filter(None, [op["scope"], op["name"]]))
        if len(overloaded[(op["scope"], op["name"])]) == 1:
            return f"&{qualified}"
        types = ", ".join(qualify(p["type"]) for p in op["params"])
        const = ", py::const_" if op["const"] else ""
        return f"py::overload_cast<{types}>(&{qualified}{const})"

    def arguments(op):
        result = []
        for p in op["params"]:
            if op["python"].get("tuple") and p["name"] in op["python"]["tuple"]:
                continue
            # The bindings live outside namespace corvel, where a default
            # spelt inside it (Axis::X) names nothing.
            default = f" = {qualify(p['default'])}" if p["default"] else ""
            result.append(f'py::arg("{p["name"]}"){default}')
        return result

    out = [
        "// Generated by tools/interface/generate.py from the C++ headers and",
        "// tools/interface/exceptions.py: edit those, then run the generator.",
        "//",
        "// The bindings of the default mapping: every named member and free",
        "// function whose Python form is its C++ form, with its parameter names,",
        "// defaults and header comment.",
        "#pragma once",
        "",
        *includes(model),
        "",
        "#include \"bindings.h\"",
        "",
        "namespace corvel_python::generated {",
    ]
    for scope, ops in classes.items():
        out += ["", f"inline void bindMembers(py::class_<{scope}>& cls)", "{"]
        for op in ops:
            if op["python"].get("tuple"):
                out += tuple_binding(op, arguments(op))
                continue
            parts = [f'"{op["python"]["name"]}"', pointer(op)] + arguments(op) + [f'doc("{op["key"]}")']
            define = "def_static" if op["kind"] == "static" else "def"
            out.append(f"    cls.{define}({', '.join(parts)});")
        out.append("}")
    out += ["", "inline void bindFunctions(py::module_& m)", "{"]
    for op in functions:
        if op["python"].get("tuple"):
            out += tuple_binding(op, arguments(op))
            continue
        parts = [f'"{op["python"]["name"]}"', pointer(op)] + arguments(op) + [f'doc("{op["key"]}")']
        out.append(f"    m.def({', '.join(parts)});")
    out += ["}", "", "}  // namespace corvel_python::generated", ""]
    return "\n".join(out)


SAMPLES = {
    "Vector3": "vectors", "Point3": "points", "Point4": "point4s", "Matrix3": "matrices", "CoordSys": "systems",
    "Vector2": "vectors2", "Point2": "points2", "double": "scalars",
}


def c_cases(model):
    """A case per generated C function that cannot fail: it and its member
    over every combination of the samples of its parameter types."""
    out = [
        "// Generated by tools/interface/generate.py from the C++ headers and",
        "// tools/interface/exceptions.py: edit those, then run the generator.",
        "//",
        "// One case per C function of the default mapping that cannot fail: the",
        "// function and its C++ member over every combination of the samples",
        "// that CApiTest.cpp defines before including this file.",
        "#pragma once",
        "",
        "namespace corvel_generated_cases {",
    ]
    rows = []
    for op in model["operations"]:
        if op["c"]["status"] != "generated" or table.C_GUARDS.get(op["key"]):
            continue
        mapping = op["_c"]
        inputs = [p for p in mapping["params"] if p["role"] != "out"]
        conversions = dict(mapping["conversions"])
        types = [conversions.get(p["name"], p["type"]) for p in inputs]
        if all(t in SAMPLES for t in types):
            rows.append((op, mapping, inputs, types))
    for op, mapping, inputs, types in rows:
        name = op["c"]["name"]
        out_struct = [p for p in mapping["params"] if p["role"] == "out"][0]["type"][:-1]
        params = ", ".join(f"const {t}& {p['name']}Value" if t != "double" else f"double {p['name']}"
                           for t, p in zip(types, inputs))
        c_args = ", ".join([f"&{p['name']}C" if t != "double" else p["name"] for t, p in zip(types, inputs)]
                           + ["&out"])
        out += ["", f"inline void {name}Case({params})", "{"]
        out += [f"    const auto {p['name']}C = c({p['name']}Value);" for t, p in zip(types, inputs) if t != "double"]
        out += [f"    {out_struct} out;",
                f"    expectSame({name}({c_args}), out, {mapping['expression']}, \"{name}\");",
                "}"]
    out += ["", "inline void runEveryCase()", "{"]
    for op, mapping, inputs, types in rows:
        arguments = ", ".join([f"{op['c']['name']}Case"] + [SAMPLES[t] for t in types])
        out.append(f"    forEachCombination({arguments});")
    out += ["}", "", "}  // namespace corvel_generated_cases", ""]
    return "\n".join(out)


def render(root):
    """Every generated file, by path relative to the source root, and the errors."""
    model = extractor.extract(root)
    QUALIFIED.clear()
    for entity in model["entities"]:
        if entity["kind"] in ("class", "enum") and entity["scope"]:
            QUALIFIED.setdefault(entity["name"], entity["key"])
    errors = annotate(model)
    errors += python_coverage(model, root)
    files = {}
    public = json.loads(json.dumps(model, default=str))
    # Without line numbers, so that an edit elsewhere in a header leaves the
    # model as it is.
    for item in public["operations"] + public["entities"]:
        item.pop("_c", None)
        item.pop("line", None)
    files[OUTPUTS["model"]] = json.dumps(public, indent=1, ensure_ascii=False) + "\n"
    try:
        files[OUTPUTS["c_header"]] = c_header(model)
    except Failure as failure:
        errors.append(str(failure))
    files[OUTPUTS["c_source"]] = c_source(model)
    files[OUTPUTS["docstrings"]] = docstrings.table(model)
    try:
        files[OUTPUTS["python"]] = python_members(model)
    except Failure as failure:
        errors.append(str(failure))
    files[OUTPUTS["c_cases"]] = c_cases(model)
    errors += c_guard_coverage(model, c_sources(root, files[OUTPUTS["c_source"]]))
    return files, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--root", default=str(ROOT), help="the source root (default: this tree)")
    arguments = parser.parse_args()
    root = Path(arguments.root)
    files, errors = render(root)
    for error in errors:
        print(error)
    if arguments.check:
        stale = []
        for relative, text in files.items():
            path = root / relative
            current = path.read_text(encoding="utf-8") if path.exists() else ""
            if current != text:
                stale.append(relative)
                diff = difflib.unified_diff(current.splitlines(), text.splitlines(), f"{relative} (committed)",
                                            f"{relative} (generated)", lineterm="", n=1)
                print("\n".join(list(diff)[:40]))
        for relative in stale:
            print(f"{relative} is stale: run /usr/bin/python3 {GENERATOR} and commit the result")
        if errors or stale:
            return 1
        print(f"{len(files)} generated files are up to date; "
              f"{sum(op['c']['status'] != 'not-applicable' for op in json.loads(files[OUTPUTS['model']])['operations'])}"
              " operations reach C, every one reaches Python or is listed as not applicable")
        return 0
    if errors:
        print(f"nothing written: fix the above (the exceptions are in {TABLE})")
        return 1
    for relative, text in files.items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {relative}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
