#!/usr/bin/env python3
"""Runs the command blocks of README.md and docs/*.md as written.

Each page runs in a fresh folder of its own: a copy of the source tree as
the working folder, and an empty home folder (HOME) that holds an install
of corvel in ~/corvel when --build names a build to install from.

- A sh, bash or console block runs in bash with errexit and pipefail, and
  may not build in a preset's folder (build/<preset>). One
  that only runs `cmake --workflow --preset NAME` is checked against
  .ci/presets, one that runs `apt-get install` against .ci/packages: CI
  runs both already.
- A cpp, c or python block is compiled (a fragment without main inside
  one, after the library's header) and run; its output must equal the text
  block that follows it, when one does. A fragment without such a block is
  compiled only.
- An HTML comment on the line before a block says more:
    <!-- docs-check: file NAME -->          also writes the block to NAME
    <!-- docs-check: continues -->          goes on from the block before it
    <!-- docs-check: needs windows-x64-zip -->  runs only with --zip
    <!-- docs-check: skip (why) -->         leaves an illustration out

Usage: docblocks.py [--build DIR] [--python-path DIR] [--zip FILE] [--work DIR]
                    [--page PAGE]... [--no-shell] [--list]
"""

import argparse
import functools
import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir))
SHELL = {"sh", "bash", "console"}
PROGRAMS = {"cpp": "cpp", "c++": "cpp", "c": "c", "python": "python"}
MARKER = re.compile(r"^\s*<!--\s*docs-check:\s*(.*?)\s*-->\s*$")
FENCE = re.compile(r"^(\s*)```\s*([\w+-]*)\s*$")
# Variables of the caller's environment that would let a route work that
# does not work as written.
HIDDEN = ("PKG_CONFIG_PATH", "PYTHONPATH", "LD_LIBRARY_PATH", "CMAKE_PREFIX_PATH", "CMAKE_GENERATOR",
          "CMAKE_TOOLCHAIN_FILE", "WINEPATH")


class Block:
    def __init__(self, page, line, language, text, marker):
        self.page, self.line, self.language, self.text = page, line, language, text
        self.marker = marker
        self.expected = None

    def where(self):
        return f"{os.path.relpath(self.page, ROOT)}:{self.line}"

    def option(self, name):
        """The argument of `name ARGUMENT` in the block's marker, or None."""
        match = re.match(rf"^{name}\b\s*(.*)$", self.marker or "")
        return match.group(1) if match else None


def read_blocks(page):
    """The fenced blocks of page, each with the text block that follows it."""
    with open(page, encoding="utf-8") as text:
        lines = text.read().split("\n")
    blocks, marker, number = [], None, 0
    while number < len(lines):
        fence = FENCE.match(lines[number])
        if not fence:
            found = MARKER.match(lines[number])
            if found:
                marker = found.group(1)
            elif lines[number].strip():
                marker = None
            number += 1
            continue
        indent, language = fence.group(1), fence.group(2).lower()
        start, body = number + 1, []
        number += 1
        while number < len(lines) and not re.match(r"^\s*```\s*$", lines[number]):
            body.append(lines[number][len(indent):] if lines[number].startswith(indent) else lines[number].lstrip())
            number += 1
        if number == len(lines):
            sys.exit(f"{page}:{start}: a block that never ends")
        number += 1
        block = Block(page, start, language, "\n".join(body) + "\n", marker)
        if marker == "continues":
            # A fragment that goes on from the block of its language before.
            before = [earlier for earlier in blocks if earlier.language == language]
            if not before:
                sys.exit(f"{page}:{start}: nothing of its language before it to continue")
            block.text = before[-1].text + block.text
            block.marker = None
        if language == "text" and blocks and blocks[-1].expected is None and blocks[-1].language in PROGRAMS:
            blocks[-1].expected = block.text
        else:
            blocks.append(block)
        marker = None
    return blocks


