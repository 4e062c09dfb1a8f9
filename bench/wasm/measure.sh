#!/usr/bin/env bash
# The speed and size figures of the WebAssembly build, once, side by side
# with the native ones (docs/javascript.md shows them):
#   bench/wasm/measure.sh [NATIVE_BUILD [WASM_BUILD]]
# NATIVE_BUILD: a native build of the test preset (default build/test),
# WASM_BUILD: one of the wasm32 preset with its npm package (default
# build/wasm32). Pinned to one processor when taskset is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "${1:-$root/build/test}")
wasm=$(realpath "${2:-$root/build/wasm32}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
if command -v taskset > /dev/null; then
    pin=(taskset -c "${CORVEL_BENCH_CPU:-2}")
fi
flags=(-std=c++17 -O2 -ffp-contract=off -I"$root/include" -I"$root/src")

echo "native (x86-64, the test preset's library):"
g++ "${flags[@]}" -I"$native/include" -I"$native/trig-config" "$root/bench/wasm/map_speed.cpp" \
    "$native"/src/CMakeFiles/corvel_batch_kernels.dir/batch/kernels/{Sse2Kernel,KernelHelpers}.cpp.o \
    -L"$native" -lcorvel -Wl,-rpath,"$native" -o "$work/map_speed"
"${pin[@]}" "$work/map_speed"

echo "wasm32 (SIMD128, LTO), under Node:"
NODE_PATH=/usr/share/nodejs em++ "${flags[@]}" -flto -msimd128 -fwasm-exceptions -DCORVEL_STATIC_DEFINE \
    -I"$wasm/include" -I"$wasm/trig-config" "$root/bench/wasm/map_speed.cpp" "$wasm/libcorvel.a" \
    -sALLOW_MEMORY_GROWTH=1 -o "$work/map_speed.js"
"${pin[@]}" node --no-experimental-fetch "$work/map_speed.js"

echo "mapPoints from JavaScript (the npm package):"
"${pin[@]}" node "$root/bench/wasm/map_points.mjs" "$wasm/npm/package"

echo "sizes (bytes, gzip -9):"
for file in "$wasm"/npm/package/*.wasm "$wasm"/npm/package/*.js "$wasm"/npm/package/*.mjs "$wasm"/npm/corvel-*.tgz; do
    printf '  %-20s %8d %8d\n' "$(basename "$file")" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done
