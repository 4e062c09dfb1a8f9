#!/usr/bin/env bash
# Every suite, the thread test among them, under ThreadSanitizer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need cmake g++ make libgtest-dev libtsan2
rm -rf build/tsan
cmake --workflow --preset tsan
