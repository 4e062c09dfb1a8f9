"""The model of the public interface, read from the C++ headers by libclang.

One entry per public operation (constructors, members, operators, free
functions the library exports) and one per documented entity (classes,
enumerations and their values, data members, constants), each with the
scope, name, parameters (type, name, default), return type, constness and
the `///` comment. Every other tool of this folder reads this model; none
reads a header itself.

A header is one line in HEADERS. version.h is configured from its template,
which is read with its placeholders set to 0.
"""

import os
import re
import tempfile
from pathlib import Path

# The headers the model reads, in the order their entries appear, relative to
# the source root. A new public header is one more line here.
HEADERS = [
    "include/corvel/VectorMath.h",
    "include/corvel/Vector3.h",
    "include/corvel/Point3.h",
    "include/corvel/Point4.h",
    "include/corvel/Matrix3.h",
    "include/corvel/CoordSys.h",
    "include/corvel/Vector2.h",
    "include/corvel/Point2.h",
    "include/corvel/frames.h",
    "include/corvel/batch.h",
    "include/corvel/rotations.h",
    "include/corvel/estimation.h",
    "cmake/templates/version.h.in",
]

def _cindex():
    try:
        import clang.cindex as cindex
    except ImportError as missing:
        raise SystemExit(
            "tools/interface needs libclang's Python bindings: apt-get install python3-clang-14 "
            "libclang-14-dev, and run it with /usr/bin/python3") from missing
    if not cindex.Config.loaded:
        for candidate in ("/usr/lib/llvm-14/lib/libclang.so", "/usr/lib/x86_64-linux-gnu/libclang-14.so.1"):
            if os.path.exists(candidate):
                cindex.Config.set_library_file(candidate)
                break
    return cindex


def _spelled(tokens):
    """Tokens of a type as the keys write it: "const double* const", "std::size_t"."""
    text = " ".join(tokens)
    text = re.sub(r"\s*::\s*", "::", text)
    text = re.sub(r"\s+([*&])", r"\1", text)
    return text


def _parameter(cursor):
    tokens = [t.spelling for t in cursor.get_tokens()]
    default = None
    if "=" in tokens:
        at = tokens.index("=")
        default = _spelled(tokens[at + 1:])
        tokens = tokens[:at]
    name = cursor.spelling
    if name and tokens and tokens[-1] == name:
        tokens = tokens[:-1]
    return {"name": name, "type": _spelled(tokens), "default": default}


def _comment_lines(raw):
    """The text lines of a /// comment, without the markers; group markers
    (@name, @{, @}) end what comes before them."""
    if not raw:
        return []
    lines = []
    for line in raw.splitlines():
        line = line.strip()
        if line.startswith("///<"):
            body = line[4:].strip()
        elif line.startswith("///"):
            body = line[3:].strip()
        else:
            continue
        if body.startswith(("@name", "@{", "@}")):
            lines = []
            continue
        lines.append(body)
    while lines and not lines[0]:
        lines.pop(0)
    while lines and not lines[-1]:
        lines.pop()
    return lines


