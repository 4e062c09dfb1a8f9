"""Helpers shared by the tests of the Python module."""

import math
import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import corvel

HALF_PI = math.pi / 2

# cos(π/2) of the double π/2, kept by the quarter-turn matrices as computed.
QUARTER_TURN_COSINE = 6.123233995736766e-17

# The quarter turn about z with exact entries, row by row: x axis to y axis.
QUARTER_TURN_Z = (0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def bits(values):
    """The IEEE bit patterns of an array or sequence of doubles."""
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


def same_bits(a, b):
    return np.array_equal(bits(a), bits(b))


def systems():
    """The systems of the C++ mapping tests: A at (1, 2, 3) with the absolute
    axes, B at the origin with the quarter turn, C with both, and a general
    one with an origin and a turn about a slanted axis."""
    q = corvel.Matrix3(QUARTER_TURN_Z)
    return {
        "world": corvel.CoordSys(),
        "a": corvel.CoordSys(corvel.Point3(1, 2, 3)),
        "b": corvel.CoordSys(q),
        "c": corvel.CoordSys(corvel.Point3(1, 2, 3), q),
        "general": corvel.CoordSys(corvel.Point3(-0.5, 7.25, 1e3),
                                   corvel.Matrix3(0.3, -1.1, 2.5)),
    }


SOURCE_ROOT = os.path.join(os.path.dirname(__file__), os.pardir, os.pardir)


def io_reference(*arguments):
    """The lines corvel_io_reference prints, the program built beside the
    package in the build tree; the calling test is skipped without it."""
    program = os.path.join(os.path.dirname(os.path.dirname(corvel.__file__)), "corvel_io_reference")
    if not os.path.exists(program):
        pytest.skip("no corvel_io_reference beside the package (an installed module)")
    return subprocess.run([program, *arguments], check=True, capture_output=True, text=True).stdout.splitlines()


def outcome_alone(program):
    """What program (with corvel's names and pickle imported) does in an
    interpreter of its own, so that a crash fails the calling test instead
    of ending the run: the name of the exception it raises, or None."""
    source = "import pickle\nimport corvel\nfrom corvel import *\ntry:\n" + textwrap.indent(
        textwrap.dedent(program), "    ") + "\nexcept BaseException as error:\n    print(type(error).__name__)\n"
    result = subprocess.run([sys.executable, "-c", source], capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, f"the interpreter ended with status {result.returncode}:\n{result.stderr}"
    return result.stdout.strip() or None
