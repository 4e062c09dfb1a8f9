#!/usr/bin/env python3
"""Every C function of the model is exported by the built library.

    check_exports.py MODEL LIBRARY [--nm NM] [--objdump OBJDUMP]

Reads the C functions from MODEL (tools/interface/model.json: the generated
and hand-written ones, and those that stand for no C++ operation) and the
names LIBRARY exports (nm for ELF, objdump for PE); fails, naming each, when
one is not exported. Other formats skip the check and say so. Needs no
libclang, so that every build, cross builds included, runs it.
"""
import argparse
import json
import re
import subprocess
import sys
from pathlib import Path


def exported_symbols(library, nm, objdump):
    """The names the library exports, or None when its format is not read here."""
    head = Path(library).read_bytes()[:4]
    if head == b"\x7fELF" and nm:
        out = subprocess.run([nm, "-D", "--defined-only", library], capture_output=True, text=True, check=True).stdout
        return {line.split()[-1].split("@")[0] for line in out.splitlines() if line.strip()}
    if head[:2] == b"MZ" and objdump:
        out = subprocess.run([objdump, "-p", library], capture_output=True, text=True, check=True).stdout
        return set(re.findall(r"^\s*\[\s*\d+\]\s+(?:\+base\[\s*\d+\]\s+\w+\s+)?(\w+)\s*$", out, flags=re.M))
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("model")
    parser.add_argument("library")
    parser.add_argument("--nm")
    parser.add_argument("--objdump")
    arguments = parser.parse_args()
    model = json.loads(Path(arguments.model).read_text(encoding="utf-8"))
    functions = sorted({op["c"]["name"] for op in model["operations"] if op["c"].get("name")} |
                       {entry["name"] for entry in model["c_only"]})
    symbols = exported_symbols(arguments.library, arguments.nm, arguments.objdump)
    if symbols is None:
        print("SKIPPED: the exports of the built library are not checked (a format not read here)")
        return 0
    missing = [f for f in functions if f not in symbols]
    for function in missing:
        print(f"{function}: in the model's C interface, not exported by {Path(arguments.library).name}")
    print(f"{len(functions) - len(missing)} of {len(functions)} C functions exported")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
