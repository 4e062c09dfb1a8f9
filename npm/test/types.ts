// Compiled by tsc --strict against the installed package's declarations:
// what a TypeScript user writes must type-check, and misuse must not.
import {load, ZeroVectorError, CorvelError, DegenerateDataError, NotARotationError, ONE_VECTOR_X, QUATERNION_WXYZ,
        INTRINSIC_ZYX, type CoordSys, type Vector3, type Quaternion, type Matrix3, type Corvel} from 'corvel';

async function main(): Promise<number> {
    const corvel: Corvel = await load({simd: false});
    const v: Vector3 = corvel.vector3.cross({x: 1, y: 0, z: 0}, {x: 0, y: 1, z: 0});
    const unit: Vector3 = corvel.vector3.askUnit(v);
    const parallel: boolean = corvel.vector3.isParallel(v, unit);
    const m = corvel.matrix3.fromOneVector(ONE_VECTOR_X, v);
    const frame: CoordSys = {origin: {x: 1, y: 2, z: 3}, matrix: corvel.matrix3.fromArray(m.rows)};
    const angles: {roll: number; pitch: number; yaw: number} = corvel.matrix3.askRollPitchYaw(frame.matrix);
    const mapped: Float64Array = corvel.mapPoints(frame, frame, new Float64Array([1, 2, 3]));
    const q: Quaternion = corvel.quaternion.fromComponents(0, 0, 0.6, 0.8);
    const matrices: Float64Array = corvel.quaternionsToMatrices(new Float64Array([q.x, q.y, q.z, q.w]), QUATERNION_WXYZ);
    const back: Float64Array = corvel.matricesToQuaternions(matrices);
    const euler: Float64Array = corvel.eulerToMatrices(INTRINSIC_ZYX, new Float64Array([0.1, 0.2, 0.3]));
    const angles3: {a1: number; a2: number; a3: number; locked: boolean} = corvel.askEulerAngles(m, INTRINSIC_ZYX);
    const fit: {rotation: Matrix3; rssd: number} = corvel.alignVectors(mapped, mapped);
    const weighted: {frame: CoordSys; rmsd: number} = corvel.alignPoints(mapped, mapped, null, 1e-12);
    const mean: Quaternion = corvel.meanRotation(back, new Float64Array([1]));
    const random: Float64Array = corvel.randomRotations(2n ** 63n, 2);
    const uniform: Quaternion = corvel.uniformRotation(0.1, 0.2, 0.3);
    const errors: (typeof CorvelError)[] = [DegenerateDataError, NotARotationError];
    // @ts-expect-error the Euler sequences are those of the C enumeration
    corvel.eulerMatrix(24, 0, 0, 0);
    // @ts-expect-error the bulk rotations take Float64Arrays
    corvel.quaternionsToMatrices([0, 0, 0, 1]);
    // @ts-expect-error the results of a fit are named
    corvel.alignVectors(mapped, mapped).out;
    try {
        corvel.vector3.askUnit({x: 0, y: 0, z: 0});
    } catch (error) {
        if (error instanceof ZeroVectorError) {
            const status: number = error.status;
            const base: CorvelError = error;
            return status + base.message.length;
        }
    }
    // @ts-expect-error a Vector3 has three components
    corvel.vector3.add({x: 1, y: 2}, v);
    // @ts-expect-error the axis kinds are those of the C enumeration
    corvel.matrix3.fromOneVector(7, v);
    // @ts-expect-error the bulk mappings take Float64Arrays
    corvel.mapPoints(frame, frame, [1, 2, 3]);
    return angles.roll + mapped[0] + (parallel ? 1 : 0) + corvel.version.major + euler[0] + angles3.a1
        + fit.rssd + weighted.rmsd + mean.w + random[0] + uniform.w + errors.length;
}

void main();
