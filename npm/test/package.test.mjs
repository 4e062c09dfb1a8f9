// The installed package under node --test: both builds against the
// battery's reference bits, the errors, the bulk mappings and the loader.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import * as corvel from 'corvel';
import {batteryLines, differences} from './battery-lines.mjs';

const reference = readFileSync(process.env.CORVEL_REFERENCE ?? new URL('./reference.txt', import.meta.url), 'utf8');
const builds = {simd: await corvel.load({simd: true}), baseline: await corvel.load({simd: false})};
const frame = (origin, roll, pitch, yaw, m) => ({origin, matrix: m.matrix3.fromRollPitchYaw(roll, pitch, yaw)});

test('both builds give the battery reference bits', () => {
    for (const [name, m] of Object.entries(builds)) {
        const lines = batteryLines({...corvel, ...m});
        assert.ok(lines.length > 100);
        assert.deepEqual(differences(lines, reference), [], name);
    }
});

test('a failure throws the error class of its status with the C text', () => {
    const m = builds.simd;
    const cases = [
        [() => m.vector3.askUnit({x: 0, y: 0, z: 1e-12}), corvel.ZeroVectorError, corvel.ZERO_VECTOR,
         'a vector is too short to give a direction'],
        [() => m.matrix3.fromTwoVectors(corvel.TWO_VECTOR_XY, {x: 1, y: 0, z: 0}, {x: 1, y: 1, z: 0}),
         corvel.NonOrthogonalError, corvel.NON_ORTHOGONAL, 'two directions are not perpendicular'],
        [() => m.matrix3.fromOneVector(7, {x: 1, y: 0, z: 0}), corvel.InvalidArgumentError,
         corvel.INVALID_ARGUMENT, 'an argument is a null pointer or out of its range'],
    ];
    for (const [operation, ErrorClass, status, message] of cases) {
        assert.throws(operation, (error) => {
            assert.ok(error instanceof ErrorClass && error instanceof corvel.CorvelError && error instanceof Error);
            assert.equal(error.name, ErrorClass.name);
            assert.equal(error.status, status);
            assert.equal(error.message, message);
            return true;
        });
    }
    // The tolerance is optional and defaults to the C++ one.
    assert.deepEqual(m.vector3.askUnit({x: 0, y: 0, z: 2e-10}), {x: 0, y: 0, z: 1});
    assert.throws(() => m.vector3.askUnit({x: 0, y: 0, z: 2e-10}, 1e-9), corvel.ZeroVectorError);
});

test('bulk mappings match the per-point ones, in both builds and in place', () => {
    const count = 1001;
    const points = new Float64Array(3 * count).map((_, k) => Math.sin(k * 12.9898) * 10 ** ((k % 13) - 6));
    points[40] = NaN;
    points[41] = Infinity;
    for (const m of Object.values(builds)) {
        const from = frame({x: 1, y: -2, z: 0.5}, 0.3, -0.2, 1.1, m);
        const to = frame({x: -4, y: 0.25, z: 9}, -1.3, 0.7, 0.2, m);
        const mapped = m.mapPoints(from, to, points);
        const vectors = m.mapVectors(from, to, points);
        for (let i = 0; i < count; ++i) {
            const p = {x: points[3 * i], y: points[3 * i + 1], z: points[3 * i + 2]};
            const one = m.coordsys.mapPoint3(from, p, to);
            const oneVector = m.coordsys.mapVector3(from, p, to);
            // NaN bits are the engine's: any NaN matches a NaN (Object.is).
            assert.ok([one.x, one.y, one.z].every((value, k) => Object.is(value, mapped[3 * i + k])), `point ${i}`);
            assert.ok([oneVector.x, oneVector.y, oneVector.z].every((value, k) => Object.is(value, vectors[3 * i + k])),
                      `vector ${i}`);
        }
        const inPlace = points.slice();
        assert.equal(m.mapPoints(from, to, inPlace, inPlace), inPlace);
        assert.deepEqual(inPlace, mapped);
        assert.deepEqual(builds.simd.mapPoints(from, to, points), builds.baseline.mapPoints(from, to, points));
    }
    const m = builds.simd;
    const s = frame({x: 0, y: 0, z: 0}, 0, 0, 0, m);
    assert.throws(() => m.mapPoints(s, s, [1, 2, 3]), corvel.InvalidArgumentError);
    assert.throws(() => m.mapPoints(s, s, new Float64Array(4)), corvel.InvalidArgumentError);
    assert.throws(() => m.mapPoints(s, s, new Float64Array(3), new Float64Array(6)), corvel.InvalidArgumentError);
    assert.deepEqual(m.mapPoints(s, s, new Float64Array(0)), new Float64Array(0));
});

