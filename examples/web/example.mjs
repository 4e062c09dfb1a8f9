// Two frames, a platform in the world and a scanner on the platform, and a
// ring of points the scanner sees, mapped into world coordinates with one
// call and drawn from above: the scanner's points in blue, the platform's
// axes in orange.
import {load} from 'corvel';

const corvel = await load();
const world = {origin: {x: 0, y: 0, z: 0}, matrix: {rows: [1, 0, 0, 0, 1, 0, 0, 0, 1]}};
// The platform stands at (2, 1, 0) in the world, turned by 30 degrees.
const platform = corvel.attitudeFrame({x: 2, y: 1, z: 0}, 0, 0, Math.PI / 6);
// The scanner sits 0.5 ahead on the platform, pitched down a little, given
// in the platform's coordinates, then composed into the world.
const scanner = corvel.compose(platform, corvel.attitudeFrame({x: 0.5, y: 0, z: 1}, 0, 0.2, 0));

// A ring of 2000 points around the scanner, at distances that wander.
const count = 2000;
const scan = new Float64Array(3 * count);
for (let i = 0; i < count; ++i) {
    const angle = (2 * Math.PI * i) / count;
    const range = 3 + 0.6 * Math.sin(5 * angle) + 0.2 * Math.cos(17 * angle);
    scan.set([range * Math.cos(angle), range * Math.sin(angle), -0.3], 3 * i);
}
const inWorld = corvel.mapPoints(scanner, world, scan);

// From above: world x to the right, y up, 50 pixels a metre.
const canvas = document.getElementById('view');
const context = canvas.getContext('2d');
const pixel = (x, y) => [canvas.width / 2 + 50 * (x - 2), canvas.height / 2 - 50 * (y - 1)];
context.fillStyle = '#1f77b4';
for (let i = 0; i < count; ++i) {
    const [u, v] = pixel(inWorld[3 * i], inWorld[3 * i + 1]);
    context.fillRect(u - 1.5, v - 1.5, 3, 3);
}
// The platform's x and y axes, one metre each, mapped as vectors.
const axes = corvel.mapVectors(platform, world, new Float64Array([1, 0, 0, 0, 1, 0]));
context.strokeStyle = '#ff7f0e';
context.lineWidth = 3;
for (const k of [0, 1]) {
    const [u0, v0] = pixel(platform.origin.x, platform.origin.y);
    const [u1, v1] = pixel(platform.origin.x + axes[3 * k], platform.origin.y + axes[3 * k + 1]);
    context.beginPath();
    context.moveTo(u0, v0);
    context.lineTo(u1, v1);
    context.stroke();
}
const text = `${count} points mapped with corvel ${corvel.version.text}` +
             ` (${corvel.simd ? 'SIMD128' : 'baseline'} build)`;
document.getElementById('status').textContent = text;
// For the page runner of the tests; a page served otherwise has no such
// endpoint and ignores the answer.
fetch('/result', {method: 'POST', body: text}).catch(() => {});
