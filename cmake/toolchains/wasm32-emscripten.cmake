# WebAssembly (wasm32) with Debian's emscripten, the programs run under Node.
#
# The compiler's JavaScript tools need acorn, which Debian installs under
# /usr/share/nodejs: the wasm32 presets set NODE_PATH for every step, and a
# build by hand needs `export NODE_PATH=/usr/share/nodejs` too.
#
# Exceptions are WebAssembly's own (-fwasm-exceptions): catching by type
# works across every module of a program, and without any exception option
# a throw ends the program. There are no threads (no -pthread) and no
# shared libraries; the library is built static.
set(CORVEL_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation")
# emscripten's own file would say x86, which the batch kernels would take
# for the processor they run on.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
# Node reads the .wasm from disk rather than through fetch(), which
# emscripten 3.1.6 tries first in Node 18 and later and which fails there.
find_program(CORVEL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVEL_NODE} --no-experimental-fetch)
include(${CORVEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
# With CORVEL_WASM_SIMD128 everything is built for engines with SIMD128 (all
# of today's browsers and Node), and the batch mappings use its kernel; an
# engine without it refuses such a module altogether.
option(CORVEL_WASM_SIMD128 "Build for WebAssembly engines with SIMD128" OFF)
if(CORVEL_WASM_SIMD128)
    string(APPEND CMAKE_CXX_FLAGS_INIT " -msimd128")
    string(APPEND CMAKE_C_FLAGS_INIT " -msimd128")
endif()
# The memory grows with what a program allocates (the tests' large arrays),
# and a program sees the host's files, as the tests need to write theirs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1")
