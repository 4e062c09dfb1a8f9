#!/usr/bin/env python3
"""Writes the type stubs of the package corvel from the built module.

Usage: tools/interface/stubgen.py FOLDER OUTPUT     (the built package is FOLDER/corvel)

Every class, enumeration, function and constant of corvel becomes a
declaration of corvel/__init__.pyi, typed from the signatures pybind11 puts
at the head of each docstring, with the rest of the docstring kept. A
signature pybind11 cannot spell exactly (a returned tuple, an array) is
given its precise type here, and the exceptions, which are Python classes,
from their bases and members.
"""

import importlib
import inspect
import re
import sys

# Returns the signatures do not spell exactly. (The tuples of results the
# bindings return are typed element by element in their signatures.)
RETURNS = {
    "__reduce__": "tuple[Any, tuple[type, tuple[int, ...]]]",
    "version": "Version",
}
# Arguments the bindings take as any object, to check them themselves and
# raise a clearer error, typed by what they accept.
OBJECT_PARAMETERS = {
    "angle": "float",
    "index": "SupportsIndex",
    "array": "numpy.typing.ArrayLike",
    "entries": "numpy.typing.ArrayLike",
    "points": "numpy.typing.ArrayLike",
    "vectors": "numpy.typing.ArrayLike",
    "out": "numpy.typing.NDArray[numpy.float64] | None",
}
# Methods that only raise TypeError, as C++ has no such operation: typed
# so that no call passes a type checker either (no value is a NoReturn),
# overriding the method of the base that does the operation.
REFUSED = {"Matrix3.Row.__setitem__"}
# pybind11's names for types, as the stubs spell them.
TYPES = [
    (re.compile(r"numpy\.ndarray\[numpy\.float64\]"), "numpy.typing.NDArray[numpy.float64]"),
    (re.compile(r"\bTuple\["), "tuple["),
    (re.compile(r"\btuple\b(?!\[)"), "tuple[Any, ...]"),
    (re.compile(r"\bdict\b(?!\[)"), "dict[Any, Any]"),
    (re.compile(r"\bcorvel\._corvel\.|\bcorvel\."), ""),
]
# Set by pybind11 or by the module for Python's machinery, not part of the
# interface a caller types against.
SKIPPED = {"__doc__", "__module__", "__dict__", "__weakref__", "__new__", "__hash__",
           "__array_ufunc__", "__members__", "__entries", "__init_subclass__"}
SIGNATURE = re.compile(r"^(?:\d+\. )?(\w+)\((.*)\) -> (.+)$")


def spell(annotation):
    for pattern, replacement in TYPES:
        annotation = pattern.sub(replacement, annotation)
    return annotation


