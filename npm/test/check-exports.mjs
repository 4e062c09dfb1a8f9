// node check-exports.mjs MODULE.wasm EXPORTS.txt: the module's exported
// functions are the listed ones (the C interface and the allocator), and
// beyond them only emscripten's own runtime entries.

import {readFileSync} from 'node:fs';

const [wasm, list] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(wasm));
const exported = new Set(WebAssembly.Module.exports(module).filter((e) => e.kind === 'function').map((e) => e.name));
const expected = readFileSync(list, 'utf8').split('\n').filter(Boolean);
// What emscripten adds for its own JavaScript: the constructors, the stack
// and the error number.
const runtime = /^(__wasm_call_ctors|__errno_location|stack(Save|Restore|Alloc)|emscripten_stack_.*|_emscripten_.*|__cxa_.*|__indirect_function_table|fflush)$/;
const missing = expected.filter((name) => !exported.has(name));
const extra = [...exported].filter((name) => !expected.includes(name) && !runtime.test(name));
if (missing.length || extra.length) {
    console.error(`${wasm}: missing ${JSON.stringify(missing)}, not of the interface ${JSON.stringify(extra)}`);
    process.exit(1);
}
console.log(`${wasm}: the ${expected.length} functions of the interface, and ${exported.size - expected.length} of the runtime`);
