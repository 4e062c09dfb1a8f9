#!/usr/bin/env bash
# The HTML reference, with every Doxygen warning an error: an undocumented
# public class or member, or a malformed comment, fails the step.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need cmake g++ make doxygen
rm -rf build/docs
cmake -S . -B build/docs \
    -DCORVEL_BUILD_DOCS=ON \
    -DCORVEL_BUILD_EXAMPLES=OFF \
    -DCORVEL_DOCS_WARN_AS_ERROR=FAIL_ON_WARNINGS
cmake --build build/docs --target docs
# The front page, the conventions and both figures made it into the reference.
for page in index.html md_docs_conventions.html axes.svg mapping.svg; do
    test -s "build/docs/docs/html/${page}" || { echo "missing from the reference: ${page}" >&2; exit 1; }
done
grep -q 'data="axes.svg"' build/docs/docs/html/md_docs_conventions.html
grep -q 'data="mapping.svg"' build/docs/docs/html/md_docs_conventions.html
echo "reference: build/docs/docs/html/index.html"
