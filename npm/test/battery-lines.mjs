// Lines of the cross-target battery (tests/consistency/battery.cpp) computed
// through the package, in the battery's own form, so that they can be held
// against its reference: the x86-64 build's bits, every line exact.

/** The double of a C hexadecimal literal such as 0x1.e53d3d2b69e23p-2. */
function fromHex(text) {
    const [, sign, digits, fraction, exponent] = /^(-?)0x([01])\.([0-9a-f]+)p([-+]?\d+)$/.exec(text);
    let value = Number(BigInt(`0x${digits}${fraction}`));
    // In steps, since 2 ** e alone underflows for the subnormal exponents.
    let scale = Number(exponent) - 4 * fraction.length;
    for (; scale < -1000; scale += 1000) {
        value *= 2 ** -1000;
    }
    return (sign ? -1 : 1) * value * 2 ** scale;
}

/** A double as the battery writes it: its 64 bits in hexadecimal, or nan. */
function word(value) {
    if (typeof value === 'boolean') {
        return String(value);
    }
    if (Number.isNaN(value)) {
        return 'nan';
    }
    const bits = new BigUint64Array(new Float64Array([value]).buffer)[0];
    return `0x${bits.toString(16).padStart(16, '0')}`;
}

const components = (value) => ('rows' in value ? value.rows
                                : 'w' in value ? [value.x, value.y, value.z, value.w]
                                : 'z' in value ? [value.x, value.y, value.z] : [value.x, value.y]);

// The name the battery gives each exception.
const exceptionNames = {ZeroVectorError: 'VectorMathZeroVector', NonOrthogonalError: 'VectorMathNonOrthogonal',
                        BadIndexError: 'VectorMathBadIndex', InvalidArgumentError: 'std::invalid_argument',
                        NotARotationError: 'NotARotation', DegenerateDataError: 'DegenerateData'};

