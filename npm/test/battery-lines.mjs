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
                        BadIndexError: 'VectorMathBadIndex', InvalidArgumentError: 'std::invalid_argument'};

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
    return lines;
}

/** The lines that differ from the reference's line of the same label. */
export function differences(lines, reference) {
    const expected = new Map(reference.split('\n').filter(Boolean).map((line) => [line.split(' ')[1], line]));
    return lines.filter(([label, line]) => expected.get(label) !== line)
        .map(([label, line]) => `got      ${line}\nexpected ${expected.get(label) ?? `no line ${label}`}`);
}
