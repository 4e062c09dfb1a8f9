#!/usr/bin/env bash
# The README's first command: build the library and run the tour.
set -euo pipefail
rm -rf build/release
cmake --workflow --preset tour