test('results are plain values that outlive the memory they came from', () => {
    const m = builds.simd;
    const s = frame({x: 1, y: 2, z: 3}, 0.1, 0.2, 0.3, m);
    const t = frame({x: 0, y: 0, z: 0}, 0, 0, 0, m);
    const v = m.vector3.cross({x: 1, y: 0, z: 0}, {x: 0, y: 1, z: 0});
    assert.equal(Object.getPrototypeOf(v), Object.prototype);
    const small = m.mapPoints(s, t, new Float64Array([1, 2, 3]));
    const copy = small.slice();
    // 48 MB through the module makes its memory grow, detaching the old views.
    m.mapPoints(s, t, new Float64Array(6e6));
    assert.deepEqual(v, {x: 0, y: 0, z: 1});
    assert.deepEqual(small, copy);
    assert.deepEqual(m.vector3.add({x: 1, y: 2, z: 3}, {x: 1, y: 1, z: 1}), {x: 2, y: 3, z: 4});
});

test('load gives one module per build and the version of the package', async () => {
    assert.equal(corvel.load({simd: true}), corvel.load({simd: true}));
    assert.equal((await corvel.load()).simd, corvel.hasSimd128());
    const {version} = JSON.parse(readFileSync(createRequire(import.meta.url).resolve('corvel/package.json'), 'utf8'));
    assert.equal(builds.simd.version.text, version);
    assert.equal(builds.baseline.version.text, version);
});

test('bulk rotations match the per-element calls, in both builds', () => {
    const count = 37;
    const q = new Float64Array(4 * count).map((_, k) => Math.sin(k * 7.31) * (k % 5 === 0 ? 1e-3 : 1));
    q.set([0, 0, 0, 2, 1, 0, 0, 0, -0.6, 0.8, 0, 0], 0);
    const angles = new Float64Array(3 * count).map((_, k) => 0.37 * k - 7);
    for (const m of Object.values(builds)) {
        for (const order of [corvel.QUATERNION_XYZW, corvel.QUATERNION_WXYZ]) {
            const matrices = m.quaternionsToMatrices(q, order);
            const back = m.matricesToQuaternions(matrices, order);
            assert.equal(matrices.length, 9 * count);
            for (let i = 0; i < count; ++i) {
                const [a, b, c, d] = q.subarray(4 * i, 4 * i + 4);
                const one = order === corvel.QUATERNION_XYZW ? {x: a, y: b, z: c, w: d} : {x: b, y: c, z: d, w: a};
                assert.deepEqual(Array.from(matrices.subarray(9 * i, 9 * i + 9)), m.quaternion.asMatrix3(one).rows);
                const {x, y, z, w} = m.quaternion.fromMatrix3(m.matrix3.fromArray(matrices.subarray(9 * i, 9 * i + 9)));
                const expected = order === corvel.QUATERNION_XYZW ? [x, y, z, w] : [w, x, y, z];
                assert.deepEqual(Array.from(back.subarray(4 * i, 4 * i + 4)), expected, `quaternion ${i}`);
            }
        }
        assert.deepEqual(m.quaternionsToMatrices(q), m.quaternionsToMatrices(q, corvel.QUATERNION_XYZW));
        for (const sequence of [corvel.EXTRINSIC_XYZ, corvel.INTRINSIC_ZYX, corvel.EXTRINSIC_ZXZ]) {
            const matrices = m.eulerToMatrices(sequence, angles);
            for (let i = 0; i < count; ++i) {
                const [a1, a2, a3] = angles.subarray(3 * i, 3 * i + 3);
                assert.deepEqual(Array.from(matrices.subarray(9 * i, 9 * i + 9)),
                                 m.eulerMatrix(sequence, a1, a2, a3).rows);
            }
        }
        // A result owns its buffer: nothing of the module's memory is held.
        const result = m.randomRotations(7, 3);
        assert.equal(result.buffer.byteLength, result.byteLength);
    }
    assert.deepEqual(builds.simd.eulerToMatrices(corvel.INTRINSIC_ZYX, angles),
                     builds.baseline.eulerToMatrices(corvel.INTRINSIC_ZYX, angles));
    assert.deepEqual(builds.simd.quaternionsToMatrices(q), builds.baseline.quaternionsToMatrices(q));
});

