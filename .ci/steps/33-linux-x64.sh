#!/usr/bin/env bash
# The native library once more, with the battery and its comparison tool:
# the reference for the export sets and the battery of the other targets.
set -euo pipefail
build="${CORVEL_CI_BUILD:-build}/linux-x64"
rm -rf "${build}"
cmake --preset test -B "${build}"
cmake --build "${build}" --target corvel corvel_battery corvel_battery_compare
