"""The stub writer (tools/interface/stubgen.py) on the forms of member that
the module does not bind yet, given as pybind11 gives them: a docstring
that starts with the signature."""

import importlib.machinery
import os
import types

from support import SOURCE_ROOT


def stub_writer():
    path = os.path.join(SOURCE_ROOT, "tools", "interface", "stubgen.py")
    module = types.ModuleType("stubgen")
    module.__file__ = path
    importlib.machinery.SourceFileLoader("stubgen", path).exec_module(module)
    return module


def bound(signature, text):
    """A function as pybind11 binds one: its docstring opens with the signature."""
    def function(*arguments):
        return arguments
    function.__doc__ = f"{signature}\n\n{text}\n"
    return function


class Sample:
    """A class of the module."""
    scaled = bound("scaled(self: corvel.Sample, s: float) -> corvel.Sample", "Scaled by s.")
    # pybind11's def_static: a staticmethod around the function.
    along = staticmethod(bound("along(s: float) -> corvel.Sample", "Along x, of length s."))
    unit = staticmethod(bound("unit() -> corvel.Sample", "The unit one."))


def test_static_members_are_static_without_self():
    lines = stub_writer().value_class(Sample)
    text = "\n".join(lines)
    for wanted in ["    def scaled(self, s: float) -> Sample:",
                   "    @staticmethod\n    def along(s: float) -> Sample:\n        \"\"\"Along x, of length s.",
                   "    @staticmethod\n    def unit() -> Sample:\n        \"\"\"The unit one."]:
        assert wanted in text, text
