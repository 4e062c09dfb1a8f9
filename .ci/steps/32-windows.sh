#!/usr/bin/env bash
# The whole test suite on 64- and 32-bit Windows: MinGW-w64 cross builds
# whose tests run under Wine. Then the imports of each corvel.dll: the C
# runtime and KERNEL32, and on x86 the shared unwinder and C++ runtime that
# let exceptions thrown in the DLL be caught in the program (x64 links the
# C++ runtime in statically).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

check_imports() {
    local dll="$1" objdump="$2"
    shift 2
    local imports import
    imports=$("${objdump}" -p "${dll}" | awk '/DLL Name:/ { print $3 }')
    echo "${dll} imports:" ${imports}
    for import in ${imports}; do
        if ! printf '%s\n' "$@" | grep -qix "${import}"; then
            echo "${dll} imports ${import}, which is not one of: $*" >&2
            return 1
        fi
    done
}

root="${CORVEL_CI_BUILD:-build}"
build_and_test windows-x64
check_imports "${root}/windows-x64/corvel.dll" x86_64-w64-mingw32-objdump KERNEL32.dll msvcrt.dll
build_and_test windows-x86
check_imports "${root}/windows-x86/corvel.dll" i686-w64-mingw32-objdump KERNEL32.dll msvcrt.dll \
    libgcc_s_dw2-1.dll libstdc++-6.dll
