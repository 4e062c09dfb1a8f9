#!/usr/bin/env python3
"""Checks the stubs of corvel with mypy --strict: on the Python examples of
README.md and docs/*.md and on tests/types/every_class.py, which are then run as well,
and on lines C++ would not compile either, which mypy must reject.

Usage: check_types.py [FOLDER]

FOLDER holds the package corvel (a build tree's python folder); without
it, mypy finds the installed package through its py.typed.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Each line one error for mypy, as for a C++ compiler.
WRONG = """import corvel
corvel.Point3() + corvel.Point3()
corvel.Matrix3() * corvel.Vector3()
corvel.CoordSys().map(corvel.Point2(), corvel.CoordSys())
corvel.compose(corvel.CoordSys(), corvel.Matrix3())
class Named(corvel.Vector3): pass
corvel.Matrix3()[0][1] = 5.0
"""


def readme_examples():
    """The Python examples of the module in the README and docs/*.md; the one
    that reaches the C interface through ctypes needs no stubs."""
    root = os.path.join(HERE, os.pardir)
    pages = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    examples = []
    for page in pages:
        with open(page, encoding="utf-8") as text:
            examples += re.findall(r"^```python\n(.*?)^```", text.read(), flags=re.S | re.M)
    return [example for example in examples if re.search(r"^import corvel$", example, flags=re.M)]


def main():
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    if len(sys.argv) > 1:
        environment["MYPYPATH"] = environment["PYTHONPATH"] = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        scripts = [os.path.join(HERE, "tests", "types", "every_class.py")]
        for number, example in enumerate(readme_examples()):
            scripts.append(os.path.join(folder, f"readme_example_{number}.py"))
            with open(scripts[-1], "w", encoding="utf-8") as script:
                script.write(example)
        if len(scripts) < 2:
            sys.exit("README.md and docs/*.md have no Python example")
        mypy = [sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--cache-dir",
                os.path.join(folder, "cache")]
        subprocess.run(mypy + scripts, env=environment, check=True, cwd=folder)
        wrong = os.path.join(folder, "wrong.py")
        with open(wrong, "w", encoding="utf-8") as script:
            script.write(WRONG)
        rejected = subprocess.run(mypy + [wrong], env=environment, cwd=folder, capture_output=True, text=True)
        errors = {line.split(":")[1] for line in rejected.stdout.splitlines() if ": error:" in line}
        if errors != {str(number) for number in range(2, WRONG.count("\n") + 1)}:
            sys.exit("mypy does not reject each wrong line:\n" + rejected.stdout)
        for script in scripts:
            subprocess.run([sys.executable, script], env=environment, check=True, cwd=folder,
                           stdout=subprocess.DEVNULL)
    print(f"mypy --strict passes on {len(scripts)} scripts, and each runs")


if __name__ == "__main__":
    main()
