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
CORVEL_DEFAULT_TOLERANCE, several outputs an object of them. The functions
whose JavaScript is written by hand (npm/index.js) are listed in
HANDWRITTEN; any other shape stops the generator with its name.

The declarations come from read_interface(): the functions from the
interface's model (tools/interface/model.json), the types from the C header
written from it.
"""

import json
import re
import sys
from pathlib import Path

# Written by hand in npm/index.js: arrays in and out, the version's text,
# the status text the errors carry.
HANDWRITTEN = {"corvel_map_points", "corvel_map_vectors", "corvel_matrix3_from_array", "corvel_version",
               "corvel_status_message"}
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
    """The inputs and outputs of one C function: [(name, c_type, optional)]
    and [(name, c_type, boolean)]; SystemExit for a shape not handled here."""
    if function["returns"] != "corvel_status":
        raise SystemExit(f"{function['name']}: returns {function['returns']}; add it to HANDWRITTEN")
    inputs, outputs = [], []
    for c_type, name in function["params"]:
        pointee = re.fullmatch(r"(const )?(\w+) ?\*", c_type)
        if pointee and not pointee.group(1):
            outputs.append((name, pointee.group(2), pointee.group(2) == "int"))
        elif pointee and pointee.group(2) in shapes.structs:
            inputs.append((name, pointee.group(2), False))
        elif pointee:
            raise SystemExit(f"{function['name']}: parameter {name} points to an array; add it to HANDWRITTEN")
        else:
            inputs.append((name, c_type, False))
    for name, c_type, _ in inputs + outputs:
        try:
            shapes.size(c_type)
        except KeyError:
            raise SystemExit(f"{function['name']}: parameter {name} of type {c_type}; add it to HANDWRITTEN")
    if inputs and inputs[-1][:2] == ("tol", "double"):
        inputs[-1] = ("tol", "double", True)
    return inputs, outputs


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
        if function["name"] in HANDWRITTEN:
            continue
        inputs, outputs = plan(function, shapes)
        offset, body = 0, []
        for name, c_type, _ in inputs:
            if c_type in shapes.structs:
                body += shapes.writer(c_type, name, f"scratch + {offset}")
                offset += shapes.size(c_type)
        output_at = {}
        for name, c_type, _ in outputs:
            offset = (offset + 7) // 8 * 8
            output_at[name] = offset
            offset += shapes.size(c_type)
        scratch = max(scratch, offset)
        arguments, in_offset = [], 0
        for c_type, name in function["params"]:
            if name in output_at:
                arguments.append(f"scratch + {output_at[name]}")
            elif any(n == name and t in shapes.structs for n, t, _ in inputs):
                arguments.append(f"scratch + {in_offset}")
                in_offset += shapes.size(next(t for n, t, _ in inputs if n == name))
            else:
                arguments.append(name)
        body.append(f"const status = module._{function['name']}({', '.join(arguments)});")
        body.append("if (status !== 0) fail(status);")
        values = {name: shapes.reader(c_type, f"scratch + {output_at[name]}", boolean)
                  for name, c_type, boolean in outputs}
        if len(outputs) == 1:
            body.append(f"return {next(iter(values.values()))};")
        else:
            body.append("return {" + ", ".join(f"{n}: {v}" for n, v in values.items()) + "};")
        group, member = group_of(function["name"], shapes)
        signature = ", ".join(f"{n} = {tolerance!r}" if optional else n for n, _, optional in inputs)
        enumerations = function.get("enumerations", {})
        ts_params = ", ".join(f"{n}{'?' if optional else ''}: "
                              f"{enum_type(enumerations[n]) if n in enumerations else shapes.ts_type(t)}"
                              for n, t, optional in inputs)
        if len(outputs) == 1:
            ts_result = shapes.ts_type(outputs[0][1], outputs[0][2])
        else:
            ts_result = "{ " + "; ".join(f"{n}: {shapes.ts_type(t, b)}" for n, t, b in outputs) + " }"
        groups.setdefault(group, []).append((member, signature, body, ts_params, ts_result, function))

    js.append(f"const SCRATCH_BYTES = {max(scratch, 8)};")
    js.append(f"const SIZES = {json.dumps({struct_key(t): shapes.size(t) for t in shapes.structs})};")
    js.append("")
    js.append("function bind(module, scratch, fail) {")
    js.append("    const api = {};")
    for group, members in groups.items():
        target = "api" if group is None else f"api.{group}"
        if group is not None:
            js.append(f"    {target} = {{}};")
        for member, signature, body, _, _, _ in members:
            js.append(f"    {target}.{member} = ({signature}) => {{")
            # The heap views are taken again on each call: the memory may grow.
            js.append("        const f64 = module.HEAPF64, i32 = module.HEAP32;")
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
