// Compiled by tsc --strict against the installed package's declarations:
// what a TypeScript user writes must type-check, and misuse must not.
import {load, ZeroVectorError, CorvelError, ONE_VECTOR_X, type CoordSys, type Vector3, type Corvel} from 'corvel';

async function main(): Promise<number> {
    const corvel: Corvel = await load({simd: false});
    const v: Vector3 = corvel.vector3.cross({x: 1, y: 0, z: 0}, {x: 0, y: 1, z: 0});
    const unit: Vector3 = corvel.vector3.askUnit(v);
    const parallel: boolean = corvel.vector3.isParallel(v, unit);
    const m = corvel.matrix3.fromOneVector(ONE_VECTOR_X, v);
    const frame: CoordSys = {origin: {x: 1, y: 2, z: 3}, matrix: corvel.matrix3.fromArray(m.rows)};
    const angles: {roll: number; pitch: number; yaw: number} = corvel.matrix3.askRollPitchYaw(frame.matrix);
    const mapped: Float64Array = corvel.mapPoints(frame, frame, new Float64Array([1, 2, 3]));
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
    return angles.roll + mapped[0] + (parallel ? 1 : 0) + corvel.version.major;
}

void main();