/** [label, line] of every line computed through corvel (a loaded module). */
export function batteryLines(corvel) {
    const {vector3: v3, point3: p3, matrix3: m3, coordsys: cs} = corvel;
    const lines = [];
    const of = (kind, label, value) => lines.push([label, [kind, label, ...components(value).map(word)].join(' ')]);
    const values = (kind, label, list) => lines.push([label, [kind, label, ...list.map(word)].join(' ')]);
    const outcome = (label, operation) => {
        let result = 'returns';
        try {
            operation();
        } catch (error) {
            result = exceptionNames[error.name] ?? `unexpected ${error}`;
        }
        lines.push([label, `exact ${label} ${result}`]);
    };

    const a = {x: 1.5, y: -2.25, z: 3.125};
    const b = {x: 0.1, y: 0.2, z: 0.3};
    const c = {x: 1e300, y: 1e-300, z: -0};
    const d = {x: 3, y: 4, z: 12};
    const zero = {x: 0, y: 0, z: 0};
    of('exact', 'Vector3.sum', v3.add(a, b));
    of('exact', 'Vector3.difference', v3.sub(a, b));
    of('exact', 'Vector3.negation', v3.neg(zero));
    of('exact', 'Vector3.scaled', v3.scale(b, 3));
    of('exact', 'Vector3.scaledLeft', v3.scale(a, 1e-7));
    of('exact', 'Vector3.divided', v3.div(a, 3));
    of('exact', 'Vector3.dividedByZero', v3.div(b, 0));
    of('exact', 'Vector3.overflow', v3.scale(c, 1e10));
    values('exact', 'Vector3.dot', [v3.dot(a, b), v3.dot(b, d), v3.dot(c, c)]);
    of('exact', 'Vector3.cross', v3.cross(a, b));
    of('exact', 'Vector3.crossSelf', v3.cross(d, d));
    values('exact', 'Vector3.askMagnitude', [a, b, d, c].map((v) => v3.askMagnitude(v)));
    of('exact', 'Vector3.askUnit', v3.askUnit(a));
    outcome('Vector3.askUnitZero', () => v3.askUnit(zero, 1e-10));

    const rpy = (roll, pitch, yaw) => m3.fromRollPitchYaw(roll, pitch, yaw);
    of('trig', 'Matrix3.rollPitchYaw', rpy(0.1, -0.2, 0.3));
    of('trig', 'Matrix3.quarterTurnYaw', rpy(0, 0, 1.5707963267948966));
    of('trig', 'Matrix3.halfTurnRoll', rpy(3.141592653589793, 0, 0));
    of('trig', 'Matrix3.pitchUp', rpy(0.4, 1.5707963267948966, -0.4));
    of('trig', 'Matrix3.angleAxis', m3.fromAngleAxis(0.5, {x: 1, y: 1, z: 1}));
    of('trig', 'Matrix3.angleAxisQuarter', m3.fromAngleAxis(1.5707963267948966, {x: 0, y: 0, z: 1}));
    of('trig', 'Matrix3.productOfAngles', m3.mul(rpy(0.1, 0.2, 0.3), rpy(-0.3, 0.5, 2)));
    const angles = m3.askRollPitchYaw(rpy(0.25, -0.5, 2.5));
    values('trig', 'Matrix3.askRollPitchYaw', [angles.roll, angles.pitch, angles.yaw]);
    of('trig', 'Vector3.timesMatrix', v3.mulMatrix3({x: 1, y: 2, z: 3}, rpy(0.3, 0.2, 0.1)));
    of('trig', 'Point3.timesMatrix', p3.mulMatrix3({x: -1, y: 0.5, z: 2}, rpy(1, 0, -2)));
    of('exact', 'Matrix3.oneVectorX', m3.fromOneVector(corvel.ONE_VECTOR_X, {x: 0, y: 0, z: 2}));
    of('exact', 'Matrix3.twoVectorXY',
       m3.fromTwoVectors(corvel.TWO_VECTOR_XY, {x: 3, y: 4, z: 0}, {x: -4, y: 3, z: 0}));
    outcome('Matrix3.twoVectorNonOrthogonal',
            () => m3.fromTwoVectors(corvel.TWO_VECTOR_XY, {x: 1, y: 0, z: 0}, {x: 1e-9, y: 1, z: 0}));
    outcome('Matrix3.oneVectorZero', () => m3.fromOneVector(corvel.ONE_VECTOR_Y, zero));

    const identity = {rows: [1, 0, 0, 0, 1, 0, 0, 0, 1]};
    const rowsB = {rows: [0, -1, 0, 1, 0, 0, 0, 0, 1]};
    const sa = {origin: {x: 1, y: 2, z: 3}, matrix: identity};
    const sb = {origin: {x: 0, y: 0, z: 0}, matrix: rowsB};
    const sc = {origin: {x: -0.5, y: 0.25, z: 10}, matrix: rpy(0.3, -0.1, 1.2)};
    of('exact', 'CoordSys.mapPoint', cs.mapPoint3(sa, {x: 1, y: 0, z: 0}, sb));
    of('exact', 'CoordSys.mapVector', cs.mapVector3(sa, {x: 1, y: 0, z: 0}, sb));
    of('trig', 'CoordSys.mapPointTurned', cs.mapPoint3(sc, {x: 1, y: 2, z: 3}, sa));
    of('trig', 'CoordSys.mapVectorTurned', cs.mapVector3(sa, {x: 0, y: 0, z: 1}, sc));

    // The batch mappings of the battery, its NaNs and infinities included
    // (the signalling NaN written by its bits, which no JavaScript number
    // is sure to keep).
    const rebuilt = m3.fromArray(['0x1.e53d3d2b69e23p-2', '-0x1.f11adf74d5551p-3', '-0x1.b16646c365f83p-1',
                                  '-0x1.ab8095b018504p-4', '0x1.e0c535152847cp-1', '-0x1.4f8c8af63a8acp-2',
                                  '0x1.bfb0024f94354p-1', '0x1.f2f2961cfbecap-3', '0x1.adb343a10f011p-2'].map(fromHex));
    const systems = {
        a: {origin: {x: 1, y: 2, z: 3}, matrix: identity},
        b: {origin: {x: -0, y: 0.5, z: -7.25}, matrix: rowsB},
        r: {origin: {x: 1, y: -2, z: 0.5}, matrix: rebuilt},
        c: sc,
    };
    const input = new Float64Array([
        1, 0, 0, -2.5, 3.25, 1e-3, 1e300, -1e-300, 0.1,
        -0, 0, -0, NaN, 2, 3, 4, -Infinity, 5,
        fromHex('0x1.0p-1074'), -fromHex('0x1.0p-1022'), 1.5, 7, 8, 9, 0.3, -0.7, 1e15,
        -1e-20, 6, -6, 0.125, 0.25, 0.5,
        NaN, NaN, NaN, 0, 0, 0,
    ]);
    new BigUint64Array(input.buffer).fill(0xfff4000000000000n, 36, 39);
    for (const [kind, name] of [['exact', 'a-b'], ['exact', 'r-b'], ['exact', 'b-r'], ['trig', 'c-a']]) {
        const from = systems[name[0]];
        const to = systems[name[2]];
        const points = corvel.mapPoints(from, to, input);
        const vectors = corvel.mapVectors(from, to, input);
        for (let i = 0; i < input.length / 3; ++i) {
            values(kind, `batch.mapPoints.${name}.${i}`, Array.from(points.subarray(3 * i, 3 * i + 3)));
            values(kind, `batch.mapVectors.${name}.${i}`, Array.from(vectors.subarray(3 * i, 3 * i + 3)));
        }
    }
    rotationLines(corvel, of, values, outcome);
    estimationLines(corvel, of, values, outcome);
    return lines;
}

