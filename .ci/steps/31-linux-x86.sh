#!/usr/bin/env bash
# The whole test suite on 32-bit x86 Linux (g++ -m32, SSE2 arithmetic).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build_and_test linux-x86
objdump -f "${CORVEL_CI_BUILD:-build}/linux-x86/libcorvel.so.1" | grep -q "file format elf32-i386"
