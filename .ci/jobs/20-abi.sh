#!/usr/bin/env bash
# The binary interface of the x86 Linux build against its records, alone:
# the test and windows-x64/x86 presets run abi-check (tools/abi.sh) as one
# of their tests, and the test preset runs released-records; this job runs
# both by themselves on a build of the library alone, for a quick answer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cd "$(ci_root)"
root=$(fresh_build abi)
library_build test "${root}/test" -DCORVEL_BUILD_EXAMPLES=OFF
cmake --build "${root}/test" --target abi-check
version=$(sed -n 's/^project(corvel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
bash tools/records.sh check --version "${version}"
