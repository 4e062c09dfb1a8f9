#!/usr/bin/env bash
# The README's test command (its preset turns warnings into errors).
set -euo pipefail
rm -rf build/test
cmake --workflow --preset test
