'use strict';
// corvel for JavaScript: load() compiles the WebAssembly module once and
// gives the functions of the C interface (api.js, generated from its header)
// together with the bulk mappings and the version written here.
//
// Values are plain objects ({x, y, z}, {rows: [9 numbers]}, {origin,
// matrix}) and the bulk functions take and return Float64Arrays: every call
// copies its inputs into the module's memory and its results out, so nothing
// a caller holds refers to that memory and nothing needs freeing.

const {SCRATCH_BYTES, SIZES, bind, CONSTANTS, STATUS_NAMES, ERROR_CLASSES} = require('./api.js');

/** The base of every error a function throws; status is the C status code. */
class CorvelError extends Error {
    constructor(message, status) {
        super(message);
        this.name = new.target.name;
        this.status = status;
    }
}

// One subclass per failure status, named after it (ZeroVectorError, ...).
const errors = {CorvelError};
const errorOfStatus = new Map();
for (const [name, status] of Object.entries(ERROR_CLASSES)) {
    errors[name] = {[name]: class extends CorvelError {}}[name];
    errorOfStatus.set(status, errors[name]);
}

// The smallest module with a SIMD128 instruction (i32x4.splat): an engine
// that validates it runs the SIMD128 build.
const SIMD128_PROBE = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // header
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,        // type () -> v128
    0x03, 0x02, 0x01, 0x00,                          // one function of it
    0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x11, 0x0b,  // i32.const 0, i32x4.splat
]);

/** Whether this engine runs the SIMD128 build. */
function hasSimd128() {
    return typeof WebAssembly === 'object' && WebAssembly.validate(SIMD128_PROBE);
}

const isNode = typeof process === 'object' && process.versions != null && process.versions.node != null;

// In Node the .wasm is read from beside this file and handed over, rather
// than fetched: emscripten's fetch() in Node does not read files.
function moduleOptions(file, options) {
    if (isNode && options.baseUrl === undefined) {
        const {readFileSync} = require('node:fs');
        const {join} = require('node:path');
        return {wasmBinary: readFileSync(join(__dirname, file))};
    }
    const base = options.baseUrl ?? (typeof document === 'object' && document.currentScript
                                     ? document.currentScript.src : undefined);
    return {locateFile: (path) => (base === undefined ? path : new URL(path, base).href)};
}

const loading = new Map();

/**
 * Loads the module (once; later calls give the same promise) and resolves to
 * the functions. options.simd: true or false forces the build with or
 * without SIMD128 (default: the one the engine runs); options.baseUrl: where
 * the .wasm files are, for browsers (default: beside the script).
 */
function load(options = {}) {
    const simd = options.simd ?? hasSimd128();
    const key = `${simd}|${options.baseUrl ?? ''}`;
    if (!loading.has(key)) {
        // A failed load (a .wasm not found) is forgotten, so that a later call tries again.
        loading.set(key, instantiate(simd, options).catch((error) => {
            loading.delete(key);
            throw error;
        }));
    }
    return loading.get(key);
}

async function instantiate(simd, options) {
    const name = simd ? 'corvel-simd' : 'corvel';
    const createModule = options.factories ? options.factories[name] : require(`./${name}.js`);
    const module = await createModule(moduleOptions(`${name}.wasm`, options));
    // The scratch area of the generated functions, for the module's lifetime.
    const scratch = module._malloc(Math.max(SCRATCH_BYTES, 2 * SIZES.matrix3));
    const messages = new Map();
    // The error of a status, with its C text or (for a check made here) what was wrong.
    const fail = (status, message) => {
        if (!messages.has(status)) {
            messages.set(status, module.UTF8ToString(module._corvel_status_message(status)));
        }
        const ErrorClass = errorOfStatus.get(status) ?? CorvelError;
        throw new ErrorClass(message ?? messages.get(status), status);
    };
    const {api, write} = bind(module, scratch, fail);

    // count = points.length / 3 triples mapped in one call; the result is a
    // new array (or, with out given, written into out).
    const bulk = (c, from, to, points, out) => {
        if (!(points instanceof Float64Array) || points.length % 3 !== 0) {
            throw new errors.InvalidArgumentError('the points must be a Float64Array of (x, y, z) triples',
                                                  CONSTANTS.INVALID_ARGUMENT);
        }
        const result = out ?? new Float64Array(points.length);
        if (!(result instanceof Float64Array) || result.length !== points.length) {
            throw new errors.InvalidArgumentError('out must be a Float64Array as long as the points',
                                                  CONSTANTS.INVALID_ARGUMENT);
        }
        const bytes = Math.max(points.byteLength, 8);
        const memory = module._malloc(bytes + 2 * SIZES.coordsys);
        try {
            const systems = memory + bytes;
            write.coordsys(systems, from);
            write.coordsys(systems + SIZES.coordsys, to);
            module.HEAPF64.set(points, memory >> 3);
            const status = c(systems, systems + SIZES.coordsys, memory, memory, points.length / 3);
            if (status !== 0) {
                fail(status);
            }
            result.set(module.HEAPF64.subarray(memory >> 3, (memory >> 3) + points.length));
            return result;
        } finally {
            module._free(memory);
        }
    };
    const version = (() => {
        const numbers = module._malloc(16);
        try {
            if (module._corvel_version(numbers, numbers + 4, numbers + 8, numbers + 12) !== 0) {
                throw new CorvelError('no version', CONSTANTS.INVALID_ARGUMENT);
            }
            const words = module.HEAP32.subarray(numbers >> 2, (numbers >> 2) + 4);
            return Object.freeze({major: words[0], minor: words[1], patch: words[2],
                                  text: module.UTF8ToString(words[3])});
        } finally {
            module._free(numbers);
        }
    })();
    const fromArray = (entries) => {
        if (entries == null || entries.length !== 9) {
            throw new errors.InvalidArgumentError('a matrix has nine entries', CONSTANTS.INVALID_ARGUMENT);
        }
        const f64 = module.HEAPF64;
        for (let k = 0; k < 9; ++k) {
            f64[(scratch >> 3) + k] = entries[k];
        }
        const status = module._corvel_matrix3_from_array(scratch, scratch + SIZES.matrix3);
        if (status !== 0) {
            fail(status);
        }
        return {rows: Array.from(module.HEAPF64.subarray((scratch + SIZES.matrix3) >> 3,
                                                         ((scratch + SIZES.matrix3) >> 3) + 9))};
    };
    return Object.freeze({
        ...api,
        matrix3: Object.freeze({...api.matrix3, fromArray}),
        mapPoints: (from, to, points, out) => bulk(module._corvel_map_points, from, to, points, out),
        mapVectors: (from, to, vectors, out) => bulk(module._corvel_map_vectors, from, to, vectors, out),
        version,
        simd,
    });
}

module.exports = {load, hasSimd128, ...errors, ...CONSTANTS, STATUS_NAMES};
