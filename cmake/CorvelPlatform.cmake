# What depends on the target platform, as variables for the targets to use:
#
#   CORVEL_X86             an x86 processor of either width
#   CORVEL_WINDOWS_ARCH    x64 or x86, as the ZIP archive and abi/ name them
#   CORVEL_EXACT_OPTIONS   the compile options that keep every result as
#                          written
#   CORVEL_RUNTIME_OPTIONS how a Windows module links the C++ runtime
#   CORVEL_RUNTIME_DLLS    the runtime DLLs a 32-bit Windows module shares
#
# and, for a cross build to Windows, Wine as the emulator of the tests.

# CORVEL_X86: the target is an x86 processor of either width (the batch
# kernels add SSE2 and AVX2 units there); never WebAssembly, whatever
# processor its toolchain names. CORVEL_WINDOWS_ARCH: x64 or x86 on
# Windows, as the ZIP archive and the recorded export lists name them.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^([xX]86|i[3-6]86|AMD64|amd64|x86_64)$" AND NOT EMSCRIPTEN)
    set(CORVEL_X86 ON)
else()
    set(CORVEL_X86 OFF)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CORVEL_WINDOWS_ARCH x64)
else()
    set(CORVEL_WINDOWS_ARCH x86)
endif()

# No contraction into fused multiply-adds and no fast-math, so that every
# last bit follows the written order of operations. On 32-bit x86 the
# arithmetic goes through SSE2: the x87 unit would keep intermediates in
# 80-bit registers and round differently from x64.
set(CORVEL_EXACT_OPTIONS -ffp-contract=off -fno-fast-math)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CORVEL_X86)
    list(APPEND CORVEL_EXACT_OPTIONS -msse2 -mfpmath=sse)
endif()

# The C++ runtime of Windows programs and of the DLL.
#
# 32-bit Windows unwinds with DWARF tables registered per module: when the
# DLL and the program each carry a static copy of libgcc, an exception
# thrown in the DLL finds no handler in the program and the process
# terminates. Both therefore share libgcc_s_dw2-1.dll and libstdc++-6.dll
# (which needs libwinpthread-1.dll). x64 unwinds through the system's
# table-based mechanism, which crosses modules whatever the copies, so there
# the runtime is linked in statically and corvel.dll imports nothing but the
# C runtime and KERNEL32.
set(CORVEL_RUNTIME_DLLS "")
set(CORVEL_RUNTIME_OPTIONS "")
if(MINGW)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(CORVEL_RUNTIME_OPTIONS -shared-libgcc)
        foreach(dll IN ITEMS libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
            execute_process(
                COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                OUTPUT_VARIABLE dll_path
                OUTPUT_STRIP_TRAILING_WHITESPACE
            )
            if(IS_ABSOLUTE "${dll_path}" AND EXISTS "${dll_path}")
                file(REAL_PATH "${dll_path}" dll_path)
                list(APPEND CORVEL_RUNTIME_DLLS "${dll_path}")
            else()
                message(WARNING "${CMAKE_CXX_COMPILER} does not know where ${dll} is; "
                                "programs will need it on their PATH")
            endif()
        endforeach()
    else()
        # -static rather than -static-libgcc -static-libstdc++, which would
        # leave libwinpthread-1.dll behind as an import.
        set(CORVEL_RUNTIME_OPTIONS -static)
    endif()
endif()

# Windows programs of a cross build run under Wine, for CTest and for the
# tools: a generated wrapper puts corvel.dll and the runtime DLLs on Wine's
# search path. wine64 runs x64 programs (Debian keeps it in /usr/lib/wine),
# wine the 32-bit ones.
if(WIN32 AND CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        find_program(CORVEL_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
    else()
        find_program(CORVEL_WINE NAMES wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    endif()
    if(CORVEL_WINE)
        set(corvel_wine_path "$<TARGET_FILE_DIR:corvel>")
        set(dll_dirs "")
        foreach(dll_path IN LISTS CORVEL_RUNTIME_DLLS)
            get_filename_component(dll_dir "${dll_path}" DIRECTORY)
            list(APPEND dll_dirs "${dll_dir}")
        endforeach()
        list(REMOVE_DUPLICATES dll_dirs)
        foreach(dll_dir IN LISTS dll_dirs)
            string(APPEND corvel_wine_path ";${dll_dir}")
        endforeach()
        file(GENERATE
            OUTPUT ${CMAKE_BINARY_DIR}/corvel-wine
            CONTENT "#!/bin/sh
# Runs a Windows program of this build under Wine.
WINEPATH=\"${corvel_wine_path}\${WINEPATH:+;\$WINEPATH}\"
WINEDEBUG=\"\${WINEDEBUG:--all}\"
export WINEPATH WINEDEBUG
exec \"${CORVEL_WINE}\" \"\$@\"
"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
        )
        set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/corvel-wine)
    else()
        corvel_missing_dependency(Wine wine "the Windows tests are built but cannot run here")
    endif()
endif()
