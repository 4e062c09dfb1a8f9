// The WebAssembly module of the npm package is the library's C interface and
// nothing else: its link line exports every corvel_ function (npm/
// CMakeLists.txt), and this file adds no code of its own.