def split_parameters(text):
    """The parameters of a signature, split at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for c in text:
        depth += {"[": 1, "(": 1, "]": -1, ")": -1}.get(c, 0)
        if c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += c
    if current.strip():
        parts.append(current.strip())
    return parts


def parameters(text, method):
    out = []
    for i, parameter in enumerate(split_parameters(text)):
        if parameter.startswith("*"):
            out.append(parameter.split(":")[0] + ": Any")
            continue
        name, _, rest = parameter.partition(": ")
        annotation, _, default = rest.partition(" = ")
        if method and i == 0:
            out.append("self")
            continue
        if re.fullmatch(r"arg\d+", name):
            name = "__" + name  # positional only, as pybind11 takes it
        if annotation == "object":
            annotation = OBJECT_PARAMETERS.get(name, annotation)
        out.append(f"{name}: {spell(annotation)}" + (" = ..." if default else ""))
    return ", ".join(out)


def docstring_of(obj):
    """The signatures of a pybind11 function, and the text after them."""
    lines = (inspect.getdoc(obj) or "").splitlines()
    if "Overloaded function." in lines:
        lines = lines[lines.index("Overloaded function.") + 1:]
    signatures, text = [], []
    for line in lines:
        match = SIGNATURE.match(line)
        if match and (not text or line[:1].isdigit()):
            signatures.append(match.groups())
        elif line != "Overloaded function.":
            text.append(line)
    return signatures, "\n".join(text).strip()


def text_of(obj):
    """The docstring of a pybind11 function without its signatures."""
    return docstring_of(obj)[1]


def quoted(text, indent):
    if not text:
        return []
    text = text.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    lines = text.splitlines()
    return [indent + '"""' + lines[0]] + [(indent + line).rstrip() for line in lines[1:]] + [indent + '"""']


def function(name, obj, indent, method, ignore=""):
    signatures, text = docstring_of(obj)
    out = []
    for _, params, returned in signatures:
        if len(signatures) > 1:
            out.append(indent + "@overload")
        returned = RETURNS.get(name, spell(returned))
        if name in ("__eq__", "__ne__"):
            params = "self, other: object"
        else:
            params = parameters(params, method)
        out.append(f"{indent}def {name}({params}) -> {returned}:{ignore}")
        out += quoted(text, indent + "    ") if len(signatures) == 1 and text else []
        out.append(indent + "    ...")
    return out


def narrower_in_place(members, name):
    """An in-place operator that takes fewer types than its binary one
    (v += p does not exist while v + p does) is what C++ defines, though a
    type checker sees an incompatible override: the comment for it."""
    binary = members.get("__" + name[3:]) if name.startswith("__i") else None
    if binary is not None and len(docstring_of(binary)[0]) > len(docstring_of(members[name])[0]):
        return "  # type: ignore[misc]"
    return ""


def is_enum(cls):
    return isinstance(cls, type) and hasattr(cls, "__members__") and hasattr(cls, "__entries")


def enumeration(cls, indent):
    out = [f"{indent}class {cls.__name__}:"] + quoted(inspect.getdoc(cls) or "", indent + "    ")
    for member in cls.__members__:
        out.append(f"{indent}    {member}: ClassVar[{cls.__qualname__}]")
    out += [
        f"{indent}    def __init__(self, value: int) -> None: ...",
        f"{indent}    def __int__(self) -> int: ...",
        f"{indent}    def __index__(self) -> int: ...",
        f"{indent}    def __eq__(self, other: object) -> bool: ...",
        f"{indent}    def __ne__(self, other: object) -> bool: ...",
        f"{indent}    def __hash__(self) -> int: ...",
        f"{indent}    @property",
        f"{indent}    def name(self) -> str: ...",
        f"{indent}    @property",
        f"{indent}    def value(self) -> int: ...",
    ]
    return out


def exception(cls):
    bases = ", ".join(base.__name__ for base in cls.__bases__)
    out = [f"class {cls.__name__}({bases}):"] + quoted(inspect.getdoc(cls) or "", "    ")
    if "askIndex" in vars(cls):
        out += ["    def __init__(self, index: int) -> None: ...",
                "    def askIndex(self) -> int: ..."]
    else:
        out.append("    ...")
    return out


def named_tuple(cls):
    """A named tuple of the module, its fields typed from the values the
    running module gives."""
    out = [f"class {cls.__name__}(NamedTuple):"] + quoted(inspect.getdoc(cls) or "", "    ")
    sample = getattr(corvel, cls.__name__.lower())()
    for field, value in zip(cls._fields, sample):
        out.append(f"    {field}: {type(value).__name__}")
        out += quoted(inspect.getdoc(getattr(cls, field)) or "", "    ")
    return out


def value_class(cls, indent=""):
    bases = [base.__name__ for base in cls.__bases__ if base.__module__ == "corvel"]
    # Only the module itself derives from a final class (Matrix3.Row from
    # Vector3).
    heading = (f"class {cls.__name__}({', '.join(bases)}):  # type: ignore[misc]" if bases
               else f"class {cls.__name__}:")
    # Final, as the module makes every value class.
    out = [indent + "@final", indent + heading] + quoted(inspect.getdoc(cls) or "", indent + "    ")
    inner = indent + "    "
    members = vars(cls)
    for name, member in members.items():
        if name in SKIPPED:
            continue
        if is_enum(member):
            out += enumeration(member, inner)
        elif isinstance(member, type):
            out += value_class(member, inner)
        elif isinstance(member, property):
            returned = re.search(r"-> (.+)$", member.fget.__doc__.strip()).group(1)
            out += [inner + "@property", f"{inner}def {name}(self) -> {spell(returned)}:"]
            out += quoted(inspect.getdoc(member) or "", inner + "    ") + [inner + "    ..."]
        elif isinstance(member, staticmethod):
            # Its signature has no self, and its docstring is the function's.
            out += [inner + "@staticmethod"] + function(name, member.__func__, inner, method=False)
        elif callable(member) and f"{cls.__qualname__}.{name}" in REFUSED:
            out += [f"{inner}def {name}(self, *args: NoReturn) -> NoReturn:  # type: ignore[override]"]
            out += quoted(text_of(member), inner + "    ") + [inner + "    ..."]
        elif callable(member):
            out += function(name, member, inner, method=True, ignore=narrower_in_place(members, name))
        elif isinstance(member, cls.__class__) or is_enum(type(member)):
            out.append(f"{inner}{name}: ClassVar[{spell(type(member).__qualname__)}]")
    if "__getitem__" in members and "__len__" in members:
        item = docstring_of(members["__getitem__"])[0][0][2]
        out.append(f"{inner}def __iter__(self) -> Iterator[{spell(item)}]: ...")
    return out


def main():
    # The built package, not the sources beside this script.
    sys.path[0] = sys.argv[1]
    global corvel
    corvel = importlib.import_module("corvel")
    out = [
        "# Generated by tools/interface/stubgen.py from the module corvel.",
        "from typing import Any, ClassVar, Iterator, NamedTuple, NoReturn, SupportsIndex, final, overload",
        "",
        "import numpy",
        "import numpy.typing",
        "",
        "__version__: str",
        "",
    ]
    exceptions, classes, functions, constants = [], [], [], []
    for name, obj in vars(corvel).items():
        if name.startswith("_"):
            continue
        if isinstance(obj, type) and issubclass(obj, BaseException):
            exceptions += exception(obj) + [""]
        elif is_enum(obj):
            classes += enumeration(obj, "") + [""]
        elif isinstance(obj, type) and issubclass(obj, tuple):
            classes += named_tuple(obj) + [""]
        elif isinstance(obj, type):
            classes += value_class(obj) + [""]
        elif callable(obj):
            functions += function(name, obj, "", method=False) + [""]
        elif is_enum(type(obj)):
            constants.append(f"{name}: {type(obj).__qualname__}")
        elif isinstance(obj, (int, float, str)):
            constants.append(f"{name}: {type(obj).__name__}")
    out += constants + [""] + exceptions + classes + functions
    with open(sys.argv[2], "w", encoding="utf-8") as stubs:
        stubs.write("\n".join(out).rstrip() + "\n")


if __name__ == "__main__":
    main()