// The quaternions, the Euler sequences and their bulk forms.
function rotationLines(corvel, of, values, outcome) {
    const {quaternion: qt, matrix3: m3} = corvel;
    const quaternion = (x, y, z, w, tol) => qt.fromComponents(x, y, z, w, tol);
    // A function reads a quaternion as Quaternion(x, y, z, w) reads it,
    // normalised: the battery's C++ quaternions are these components.
    const q = {x: 0.1, y: -0.2, z: 0.3, w: 0.9};
    const halfTurn = {x: -0.6, y: 0.8, z: 0, w: 0};
    const gltf = [0.3826834, 0, 0, 0.9238795].map(Math.fround);
    of('exact', 'Quaternion.normalised', quaternion(0.1, -0.2, 0.3, 0.9));
    of('exact', 'Quaternion.float32', quaternion(...gltf));
    of('exact', 'Quaternion.huge', quaternion(1e300, 2e300, -2e300, 4e300));
    of('exact', 'Quaternion.canonicalHalfTurn', qt.askCanonical(halfTurn));
    of('exact', 'Quaternion.product', qt.mul(q, {x: 0.5, y: 0.5, z: -0.5, w: 0.5}));
    of('exact', 'Quaternion.inverse', qt.inverse(q));
    of('exact', 'Quaternion.asMatrix3', qt.asMatrix3(q));
    of('exact', 'Quaternion.asMatrix3HalfTurn', qt.asMatrix3(halfTurn));
    of('trig', 'Quaternion.ofMatrix3', qt.fromMatrix3(m3.fromRollPitchYaw(0.1, -0.2, 0.3)));
    of('exact', 'Quaternion.ofMatrix3NearHalfTurn', qt.fromMatrix3(m3.fromArray([-1, 0, 0, 0, -0.6, 0.8, 0, 0.8, 0.6])));
    values('exact', 'Quaternion.equalsNegated', [qt.equal(q, {x: -0.1, y: 0.2, z: -0.3, w: -0.9})]);
    of('exact', 'Quaternion.nlerp', corvel.nlerp(q, halfTurn, 0.25));
    of('trig', 'Quaternion.angleAxis', qt.fromAngleAxis(0.5, {x: 1, y: 1, z: 1}));
    of('trig', 'Quaternion.fromRotationVector', qt.fromRotationVector({x: 0.3, y: -1.2, z: 2}));
    of('trig', 'Quaternion.fromTinyRotationVector', qt.fromRotationVector({x: 1e-9, y: 0, z: -2e-9}));
    of('trig', 'Quaternion.askRotationVector', qt.askRotationVector(q));
    of('trig', 'Quaternion.askRotationVectorHalfTurn', qt.askRotationVector(halfTurn));
    values('trig', 'Quaternion.askAngle', [qt.askAngle(q), qt.askAngle({x: 1e-300, y: 0, z: 0, w: 1}),
                                           qt.askAngleBetween(q, halfTurn)]);
    of('trig', 'Quaternion.slerp', corvel.slerp(q, halfTurn, 0.3));
    of('trig', 'Quaternion.slerpHalfTurnApart', corvel.slerp({x: 0, y: 0, z: 0, w: 1}, {x: 1, y: 0, z: 0, w: 0}, 0.5));
    for (let sequence = 0; sequence < 24; ++sequence) {
        const m = corvel.eulerMatrix(sequence, 0.3, sequence % 12 < 6 ? -0.4 : 1.1, 2.5);
        of('trig', `eulerMatrix.${sequence}`, m);
        const angles = corvel.askEulerAngles(m, sequence);
        values('trig', `askEulerAngles.${sequence}`, [angles.a1, angles.a2, angles.a3]);
        const atLock = corvel.askEulerAngles(corvel.eulerMatrix(sequence, 0.3, sequence % 12 < 6 ? Math.PI / 2 : 0, 2.5),
                                             sequence);
        values('trig', `askEulerAnglesAtLock.${sequence}`, [atLock.a1, atLock.a2, atLock.a3]);
        values('exact', `askEulerAnglesLocked.${sequence}`, [!angles.locked && atLock.locked]);
    }
    const matrices = corvel.quaternionsToMatrices(new Float64Array([0.1, -0.2, 0.3, 0.9, 0, 0, 1, 0]));
    values('exact', 'quaternionsToMatrices', [0, 4, 8, 9, 17].map((k) => matrices[k]));
    values('exact', 'matricesToQuaternions', Array.from(corvel.matricesToQuaternions(matrices, corvel.QUATERNION_WXYZ)));
    outcome('Quaternion.zero', () => quaternion(0, 0, 0, 0));
    outcome('Quaternion.ofReflection', () => qt.fromMatrix3(m3.fromArray([1, 0, 0, 0, -1, 0, 0, 0, 1])));

    // Rows of Euler angles in bulk: a few printed, and every row of a wider
    // set, special values included, against eulerMatrix (any NaN matching a
    // NaN: the engine's NaN bits are its own).
    const rows = new Float64Array([0.3, -0.4, 2.5, 1e22, 0.5, -7, 0, Math.PI / 2, 4096.5,
                                   -2, 3, 1e-9, fromHex('0x1.10ac56ce7302p-2'), -0, 100]);
    const bulk = corvel.eulerToMatrices(corvel.INTRINSIC_ZYZ, rows);
    for (let i = 0; i < 5; ++i) {
        values('trig', `batch.eulerToMatrices.${i}`, Array.from(bulk.subarray(9 * i, 9 * i + 9)));
    }
    const specials = [NaN, Infinity, -Infinity, -0, 1e300, fromHex('0x1.0p-1070'), Math.PI, 4096];
    const angles = new Float64Array(3 * 61).map((_, k) => (k % 7 === 3 ? specials[(k * 5) % 8] : 0.37 * k - 30));
    let same = true;
    for (let sequence = 0; sequence < 24; ++sequence) {
        const wide = corvel.eulerToMatrices(sequence, angles);
        for (let i = 0; i < 61; ++i) {
            const one = corvel.eulerMatrix(sequence, angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]);
            same &&= one.rows.every((value, k) => Object.is(value, wide[9 * i + k]));
        }
    }
    values('exact', 'batch.eulerToMatricesMatchesPerRow', [same]);
}

