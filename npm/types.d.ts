// The functions and values that npm/index.js writes by hand; the declarations
// of the C interface's functions come before this part, generated.

/** The base of every error a function throws. */
export class CorvelError extends Error {
    /** The C status code (one of the constants BAD_INDEX ... DEGENERATE_DATA). */
    readonly status: number;
}

/** The functions of a loaded module. */
export interface Corvel extends CorvelFunctions {
    matrix3: CorvelFunctions['matrix3'] & {
        /**
         * The nine entries row by row, as Matrix3's array constructor reads
         * them: orthonormal ones bit for bit, others rebuilt as the rotation
         * they suggest. C++: Matrix3::Matrix3(const double*).
         */
        fromArray(entries: ArrayLike<number>): Matrix3;
    };
    /**
     * The points (x, y, z triples in from's coordinates) in to's coordinates:
     * a new array, or out when given (which may be points itself). Throws
     * InvalidArgumentError unless points is a Float64Array of triples and out
     * one as long. C++: corvel::mapPoints.
     */
    mapPoints(from: CoordSys, to: CoordSys, points: Float64Array, out?: Float64Array): Float64Array;
    /** As mapPoints, for free vectors: the origins play no part. C++: corvel::mapVectors. */
    mapVectors(from: CoordSys, to: CoordSys, vectors: Float64Array, out?: Float64Array): Float64Array;
    /** The library's version. */
    readonly version: {readonly major: number; readonly minor: number; readonly patch: number; readonly text: string};
    /** Whether this is the SIMD128 build. */
    readonly simd: boolean;
}

export interface LoadOptions {
    /** true or false: the build with or without SIMD128 (default: the one the engine runs). */
    simd?: boolean;
    /** Where the .wasm files are, in a browser (default: beside the script). */
    baseUrl?: string | URL;
}

/** Compiles the module once (later calls give the same promise) and resolves to its functions. */
export function load(options?: LoadOptions): Promise<Corvel>;

/** Whether this engine validates SIMD128 code (the build load() picks by default). */
export function hasSimd128(): boolean;

/** The names of the statuses by their codes. */
export const STATUS_NAMES: {readonly [status: number]: string};
