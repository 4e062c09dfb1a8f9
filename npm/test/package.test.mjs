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