// The best-fit rotations and frames, the mean and the random rotations.
function estimationLines(corvel, of, values, outcome) {
    const from = new Float64Array([1, 0.5, -0.25, -0.75, 2, 0.125, 0.3, -1.1, 0.9,
                                   1.5, 1.25, -2, 0, -0.5, 1.75, -1, 0.2, 0.6]);
    const to = new Float64Array([0.4, 1.1, 0.1, -1.9, -0.6, 0.8, 1, 0.2, 1.2,
                                 -0.3, 2.6, -1.2, -1.3, 0.3, 1.1, 0.1, -0.9, 0.75]);
    const thin = new Float64Array([1, 1e-4, -2e-4, -0.75, 3e-4, 1e-4, 0.3, -1e-4, 2e-4,
                                   1.5, 2e-4, -3e-4, -2, -1e-4, 1e-4, 0.7, 3e-4, 0]);
    const weights = new Float64Array([1, 0.5, 2, 0.25, 3, 1.5]);
    const fit = corvel.alignVectors(from, to);
    of('exact', 'estimation.alignVectors', fit.rotation);
    values('exact', 'estimation.alignVectorsRssd', [fit.rssd]);
    const thinFit = corvel.alignVectors(thin, to, weights, 1e-12);
    of('exact', 'estimation.alignVectorsThin', thinFit.rotation);
    values('exact', 'estimation.alignVectorsThinRssd', [thinFit.rssd]);
    const planar = from.map((value, k) => (k % 3 === 2 ? 4 : value));
    const frameFit = corvel.alignPoints(planar, to, weights);
    of('exact', 'estimation.alignPoints.origin', frameFit.frame.origin);
    of('exact', 'estimation.alignPoints.matrix', frameFit.frame.matrix);
    values('exact', 'estimation.alignPointsRmsd', [frameFit.rmsd]);
    // Normalised by the function itself, as the battery's Quaternion(x, y, z, w).
    const rotations = new Float64Array(24);
    for (let i = 0; i < 6; ++i) {
        rotations.set([to[3 * i], to[3 * i + 1], to[3 * i + 2], 2 + from[3 * i]], 4 * i);
    }
    of('exact', 'estimation.meanRotation', corvel.meanRotation(rotations, weights));
    outcome('estimation.twoPointsRefused', () => corvel.alignPoints(from.subarray(0, 6), to.subarray(0, 6)));
    of('trig', 'estimation.uniformRotation', corvel.uniformRotation(0.25, 0.5, 0.875));
    const random = corvel.randomRotations(42, 3);
    for (let i = 0; i < 3; ++i) {
        values('trig', `estimation.randomRotations.${i}`, Array.from(random.subarray(4 * i, 4 * i + 4)));
    }
}

/** The lines that differ from the reference's line of the same label. */
export function differences(lines, reference) {
    const expected = new Map(reference.split('\n').filter(Boolean).map((line) => [line.split(' ')[1], line]));
    return lines.filter(([label, line]) => expected.get(label) !== line)
        .map(([label, line]) => `got      ${line}\nexpected ${expected.get(label) ?? `no line ${label}`}`);
}