def list_lines(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as text:
        return {line.split("#")[0].strip() for line in text} - {""}


def commands(script):
    """The shell commands of a block: continuation lines joined, comments
    and blank lines dropped."""
    joined = re.sub(r"\\\n", " ", script)
    return [line.strip() for line in joined.split("\n") if line.strip() and not line.strip().startswith("#")]


def console_script(text):
    return "\n".join(line[2:] for line in text.split("\n") if line.startswith("$ ")) + "\n"


def check_listed(block):
    """For a block CI runs in another form: None when it is not one, else an
    error message or ""."""
    lines = commands(block.text)
    presets = [re.match(r"^cmake --workflow --preset ([\w-]+)(\s+#.*)?$", line) for line in lines]
    if lines and all(presets):
        missing = [match.group(1) for match in presets if match.group(1) not in list_lines(".ci/presets")]
        return f"not in .ci/presets: {' '.join(missing)}" if missing else ""
    installs = [line for line in lines if re.search(r"\bapt-get install\b", line)]
    if not installs:
        return None
    if len(installs) != len(lines):
        return "an apt-get install block holds other commands too: give them a block of their own"
    listed = list_lines(".ci/packages")
    named = [word for line in installs for word in shlex.split(line.split("apt-get install", 1)[1])
             if not word.startswith("-") and not word.startswith("../")]
    missing = [package for package in named if package not in listed]
    return f"not in .ci/packages: {' '.join(missing)}" if missing else ""


@functools.lru_cache(maxsize=None)
def preset_folders():
    """The names of the configure presets, whose folders are build/<preset>."""
    with open(os.path.join(ROOT, "CMakePresets.json"), encoding="utf-8") as presets:
        return {preset["name"] for preset in json.load(presets)["configurePresets"]}


def check_folders(block):
    """A hand-made build in a preset's folder meets that preset's generator
    and cache: an error message, or None."""
    taken = sorted({name for name in re.findall(r"\bbuild/([\w-]+)", block.text) if name in preset_folders()})
    if taken and not re.search(r"--preset\b", block.text):
        return "uses the folder of a preset (build/" + ", build/".join(taken) + "): give it a folder of its own"
    return None


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def report(result):
    return (result.stdout[-4000:] + result.stderr[-4000:]).rstrip()


def same_output(printed, expected):
    def lines(text):
        return [line.rstrip() for line in text.rstrip("\n").split("\n")]
    return lines(printed) == lines(expected)


class Sandbox:
    """The fresh folders of one page."""

    def __init__(self, work, page, prefix, zip_file, build=None):
        name = re.sub(r"[^\w]+", "-", os.path.relpath(page, ROOT))
        self.folder = os.path.join(work, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.tree = os.path.join(self.folder, "tree")
        self.home = os.path.join(self.folder, "home")
        # The work and build folders may lie inside the tree (a package
        # build's obj-* folder does): they are no part of the copy.
        outside = {os.path.realpath(path) for path in (work, build) if path}
        patterns = shutil.ignore_patterns(".git", "build", "__pycache__", "*.pyc")

        def ignored(directory, names):
            return set(patterns(directory, names)) | {
                name for name in names if os.path.realpath(os.path.join(directory, name)) in outside}

        shutil.copytree(ROOT, self.tree, symlinks=True, ignore=ignored)
        os.makedirs(self.home)
        self.prefix = None
        if prefix:
            self.prefix = os.path.join(self.home, "corvel")
            shutil.copytree(prefix, self.prefix, symlinks=True)
        if zip_file:
            with zipfile.ZipFile(zip_file) as archive:
                archive.extractall(self.home)
        self.environment = {key: value for key, value in os.environ.items() if key not in HIDDEN}
        self.environment["HOME"] = self.home
        # Wine's prefix stays the caller's: a new one per page takes long to make.
        self.environment.setdefault("WINEPREFIX", os.path.join(os.path.expanduser("~"), ".wine"))
        self.count = 0

    def path(self, suffix):
        self.count += 1
        return os.path.join(self.folder, f"block{self.count}{suffix}")


def wrap(block, header):
    """A fragment without main as a program: its includes first, after the
    library's header, then the rest inside main."""
    if re.search(r"\bmain\s*\(", block.text):
        return block.text
    lines = block.text.split("\n")
    includes = [line for line in lines if line.startswith("#include")]
    rest = [line for line in lines if not line.startswith("#include")]
    return "\n".join([f"#include <{header}>"] + includes + ["int main(void)", "{"] + rest + ["return 0;", "}", ""])


def run_program(block, sandbox, arguments):
    kind = PROGRAMS[block.language]
    if kind == "python":
        source = sandbox.path(".py")
        with open(source, "w", encoding="utf-8") as script:
            script.write(block.text)
        environment = dict(sandbox.environment)
        if arguments.python_path:
            environment["PYTHONPATH"] = arguments.python_path
        result = run([arguments.python, source], cwd=sandbox.tree, env=environment)
        if result.returncode != 0:
            return f"exit status {result.returncode}\n{report(result)}"
        printed = result.stdout
    else:
        compiler, standard, header = ((arguments.cxx, "-std=c++17", "corvel/corvel.h") if kind == "cpp"
                                      else (arguments.cc, "-std=c99", "corvel/c_api.h"))
        source = sandbox.path(".cpp" if kind == "cpp" else ".c")
        with open(source, "w", encoding="utf-8") as program:
            program.write(wrap(block, header))
        executable = source + ".out"
        library = os.path.join(sandbox.prefix, "lib")
        # The flags pkg-config gives, as the docs build programs; --static
        # against an install of the static library alone.
        environment = dict(sandbox.environment, PKG_CONFIG_PATH=os.path.join(library, "pkgconfig"))
        static = [] if glob.glob(os.path.join(library, "libcorvel.so*")) else ["--static"]
        flags = run(["pkg-config"] + static + ["--cflags", "--libs", "corvel"], env=environment)
        if flags.returncode != 0:
            return f"pkg-config fails\n{report(flags)}"
        result = run([compiler, standard, source, "-o", executable] + shlex.split(flags.stdout)
                     + [f"-Wl,-rpath,{library}"], env=sandbox.environment)
        if result.returncode != 0:
            return f"does not compile\n{report(result)}"
        if block.expected is None and not re.search(r"\bmain\s*\(", block.text):
            return "compiled"
        result = run([executable], cwd=sandbox.tree, env=sandbox.environment)
        if result.returncode != 0:
            return f"exit status {result.returncode}\n{report(result)}"
        printed = result.stdout
    if block.expected is not None and not same_output(printed, block.expected):
        return f"prints\n{printed}\ninstead of\n{block.expected}"
    return "ran" if block.expected is None else "printed what the text shows"


def run_shell(block, sandbox):
    script = console_script(block.text) if block.language == "console" else block.text
    result = run(["bash", "-e", "-o", "pipefail", "-c", script], cwd=sandbox.tree, env=sandbox.environment)
    if result.returncode != 0:
        return f"exit status {result.returncode}\n{report(result)}"
    return "ran"


def action(block, arguments):
    """What is done with block: (name, checked) with checked a function of
    the sandbox that returns the outcome, or None for no run."""
    if block.language not in SHELL and block.language not in PROGRAMS:
        return ("skipped " + block.option("skip")) if block.option("skip") is not None else None, None
    if block.option("skip") is not None:
        return "skipped " + block.option("skip"), None
    needs = block.option("needs")
    if needs is not None and needs != "windows-x64-zip":
        return f"unknown need '{needs}'", None
    if (needs is not None) != bool(arguments.zip):
        return ("needs the Windows archive" if needs else "runs without the Windows archive"), None
    if block.marker and block.option("file") is None and needs is None:
        return f"unknown marker '{block.marker}'", None
    if block.language in SHELL:
        listed = check_listed(block)
        if listed is not None:
            return "checked against .ci", (lambda sandbox: listed or "listed")
        folders = check_folders(block)
        if folders:
            return folders, None
        if arguments.no_shell:
            return "shell, not run (--no-shell)", None
        return "run in bash", (lambda sandbox: run_shell(block, sandbox))
    if block.language in PROGRAMS:
        if PROGRAMS[block.language] == "python" and not arguments.python_path:
            return "needs the module (--python-path)", None
        if PROGRAMS[block.language] != "python" and not arguments.build:
            return "needs a build to compile against (--build)", None
        return "compiled and run", (lambda sandbox: run_program(block, sandbox, arguments))
    return None, None


def failed(outcome):
    """Whether an outcome is a failure; a block left out by the options that
    run this check is none."""
    return not re.match(r"^(ran|listed|compiled|printed|skipped|needs|runs without|shell, not run)", outcome)


def install_prefix(build, work):
    prefix = os.path.join(work, "prefix")
    shutil.rmtree(prefix, ignore_errors=True)
    for component in ("Runtime", "Development"):
        subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", component],
                       check=True, stdout=subprocess.DEVNULL)
    return prefix


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", help="a build of the tree whose install the blocks compile against")
    parser.add_argument("--python-path", help="the folder of the built module, for the python blocks")
    parser.add_argument("--python", default="/usr/bin/python3", help="the interpreter of the python blocks")
    parser.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    parser.add_argument("--cc", default=os.environ.get("CC", "cc"))
    parser.add_argument("--zip", help="the Windows x64 archive: run only the blocks that need it")
    parser.add_argument("--work", help="where the pages' folders go (default: a temporary folder)")
    parser.add_argument("--page", action="append", help="only this page (repeatable)")
    parser.add_argument("--no-shell", action="store_true", help="check, compile and run all but the shell blocks")
    parser.add_argument("--list", action="store_true", help="list the blocks and what is done with each")
    arguments = parser.parse_args()
    # The blocks run in other folders.
    for name in ("build", "python_path", "zip", "work"):
        if getattr(arguments, name):
            setattr(arguments, name, os.path.abspath(getattr(arguments, name)))

    pages = [os.path.join(ROOT, "README.md")] + sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))
    if arguments.page:
        pages = [os.path.abspath(page) for page in arguments.page]
    work = arguments.work or tempfile.mkdtemp(prefix="corvel-docblocks.")
    os.makedirs(work, exist_ok=True)
    prefix = install_prefix(os.path.abspath(arguments.build), work) if arguments.build and not arguments.list else None

    failures, done = [], 0
    for page in pages:
        planned = [(block,) + action(block, arguments) for block in read_blocks(page)]
        planned = [entry for entry in planned if entry[1] is not None]
        if arguments.list:
            for block, name, _ in planned:
                print(f"{block.where()} {block.language}: {name}")
            continue
        if not any(check for _, _, check in planned):
            continue
        sandbox = Sandbox(work, page, prefix, arguments.zip, arguments.build)
        for block, name, check in planned:
            if block.option("file"):
                with open(os.path.join(sandbox.tree, block.option("file")), "w", encoding="utf-8") as copy:
                    copy.write(block.text)
            outcome = check(sandbox) if check else name
            print(f"{block.where()} {block.language}: {outcome.splitlines()[0]}", flush=True)
            if failed(outcome):
                failures.append((block, outcome))
                print("\n".join("    " + line for line in outcome.splitlines()[1:]), flush=True)
            done += 1
    if arguments.list:
        return
    if not arguments.work:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} of {done} blocks fail as written:", file=sys.stderr)
        for block, outcome in failures:
            print(f"  {block.where()}: {outcome.splitlines()[0]}", file=sys.stderr)
        sys.exit(1)
    if done == 0:
        sys.exit("no block was checked")
    print(f"all {done} blocks work as written")


if __name__ == "__main__":
    main()
