"""Builds the wheel of the package corvel with CMake (see pyproject.toml).

The extension corvel._corvel, its stubs and the shared library it links are
built by the project's own CMake build, installed into a staging folder
(the Python component only: no headers or CMake package), and copied into
the package folder of the wheel. Only the library's SONAME file goes in,
as a wheel holds no symbolic links; the extension's RUNPATH is $ORIGIN.

CMAKE_ARGS in the environment adds options to the configure step, and
CMAKE_BUILD_PARALLEL_LEVEL limits the build jobs, as for any CMake build.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """project(VERSION), or between releases (a version that abi/released.txt
    does not list) its development release X.Y.Z.dev0, which pip orders
    before X.Y.Z."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as cmake:
        version = re.search(r"project\(corvel VERSION (\d+\.\d+\.\d+)", cmake.read()).group(1)
    ledger = os.path.join(ROOT, "abi", "released.txt")
    if not os.path.exists(ledger):  # a source archive without the records
        return version
    with open(ledger, encoding="utf-8") as lines:
        released = {line.split()[0] for line in lines if line.strip() and not line.startswith("#")}
    return version if version in released else version + ".dev0"


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        staging = os.path.abspath(os.path.join(self.build_temp, "staging"))
        package = os.path.dirname(os.path.abspath(self.get_ext_fullpath(ext.name)))
        configure = [
            "cmake", "-S", ROOT, "-B", build,
            "-DCMAKE_BUILD_TYPE=Release",
            "-DCORVEL_BUILD_PYTHON=ON",
            "-DCORVEL_BUILD_TESTS=OFF",
            "-DCORVEL_BUILD_EXAMPLES=OFF",
            f"-DPython3_EXECUTABLE={sys.executable}",
            # The package folder holds the extension and the library alike.
            f"-DCMAKE_INSTALL_PREFIX={staging}",
            "-DCMAKE_INSTALL_LIBDIR=corvel",
            "-DCORVEL_PYTHON_INSTALL_DIR=.",
        ] + shlex.split(os.environ.get("CMAKE_ARGS", ""))
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", build, "--target", "corvel_python_package"], check=True)
        shutil.rmtree(staging, ignore_errors=True)
        subprocess.run(["cmake", "--install", build, "--component", "Python", "--strip"], check=True)
        subprocess.run(["cmake", "--install", build, "--component", "Runtime", "--strip"], check=True)
        os.makedirs(package, exist_ok=True)
        staged = os.path.join(staging, "corvel")
        for name in os.listdir(staged):
            path = os.path.join(staged, name)
            keep = name == "libcorvel.so.1" or not name.startswith("libcorvel.so")
            if keep and name != "__init__.py" and name != "py.typed":
                shutil.copyfile(os.path.realpath(path), os.path.join(package, name))
                shutil.copymode(os.path.realpath(path), os.path.join(package, name))


setup(
    version=project_version(),
    ext_modules=[Extension("corvel._corvel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