class Extractor:
    def __init__(self, root):
        self.root = Path(root)
        self.cindex = _cindex()
        self.operations = []
        self.entities = []
        self.keys = set()

    def headers(self):
        for relative in HEADERS:
            if not (self.root / relative).exists():
                raise SystemExit(f"tools/interface/model.py: {relative} is listed in HEADERS but missing")
        return list(HEADERS)

    def run(self):
        ci = self.cindex
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            (scratch / "corvel").mkdir()
            # The export macro is empty for reading, and version.h is its template.
            (scratch / "corvel" / "corvel_export.h").write_text("#define CORVEL_EXPORT\n")
            files = {}
            includes = []
            for relative in self.headers():
                path = self.root / relative
                if relative.endswith(".in"):
                    target = scratch / "corvel" / Path(relative).name[:-3]
                    target.write_text(re.sub(r"@\w+@", "0", path.read_text(encoding="utf-8")), encoding="utf-8")
                    path = target
                files[str(path.resolve())] = relative
                includes.append(f'#include "{path.resolve()}"')
            unit_file = scratch / "all.cpp"
            unit_file.write_text("\n".join(includes) + "\n")
            index = ci.Index.create()
            unit = index.parse(str(unit_file), args=[
                "-x", "c++", "-std=c++17", f"-I{scratch}", f"-I{self.root / 'include'}", "-fparse-all-comments"])
            errors = [d for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
            if errors:
                raise SystemExit("tools/interface/model.py: libclang cannot read the headers:\n" +
                                 "\n".join(str(e) for e in errors))
            self.files = files
            self._walk(unit.cursor, [], True)
        return {"headers": [f for f in self.headers()], "operations": self.operations, "entities": self.entities}

    def _header(self, cursor):
        location = cursor.location.file
        return self.files.get(str(Path(location.name).resolve())) if location else None

    def _add_entity(self, kind, scope, name, cursor, header):
        key = "::".join(scope + [name])
        lines = _comment_lines(cursor.raw_comment)
        self.entities.append({"key": key, "kind": kind, "scope": "::".join(scope), "name": name,
                              "header": header, "line": cursor.location.line, "doc": lines})

    def _walk(self, parent, scope, public):
        ci = self.cindex
        K = ci.CursorKind
        for cursor in parent.get_children():
            header = self._header(cursor)
            if header is None:
                continue
            if parent.kind in (K.CLASS_DECL, K.STRUCT_DECL):
                visible = cursor.access_specifier == ci.AccessSpecifier.PUBLIC
            else:
                visible = True
            if not (public and visible):
                continue
            kind = cursor.kind
            if kind == K.NAMESPACE:
                # libclang hands every part of a namespace the comment of
                # its first; the entry belongs to the part that has it.
                known = any(e["key"] == "::".join(scope + [cursor.spelling]) for e in self.entities)
                if cursor.raw_comment and not known:
                    self._add_entity("namespace", scope, cursor.spelling, cursor, header)
                self._walk(cursor, scope + [cursor.spelling], True)
            elif kind in (K.CLASS_DECL, K.STRUCT_DECL) and cursor.is_definition():
                self._add_entity("class", scope, cursor.spelling, cursor, header)
                self._walk(cursor, scope + [cursor.spelling], True)
            elif kind == K.ENUM_DECL:
                self._add_entity("enum", scope, cursor.spelling, cursor, header)
                # Unscoped: the values live in the scope around the enumeration.
                for value in cursor.get_children():
                    if value.kind == K.ENUM_CONSTANT_DECL:
                        self._add_entity("enumerator", scope, value.spelling, value, header)
            elif kind == K.FIELD_DECL:
                self._add_entity("field", scope, cursor.spelling, cursor, header)
            elif kind == K.VAR_DECL:
                self._add_entity("constant", scope, cursor.spelling, cursor, header)
            elif kind in (K.CONSTRUCTOR, K.DESTRUCTOR, K.CXX_METHOD, K.FUNCTION_DECL):
                self._add_operation(cursor, scope, header, parent)

    def _add_operation(self, cursor, scope, header, parent):
        ci = self.cindex
        K = ci.CursorKind
        member = cursor.kind != K.FUNCTION_DECL
        tokens = [t.spelling for t in cursor.get_tokens()]
        if member and tokens[-2:] == ["=", "delete"]:
            return
        if not member:
            # Inline and constexpr functions live in the header; any other
            # free function declared here is the library's to export.
            if cursor.is_definition() or "inline" in tokens or "constexpr" in tokens:
                return
        name = cursor.spelling
        params = [_parameter(a) for a in cursor.get_arguments()]
        const = member and cursor.kind == K.CXX_METHOD and cursor.is_const_method()
        signature = f"{name}({', '.join(p['type'] for p in params)}){' const' if const else ''}"
        key = "::".join(scope + [signature])
        if cursor.kind == K.CONSTRUCTOR:
            kind = "constructor"
        elif cursor.kind == K.DESTRUCTOR:
            kind = "destructor"
        elif name == "operator=":
            kind = "assignment"
        elif name.startswith("operator"):
            kind = "operator"
        elif member:
            kind = "static" if cursor.is_static_method() else "method"
        else:
            kind = "function"
        returns = None
        if kind not in ("constructor", "destructor"):
            returns = _spelled(self._return_tokens(cursor, tokens))
        self.operations.append({
            "key": key,
            "kind": kind,
            "scope": "::".join(scope),
            "name": name,
            "params": params,
            "returns": returns,
            "const": const,
            "header": header,
            "line": cursor.location.line,
            "doc": _comment_lines(cursor.raw_comment),
        })

    @staticmethod
    def _return_tokens(cursor, tokens):
        specifiers = {"CORVEL_EXPORT", "explicit", "virtual", "inline", "static", "constexpr", "friend"}
        stop = "operator" if cursor.spelling.startswith("operator") else cursor.spelling
        result = []
        for token in tokens:
            if token == stop:
                break
            if token not in specifiers:
                result.append(token)
        return result


def extract(root):
    """The model of the headers under the source root: a dict with the
    headers read, the operations and the documented entities."""
    return Extractor(root).run()
