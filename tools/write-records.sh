#!/usr/bin/env bash
# Writes the records of the interface for the version in CMakeLists.txt,
# as part of tools/release.sh (which seals them afterwards):
#
#   tools/write-records.sh
#
# builds the library for Linux x86-64 (with debug information) and for both
# Windows targets in build/release-records/, then writes
# abi/libcorvel.so.<version>.abi, abi/corvel.dll.x64.exports and
# abi/corvel.dll.x86.exports (each name first exported now stamped with the
# version), and derives debian/libcorvel1.symbols from the records. Each
# step refuses a released version and a break within the major version.
# Needs abigail-tools and the MinGW-w64 cross compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCORVEL_BUILD_TESTS=OFF -DCORVEL_BUILD_EXAMPLES=OFF)
builds=build/release-records
rm -rf "${builds}"

for preset in test windows-x64 windows-x86; do
    echo "--- ${preset}"
    cmake --preset "${preset}" -B "${builds}/${preset}" "${options[@]}" > /dev/null
    cmake --build "${builds}/${preset}" --target abi-record
done
tools/update-symbols.sh
