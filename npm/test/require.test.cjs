// CommonJS users require the same package and get the same functions.
const assert = require('node:assert/strict');
const {test} = require('node:test');

test('require gives load, the errors and the constants', async () => {
    const corvel = require('corvel');
    const m = await corvel.load();
    assert.deepEqual(m.point3.asVector3({x: 1, y: 2, z: 3}), {x: 1, y: 2, z: 3});
    assert.throws(() => m.vector2.askUnit({x: 0, y: 0}), corvel.ZeroVectorError);
    assert.equal(corvel.DEFAULT_TOLERANCE, 1e-10);
    const esm = await import('corvel');
    assert.equal(esm.load, corvel.load);
});
