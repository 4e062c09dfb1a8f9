// node map_points.mjs PACKAGE_DIR: mapPoints on 1e5 points from
// JavaScript, with and without SIMD128, the best of 30 runs, and a
// checksum of the bits.
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';

const {load} = createRequire(join(resolve(process.argv[2]), 'index.js'))('./index.js');
const count = 100000;
const points = new Float64Array(3 * count);
for (let k = 0; k < points.length; ++k) {
    points[k] = ((Number((BigInt(k) * 2654435761n) % 1000003n)) - 500000) * 2 ** -14;
}
for (const simd of [true, false]) {
    const corvel = await load({simd});
    const frame = (origin, roll, pitch, yaw) => ({origin, matrix: corvel.matrix3.fromRollPitchYaw(roll, pitch, yaw)});
    const from = frame({x: 1, y: -2, z: 0.5}, 0.3, -0.2, 1.1);
    const to = frame({x: -4, y: 0.25, z: 9}, -1.3, 0.7, 0.2);
    const out = new Float64Array(points.length);
    let best = Infinity;
    for (let run = 0; run < 30; ++run) {
        const start = performance.now();
        corvel.mapPoints(from, to, points, out);
        best = Math.min(best, performance.now() - start);
    }
    let hash = 1469598103934665603n;
    for (const bits of new BigUint64Array(out.buffer)) {
        hash = ((hash ^ bits) * 1099511628211n) & 0xffffffffffffffffn;
    }
    console.log(`mapPoints (${simd ? 'SIMD128' : 'baseline'})  ${best.toFixed(3).padStart(8)} ms  ${hash.toString(16).padStart(16, '0')}`);
}
