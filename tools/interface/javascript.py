#!/usr/bin/python3
"""The JavaScript layer of the C interface: writes, from the declarations of
include/corvel/c_api.h,

  api.js      the functions, each one call of the C function it wraps: inputs
              written to a scratch area of the module's memory, outputs read
              back as plain objects, a failure status thrown as the Error
              subclass of that status;
  api.d.ts    their TypeScript declarations, with each C function's comment;
  exports.txt the module's exported C functions, one a line (emscripten's
              EXPORTED_FUNCTIONS and the check of the .wasm's exports).

Usage: javascript.py MODEL HEADER OUTPUT_DIR

A C function of the usual shape (pointers to the interface's structs, doubles
and ints in, pointers to structs, doubles and ints out, a corvel_status back)
reaches JavaScript with no edit here: corvel_<type>_<name> becomes
<type>.<camelName>, corvel_<name> becomes <camelName>, an `int* out` a
boolean, a trailing `double tol` an optional argument defaulting to
CORVEL_DEFAULT_TOLERANCE, several outputs an object of them. Arrays of
doubles take the facts their declaration cannot give from JS_PARAMETERS in
tools/interface/exceptions.py (the doubles of a row, what may be left out,
the enumeration of an int): a `const double*` is a Float64Array checked to
hold rows of its width, the size_t their count (an argument when no array
gives it), a `double*` a new Float64Array of as many rows, or a struct; an
`unsigned long long` is a number or a BigInt, modulo 2^64. The functions
whose JavaScript is written by hand (npm/index.js) are JS_HANDWRITTEN
there; any other shape stops the generator with its name.

The declarations come from read_interface(): the functions from the
interface's model (tools/interface/model.json), the types from the C header
written from it.
"""

import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import exceptions as table  # noqa: E402

TABLE = "tools/interface/exceptions.py"
# Exported for the loader and the hand-written functions.
RUNTIME_EXPORTS = ["malloc", "free"]


def read_interface(model_path, header):
    """The C interface as plain data: {"structs": {name: [(field, type, count)]},
    "enums": {name: [(enumerator, value)]}, "constants": {name: value},
    "functions": [{"name", "returns", "params": [(type, name)], "doc",
    "enumerations": {int parameter: the enumeration it takes}}]}.

    The functions, in the order of the interface's model (model.json, which
    generate.py writes from the C++ headers); their types from the C header
    it generates, read with libclang."""
    model = json.loads(Path(model_path).read_text())
    interface = read_types(header)
    declared = [(op["c"]["declaration"], " ".join(op["doc"]),
                 {p["name"]: p["enumeration"] for p in op["c"].get("params") or [] if "enumeration" in p})
                for op in model["operations"] if op.get("c", {}).get("status") in ("generated", "handwritten")]
    declared += [(entry["declaration"], entry["doc"], {}) for entry in model["c_only"]]
    for declaration, doc, enumerations in declared:
        returns, name, params = re.fullmatch(r"(.+?)\s*\b(corvel_\w+)\((.*)\)", declaration.strip()).groups()
        parsed = []
        for param in filter(None, (p.strip() for p in params.split(","))):
            c_type, param_name = re.fullmatch(r"(.+?)\s*(\w+)", param).groups()
            parsed.append((re.sub(r"\s*\*", "*", c_type).strip(), param_name))
        interface["functions"].append({"name": name, "returns": returns, "params": parsed, "doc": doc,
                                       "enumerations": enumerations})
    return interface


