#!/usr/bin/env bash
# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
rm -rf build/sanitize
cmake --workflow --preset sanitize