test('fits recover a rotation, and their weights and seeds are read as C reads them', () => {
    const m = builds.simd;
    const turn = m.quaternion.asMatrix3(m.uniformRotation(0.3, 0.6, 0.1));
    const from = new Float64Array(3 * 20).map((_, k) => Math.cos(k * 3.7) * 5);
    const to = new Float64Array(from.length);
    const shifted = new Float64Array(from.length);
    for (let i = 0; i < 20; ++i) {
        const v = m.vector3.mulMatrix3({x: from[3 * i], y: from[3 * i + 1], z: from[3 * i + 2]}, turn);
        to.set([v.x, v.y, v.z], 3 * i);
        shifted.set([v.x + 1, v.y - 2, v.z + 0.5], 3 * i);
    }
    const fit = m.alignVectors(from, to);
    assert.ok(m.matrix3.isEqual(fit.rotation, turn, 1e-14) && fit.rssd < 1e-13);
    assert.deepEqual(m.alignVectors(from, to, new Float64Array(20).fill(1)), fit);
    const frame = m.alignPoints(from, shifted);
    const absolute = {origin: {x: 0, y: 0, z: 0}, matrix: m.matrix3.fromRollPitchYaw(0, 0, 0)};
    const carried = m.mapPoints(frame.frame, absolute, from);
    assert.ok(carried.every((value, k) => Math.abs(value - shifted[k]) < 1e-13) && frame.rmsd < 1e-13);
    const q = m.randomRotations(5, 4);
    const mean = m.meanRotation(q, new Float64Array([1, 0, 0, 0]));
    assert.ok(m.quaternion.isEqual(mean, {x: q[0], y: q[1], z: q[2], w: q[3]}, 1e-14));
    // The seed is 64 bits, a number or a BigInt, modulo 2^64; both halves reach C.
    assert.deepEqual(m.randomRotations(2n ** 64n + 42n, 3), m.randomRotations(42, 3));
    assert.notDeepEqual(m.randomRotations(2 ** 32 + 42, 3), m.randomRotations(42, 3));
    assert.deepEqual(m.randomRotations(42, 0), new Float64Array(0));
    assert.deepEqual(m.quaternionsToMatrices(new Float64Array(0)), new Float64Array(0));
});

test('the rotation functions throw the error of each failure', () => {
    const m = builds.simd;
    const three = new Float64Array([1, 0, 0, 0, 1, 0, 0, 0, 1]);
    const cases = [
        [() => m.quaternionsToMatrices(new Float64Array([0, 0, 0, 1, 0, 0, 0, 0])), corvel.ZeroVectorError],
        [() => m.matricesToQuaternions(new Float64Array([1, 0, 0, 0, -1, 0, 0, 0, 1])), corvel.NotARotationError],
        [() => m.quaternion.fromMatrix3({rows: [1, 0, 0, 0, -1, 0, 0, 0, 1]}), corvel.NotARotationError],
        [() => m.alignVectors(three.subarray(0, 3), three.subarray(3, 6)), corvel.DegenerateDataError],
        [() => m.meanRotation(new Float64Array([1, 0, 0, 0, 0, 1, 0, 0]), new Float64Array([1, 1])),
         corvel.DegenerateDataError],
        [() => m.quaternionsToMatrices([0, 0, 0, 1]), corvel.InvalidArgumentError, 'q must be a Float64Array'],
        [() => m.quaternionsToMatrices(new Float64Array(5)), corvel.InvalidArgumentError, 'rows of 4'],
        [() => m.alignVectors(three, three.subarray(0, 6)), corvel.InvalidArgumentError, 'to must be'],
        [() => m.alignVectors(three, three, new Float64Array(2)), corvel.InvalidArgumentError, 'weights must be'],
        [() => m.alignVectors(three, three, new Float64Array([1, -1, 1])), corvel.InvalidArgumentError],
        [() => m.eulerToMatrices(24, new Float64Array(3)), corvel.InvalidArgumentError],
        [() => m.randomRotations(1, -1), corvel.InvalidArgumentError, 'n must be'],
        [() => m.randomRotations(1, 2 ** 40), corvel.InvalidArgumentError, 'n must be'],
        [() => m.randomRotations(1, 2 ** 30), RangeError],
        [() => m.uniformRotation(0.5, 1.5, 0), corvel.InvalidArgumentError],
    ];
    for (const [operation, ErrorClass, message] of cases) {
        assert.throws(operation, (error) => error instanceof ErrorClass
                      && (message === undefined || error.message.includes(message)), String(operation));
    }
    assert.equal(corvel.STATUS_NAMES[corvel.NOT_A_ROTATION], 'NOT_A_ROTATION');
    assert.equal(corvel.STATUS_NAMES[corvel.DEGENERATE_DATA], 'DEGENERATE_DATA');
});