def read_types(header):
    """The structs, enumerations and numeric macros of the C header."""
    import clang.cindex as ci

    index = ci.Index.create()
    unit = index.parse(str(header), args=["-x", "c", "-std=c99"],
                       options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES
                       | ci.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD)
    problems = [d.spelling for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
    if problems:
        raise SystemExit(f"{header}: {problems[0]}")
    types = {"structs": {}, "enums": {}, "constants": {}, "functions": []}
    for cursor in unit.cursor.get_children():
        if cursor.location.file is None or Path(cursor.location.file.name).resolve() != Path(header).resolve():
            continue
        if cursor.kind == ci.CursorKind.STRUCT_DECL and cursor.is_definition():
            fields = []
            for field in cursor.get_children():
                if field.kind != ci.CursorKind.FIELD_DECL:
                    continue
                t = field.type
                if t.kind == ci.TypeKind.CONSTANTARRAY:
                    fields.append((field.spelling, t.element_type.spelling, t.element_count))
                else:
                    fields.append((field.spelling, t.spelling, 1))
            types["structs"][cursor.spelling] = fields
        elif cursor.kind == ci.CursorKind.ENUM_DECL and cursor.is_definition():
            # Less an enumerator that only fixes the size of the type.
            types["enums"][cursor.spelling] = [(e.spelling, e.enum_value) for e in cursor.get_children()
                                               if e.enum_value != 0x7FFFFFFF]
        elif cursor.kind == ci.CursorKind.MACRO_DEFINITION:
            tokens = [t.spelling for t in cursor.get_tokens()]
            if len(tokens) == 2 and re.fullmatch(r"[0-9.e+-]+", tokens[1]):
                types["constants"][tokens[0]] = float(tokens[1])
    return types


def camel(snake):
    head, *rest = snake.split("_")
    return head + "".join(word[:1].upper() + word[1:] for word in rest)


# The TypeScript names of the structs whose C++ class is not the capitalized
# C name.
TYPE_NAMES = {"corvel_coordsys": "CoordSys"}


def struct_key(c_type):
    """corvel_vector3 -> vector3."""
    return c_type[len("corvel_"):]


class Shapes:
    """How each C type crosses into JavaScript: its size in the scratch area,
    its TypeScript type, and the code that writes or reads it."""

    def __init__(self, interface):
        self.structs = interface["structs"]
        self.enums = interface["enums"]

    def size(self, c_type):
        if c_type in self.structs:
            return sum(self.size(t) * n for _, t, n in self.structs[c_type])
        if c_type in ("double",):
            return 8
        if c_type in ("int",) or c_type in self.enums:
            return 4
        raise KeyError(c_type)

    def ts_type(self, c_type, boolean=False):
        if c_type in self.structs:
            return TYPE_NAMES.get(c_type) or "".join(w[:1].upper() + w[1:] for w in struct_key(c_type).split("_"))
        if c_type == "int" and boolean:
            return "boolean"
        if c_type in ("double", "int") or c_type in self.enums:
            return "number"
        raise KeyError(c_type)

    def layout(self, c_type):
        """[(path, kind, offset)] of every double or int inside c_type."""
        if c_type in ("double", "int") or c_type in self.enums:
            return [("", "f64" if c_type == "double" else "i32", 0)]
        out, offset = [], 0
        for field, t, count in self.structs[c_type]:
            for k in range(count):
                for path, kind, inner in self.layout(t):
                    out.append((f".{field}" + (f"[{k}]" if count > 1 else "") + path, kind, offset + inner))
                offset += self.size(t)
        return out

    def writer(self, c_type, value, address):
        lines = []
        for path, kind, offset in self.layout(c_type):
            if kind == "f64":
                lines.append(f"f64[({address} + {offset}) >> 3] = {value}{path};")
            else:
                lines.append(f"i32[({address} + {offset}) >> 2] = {value}{path};")
        return lines

    def reader(self, c_type, address, boolean=False):
        """A JavaScript expression building the value at address."""
        if c_type in ("double", "int") or c_type in self.enums:
            if c_type == "double":
                return f"f64[{address} >> 3]"
            return f"i32[{address} >> 2] !== 0" if boolean else f"i32[{address} >> 2]"
        parts, offset = [], 0
        for field, t, count in self.structs[c_type]:
            if count > 1:
                items = ", ".join(self.reader(t, f"{address} + {offset + k * self.size(t)}") for k in range(count))
                parts.append(f"{field}: [{items}]")
            else:
                parts.append(f"{field}: {self.reader(t, f'{address} + {offset}')}")
            offset += self.size(t) * count
        return "{" + ", ".join(parts) + "}"


def plan(function, shapes):
    """The parameters of one C function, in C order, each a dict: name,
    kind ("struct" in, "value" in, "u64" in, "array" in, "count", "out" in
    the scratch area, "array_out"), type (of struct, value and out), rows
    (of arrays), optional, result (the name of an out); SystemExit for a
    shape not handled here."""
    name = function["name"]
    if function["returns"] != "corvel_status":
        raise SystemExit(f"{name}: returns {function['returns']}; add it to JS_HANDWRITTEN ({TABLE})")
    facts = table.JS_PARAMETERS.get(name, {})
    rows, results = facts.get("rows", {}), facts.get("results", {})
    enums = {**function.get("enumerations", {}), **facts.get("enums", {})}
    names = {param_name for _, param_name in function["params"]}
    for given in [*rows, *facts.get("optional", []), *enums, *results]:
        if given not in names:
            raise SystemExit(f"{name}: JS_PARAMETERS ({TABLE}) names {given}, which is no parameter")
    params = []
    for c_type, param_name in function["params"]:
        p = {"name": param_name, "optional": param_name in facts.get("optional", []),
             "enumeration": enums.get(param_name)}
        pointee = re.fullmatch(r"(const )?(\w+) ?\*", c_type)
        width = rows.get(param_name)
        if pointee and pointee.group(2) == "double" and isinstance(width, int):
            p.update(kind="array" if pointee.group(1) else "array_out", rows=width)
        elif pointee and pointee.group(2) == "double" and width is not None and not pointee.group(1):
            p.update(kind="out", type=width)
        elif pointee and not pointee.group(1):
            p.update(kind="out", type=pointee.group(2))
        elif pointee and pointee.group(2) in shapes.structs:
            p.update(kind="struct", type=pointee.group(2))
        elif pointee:
            raise SystemExit(f"{name}: parameter {param_name} points to an array; give its rows in JS_PARAMETERS "
                             f"or add it to JS_HANDWRITTEN ({TABLE})")
        elif c_type == "size_t":
            p.update(kind="count")
        elif c_type == "unsigned long long":
            p.update(kind="u64")
        else:
            p.update(kind="value", type=c_type)
        if "type" in p:
            try:
                shapes.size(p["type"])
            except KeyError:
                raise SystemExit(f"{name}: parameter {param_name} of type {p['type']}; add it to JS_HANDWRITTEN "
                                 f"({TABLE})")
        if p["kind"] == "out":
            p.update(boolean=p["type"] == "int", result=results.get(param_name, param_name))
        elif p["kind"] == "array_out":
            p["result"] = results.get(param_name, param_name)
        params.append(p)
    # The size_t is the arrays' count of rows, from the first array given,
    # or an argument when no array is given.
    arrays = [p for p in params if p["kind"] == "array"]
    for p in params:
        if p["kind"] == "count":
            p["argument"] = not arrays
            p["from"] = next((a for a in arrays if not a["optional"]), None)
    arguments = [p for p in params if p["kind"] in ("struct", "value", "u64", "array")
                 or (p["kind"] == "count" and p["argument"])]
    if arguments and (arguments[-1]["name"], arguments[-1].get("type")) == ("tol", "double"):
        arguments[-1]["optional"] = True
    for before, after in zip(arguments, arguments[1:]):
        if before["optional"] and not after["optional"]:
            raise SystemExit(f"{name}: the optional {before['name']} comes before {after['name']}, which is not")
    return params, arguments


# The checks of the array arguments, in bind(): a failed one throws the
# InvalidArgumentError of its status with what was wrong.
ARRAY_CHECKS = """\
const rowsOf = (array, width, name) => {{
    if (!(array instanceof Float64Array) || array.length % width !== 0) {{
        fail({invalid}, `${{name}} must be a Float64Array of rows of ${{width}} numbers`);
    }}
    return array.length / width;
}};
const lengthOf = (array, length, name) => {{
    if (!(array instanceof Float64Array) || array.length !== length) {{
        fail({invalid}, `${{name}} must be a Float64Array of ${{length}} numbers`);
    }}
}};
const countOf = (count, name) => {{
    if (!Number.isSafeInteger(count) || count < 0 || count > 0xffffffff) {{
        fail({invalid}, `${{name}} must be a whole number of rows`);
    }}
}};
const allocate = (bytes) => {{
    const address = bytes <= 0x7fffffff ? module._malloc(bytes) : 0;
    if (address === 0) {{
        throw new RangeError(`the module cannot allocate ${{bytes}} bytes`);
    }}
    return address;
}};"""


def wrapper(function, params, arguments, shapes, interface):
    """The JavaScript of one C function: (signature, body lines, TypeScript
    parameters, TypeScript result), and the scratch bytes it uses.

    Structs in and results out go through the scratch area; arrays through
    one allocation of the module's memory for the call, freed before it
    returns, so that a result is always a new Float64Array."""
    tolerance = interface["constants"]["CORVEL_DEFAULT_TOLERANCE"]
    offset, at, setup, writes = 0, {}, [], []
    for p in params:
        if p["kind"] == "struct":
            at[p["name"]] = f"scratch + {offset}"
            writes += shapes.writer(p["type"], p["name"], f"scratch + {offset}")
            offset += shapes.size(p["type"])
    for p in params:
        if p["kind"] == "out":
            offset = (offset + 7) // 8 * 8
            at[p["name"]] = f"scratch + {offset}"
            offset += shapes.size(p["type"])
    for p in params:
        if p["kind"] == "count":
            if p["argument"]:
                setup.append(f"countOf({p['name']}, '{p['name']}');")
            else:
                first = p["from"]
                setup.append(f"const {p['name']} = rowsOf({first['name']}, {first['rows']}, '{first['name']}');")
                for a in params:
                    if a["kind"] == "array" and a is not first:
                        length = p["name"] if a["rows"] == 1 else f"{a['rows']} * {p['name']}"
                        check = f"lengthOf({a['name']}, {length}, '{a['name']}');"
                        setup.append(f"if ({a['name']} != null) {check}" if a["optional"] else check)
        elif p["kind"] == "u64":
            setup.append(f"const {p['name']}64 = BigInt.asUintN(64, BigInt({p['name']}));")
    count = next((p["name"] for p in params if p["kind"] == "count"), None)
    arrays = [p for p in params if p["kind"] in ("array", "array_out")]
    # Each array has at least one double, so that none is null or overlaps
    # another, even with no rows.
    sizes = {p["name"]: f"8 * Math.max(1, {count if p['rows'] == 1 else str(p['rows']) + ' * ' + count})"
             for p in arrays}
    body = list(setup)
    if arrays:
        body.append(f"const memory = allocate({' + '.join(sizes.values())});")
        place = "memory"
        for p in arrays:
            body.append(f"const {p['name']}At = {place};")
            at[p["name"]] = f"{p['name']}At"
            place = f"{p['name']}At + {sizes[p['name']]}"
        body.append("try {")
    inner = []
    # The heap views are taken on each call, after the allocation: the memory may grow.
    inner.append("const f64 = module.HEAPF64, i32 = module.HEAP32;")
    inner += writes
    for p in params:
        if p["kind"] == "array":
            copy = f"f64.set({p['name']}, {p['name']}At >> 3);"
            inner.append(f"if ({p['name']} != null) {copy}" if p["optional"] else copy)
    call = []
    for p in params:
        if p["kind"] == "u64":
            call += [f"Number(BigInt.asUintN(32, {p['name']}64))", f"Number({p['name']}64 >> 32n)"]
        elif p["kind"] in ("array", "struct", "out", "array_out"):
            call.append(f"{p['name']} == null ? 0 : {at[p['name']]}" if p["optional"] else at[p["name"]])
        else:
            call.append(p["name"])
    inner.append(f"const status = module._{function['name']}({', '.join(call)});")
    inner.append("if (status !== 0) fail(status);")
    results = {}
    for p in params:
        if p["kind"] == "out":
            results[p["result"]] = (shapes.reader(p["type"], at[p["name"]], p["boolean"]),
                                    shapes.ts_type(p["type"], p["boolean"]))
        elif p["kind"] == "array_out":
            results[p["result"]] = (f"f64.slice({p['name']}At >> 3, ({p['name']}At >> 3) + {p['rows']} * {count})",
                                    "Float64Array")
    if len(results) == 1:
        value, ts_result = next(iter(results.values()))
        inner.append(f"return {value};")
    else:
        inner.append("return {" + ", ".join(f"{n}: {v}" for n, (v, _) in results.items()) + "};")
        ts_result = "{ " + "; ".join(f"{n}: {t}" for n, (_, t) in results.items()) + " }"
    if arrays:
        body += [f"    {line}" for line in inner]
        body += ["} finally {", "    module._free(memory);", "}"]
    else:
        body += inner

    def default(p):
        if p["kind"] in ("array", "struct"):
            return "null"
        if p["enumeration"]:
            return str(interface["enums"][p["enumeration"]][0][1])
        if p["name"] == "tol":
            return repr(tolerance)
        raise SystemExit(f"{function['name']}: no default for the optional {p['name']}")

    def ts_type(p):
        if p["kind"] == "array":
            return "Float64Array | null" if p["optional"] else "Float64Array"
        if p["kind"] == "u64":
            return "number | bigint"
        if p["kind"] == "count":
            return "number"
        if p["enumeration"]:
            return enum_type(p["enumeration"])
        return shapes.ts_type(p["type"])

    signature = ", ".join(f"{p['name']} = {default(p)}" if p["optional"] else p["name"] for p in arguments)
    ts_params = ", ".join(f"{p['name']}{'?' if p['optional'] else ''}: {ts_type(p)}" for p in arguments)
    return (signature, body, ts_params, ts_result), offset


def group_of(name, shapes):
    """("vector3", "add") for corvel_vector3_add, (None, "compose") for
    corvel_compose."""
    rest = name[len("corvel_"):]
    for struct in sorted((struct_key(s) for s in shapes.structs), key=len, reverse=True):
        if rest.startswith(struct + "_"):
            return struct, camel(rest[len(struct) + 1:])
    return None, camel(rest)


def generate(interface):
    shapes = Shapes(interface)
    tolerance = interface["constants"]["CORVEL_DEFAULT_TOLERANCE"]
    statuses = interface["enums"]["corvel_status"]
    invalid = dict(statuses)["CORVEL_INVALID_ARGUMENT"]
    functions = {f["name"] for f in interface["functions"]}
    for name in [*table.JS_PARAMETERS, *table.JS_HANDWRITTEN]:
        if name not in functions:
            raise SystemExit(f"{TABLE} names {name}, which is no C function")
    js = [
        "// Generated by tools/interface/javascript.py from the interface's model: do not edit.",
        "'use strict';",
        "",
        "// The functions of the C interface over a loaded module: bind(module,",
        "// scratch, fail) gives them as api, and as write a writer of each struct",
        "// (address, value) of SIZES bytes; scratch is the address of a scratch",
        "// area of SCRATCH_BYTES, fail(status) throws the error of a status.",
        "",
    ]
    dts = [
        "// Generated by tools/interface/javascript.py from the interface's model: do not edit.",
        "",
    ]
    for struct, fields in shapes.structs.items():
        members = "; ".join(
            f"{field}: {shapes.ts_type(t)}" if count == 1 else f"{field}: number[]" for field, t, count in fields)
        dts.append(f"/** The C struct {struct}. */")
        dts.append(f"export interface {shapes.ts_type(struct)} {{ {members} }}")
    dts.append("")
    for enum, enumerators in interface["enums"].items():
        for enumerator, value in enumerators:
            dts.append(f"export const {enumerator[len('CORVEL_'):]}: {value};")
    dts.append(f"export const DEFAULT_TOLERANCE: {tolerance!r};")
    for enum, enumerators in interface["enums"].items():
        if enum != "corvel_status":
            dts.append(f"/** The values of the C enumeration {enum}. */")
            dts.append(f"export type {enum_type(enum)} = {' | '.join(str(v) for _, v in enumerators)};")
    dts.append("")

    scratch = 0
    groups = {}
    exports = []
    for function in interface["functions"]:
        exports.append(function["name"])
        if function["name"] in table.JS_HANDWRITTEN:
            continue
        params, arguments = plan(function, shapes)
        member_code, used = wrapper(function, params, arguments, shapes, interface)
        scratch = max(scratch, used)
        group, member = group_of(function["name"], shapes)
        signature, body, ts_params, ts_result = member_code
        groups.setdefault(group, []).append((member, signature, body, ts_params, ts_result, function))

    js.append(f"const SCRATCH_BYTES = {max(scratch, 8)};")
    js.append(f"const SIZES = {json.dumps({struct_key(t): shapes.size(t) for t in shapes.structs})};")
    js.append("")
    js.append("function bind(module, scratch, fail) {")
    js.append("    const api = {};")
    js += [f"    {line}" for line in ARRAY_CHECKS.format(invalid=invalid).splitlines()]
    for group, members in groups.items():
        target = "api" if group is None else f"api.{group}"
        if group is not None:
            js.append(f"    {target} = {{}};")
        for member, signature, body, _, _, _ in members:
            js.append(f"    {target}.{member} = ({signature}) => {{")
            for line in body:
                js.append(f"        {line}")
            js.append("    };")
    # Writers of every struct, for the hand-written functions.
    js.append("    const write = {};")
    for struct in shapes.structs:
        js.append(f"    write.{struct_key(struct)} = (address, value) => {{")
        js.append("        const f64 = module.HEAPF64, i32 = module.HEAP32;")
        for line in shapes.writer(struct, "value", "address"):
            js.append(f"        {line}")
        js.append("    };")
    js.append("    return {api, write};")
    js.append("}")
    js.append("")
    constants = {e[len("CORVEL_"):]: v for enum in interface["enums"].values() for e, v in enum}
    constants["DEFAULT_TOLERANCE"] = tolerance
    js.append(f"const CONSTANTS = {json.dumps(constants)};")
    js.append(f"const STATUS_NAMES = {json.dumps({v: e[len('CORVEL_'):] for e, v in statuses})};")
    js.append("")
    js.append("module.exports = {SCRATCH_BYTES, SIZES, bind, CONSTANTS, STATUS_NAMES};")

    dts.append("/** The functions of the C interface, as load() gives them. */")
    dts.append("export interface CorvelFunctions {")
    for group, members in groups.items():
        indent = "    "
        if group is not None:
            dts.append(f"    /** The functions of {shapes.ts_type('corvel_' + group)}. */")
            dts.append(f"    {group}: {{")
            indent = "        "
        for member, _, _, ts_params, ts_result, function in members:
            doc = function["doc"].replace("*/", "* /")
            dts.append(f"{indent}/** {doc} (C: {function['name']}) */")
            dts.append(f"{indent}{member}({ts_params}): {ts_result};")
        if group is not None:
            dts.append("    };")
    dts.append("}")
    dts.append("")
    # The errors: one class per failure status.
    for enumerator, value in statuses:
        if value == 0:
            continue
        dts.append(f"/** Thrown on {enumerator}. */")
        dts.append(f"export class {error_class(enumerator)} extends CorvelError {{}}")
    return "\n".join(js) + "\n", "\n".join(dts) + "\n", exports


def enum_type(enum):
    """corvel_one_vector_input -> OneVectorInput."""
    return "".join(w.capitalize() for w in enum[len("corvel_"):].split("_"))


def error_class(enumerator):
    """CORVEL_ZERO_VECTOR -> ZeroVectorError."""
    return "".join(w.capitalize() for w in enumerator[len("CORVEL_"):].split("_")) + "Error"


def main():
    model, header, out_dir = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    interface = read_interface(model, header)
    js, dts, exports = generate(interface)
    out_dir.mkdir(parents=True, exist_ok=True)
    errors = {error_class(e): v for e, v in interface["enums"]["corvel_status"] if v != 0}
    js = js.replace("module.exports = {", f"const ERROR_CLASSES = {json.dumps(errors)};\n\nmodule.exports = {{ERROR_CLASSES, ")
    (out_dir / "api.js").write_text(js)
    (out_dir / "api.d.ts").write_text(dts)
    (out_dir / "exports.txt").write_text("".join(f"{name}\n" for name in exports + RUNTIME_EXPORTS))


if __name__ == "__main__":
    main()
