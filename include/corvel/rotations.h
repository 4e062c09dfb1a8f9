#ifndef CORVEL_ROTATIONS_H
#define CORVEL_ROTATIONS_H

/// @file rotations.h
/// Rotations in the forms other software holds them: unit quaternions,
/// rotation vectors, the 24 Euler sequences, and interpolation between
/// rotations.
///
/// Conventions:
/// - corvel::Quaternion is a unit quaternion (x, y, z, w), with w the scalar,
///   Hamilton's product, and active rotation.
/// - `v * q.asMatrix3()` turns v exactly as SciPy's
///   `Rotation.from_quat([x, y, z, w]).apply(v)`, Eigen's `q * v`, tf2 and
///   glTF do.
/// - The rows of `q.asMatrix3()` are the rows of SciPy's `as_matrix()`: its
///   matrix read row by row is `Matrix3{nine}` (the array constructor).
/// - `a * b` applies a first, as Matrix3's product does. So SciPy's
///   `r1 * r2`, Eigen's `q1 * q2` and tf2's `q1 * q2` are corvel's
///   `q2 * q1`.
/// - `Matrix3(roll, pitch, yaw)` is SciPy's
///   `from_euler('xyz', [roll, pitch, yaw])`: extrinsic x, y, z, which is
///   intrinsic Z-Y-X with the angles reversed. It is
///   `eulerMatrix(EulerSequence::ExtrinsicXYZ, roll, pitch, yaw)`.
///
/// Angles are in radians. Every result is the same, bit for bit, on every
/// target.

#include <corvel/Matrix3.h>
#include <corvel/Vector3.h>
#include <corvel/VectorMath.h>
#include <corvel/corvel_export.h>

namespace corvel {

namespace detail {
struct QuaternionAccess;
}

/// The order of the four components of a quaternion in an array.
enum class QuaternionOrder : int {
    XYZW = 0,  ///< scalar last: SciPy, ROS, glTF, Eigen's coeffs()
    WXYZ = 1   ///< scalar first
};

/// Thrown by Quaternion(const Matrix3&) (and matricesToQuaternions) for a
/// matrix whose determinant is negative: an orthonormal matrix that includes
/// a reflection, which no rotation gives.
class CORVEL_EXPORT NotARotation : public VectorMathException {
public:
    /// Carries no data.
    NotARotation();
    /// Copies nothing: the class holds no data.
    NotARotation(const NotARotation& other);
    /// Copies nothing; returns this object.
    NotARotation& operator=(const NotARotation& other);
    /// Virtual, so that a handler of the base destroys the whole exception.
    ~NotARotation() override;
};

/// A rotation as a unit quaternion (x, y, z, w), w the scalar.
///
/// q and −q are the same rotation: == and isEqual compare rotations, and
/// askCanonical picks one of the two. Every constructor leaves the
/// quaternion of unit length up to rounding.
class CORVEL_EXPORT Quaternion {
public:
    /// The identity (0, 0, 0, 1).
    Quaternion();
    /// (x, y, z, w) scaled to unit length (times the reciprocal of its
    /// length), so that quaternions rounded to float (glTF, ROS) become
    /// unit again; the length is taken without overflow or underflow.
    /// Components whose length is within 2^-51 of 1, the components of
    /// every Quaternion among them, are kept bit for bit.
    /// @throws VectorMathZeroVector when the length is at most tol, or is
    /// infinite or NaN.
    Quaternion(double x, double y, double z, double w, double tol = VectorMathDefaultTolerance);
    /// The four doubles at components, in the given order, normalised as by
    /// the constructor above. There is deliberately no other constructor
    /// from four doubles with w first.
    /// @throws VectorMathZeroVector as the constructor above.
    Quaternion(const double* components, QuaternionOrder order, double tol = VectorMathDefaultTolerance);
    /// The right-handed rotation by angle about axis, as Matrix3(angle,
    /// axis): the axis need not be of unit length, and one shorter than
    /// VectorMathDefaultTolerance (1e-10), or of NaN length, gives the
    /// identity. A NaN angle gives NaN components. Never throws.
    Quaternion(double angle, const Vector3& axis);
    /// The rotation of m, from the largest of the four components (Shepperd
    /// and Markley), so that it stays exact near a half turn; canonical as
    /// askCanonical. A matrix with NaN entries gives NaN components.
    /// @throws NotARotation when m's determinant is negative.
    explicit Quaternion(const Matrix3& m);
    /// The exponential map: the rotation by |v| radians about v's direction,
    /// the identity for v = 0 (a series keeps tiny vectors exact). Never
    /// throws; infinite or NaN components give NaN components.
    static Quaternion fromRotationVector(const Vector3& v);

    /// The component x, y, z or w, selected by VectorMathCoordX,
    /// VectorMathCoordY, VectorMathCoordZ or VectorMathCoordW, as Point4.
    /// @throws VectorMathBadIndex carrying index for any other value.
    double operator[](VectorMathCoordType index) const;
    /// Writes the four components in the given order to components[0] to
    /// components[3].
    void asArray(double* components, QuaternionOrder order = QuaternionOrder::XYZW) const;

    /// The rotation as a Matrix3, the rows of SciPy's as_matrix(); its
    /// entries pass Matrix3's orthonormality test and are kept as computed.
    Matrix3 asMatrix3() const;
    /// The one of q and −q with w > 0, or, when w is zero, with the first
    /// non-zero of x, y, z positive (SciPy's rule; the sign of a zero is not
    /// looked at).
    Quaternion askCanonical() const;
    /// The logarithm: the rotation vector, along the axis with length the
    /// angle in [0, π], the angle from atan2(|(x, y, z)|, |w|). At exactly a
    /// half turn (w = 0) the axis is that of askCanonical.
    Vector3 askRotationVector() const;
    /// The angle of the rotation in [0, π], from atan2, accurate down to the
    /// smallest angles.
    double askAngle() const;
    /// The angle in [0, π] of the rotation that takes this one to other,
    /// from atan2 of the distances between the two quaternions (with other's
    /// sign chosen nearer), accurate for nearby rotations.
    double askAngle(const Quaternion& other) const;

    /// The opposite rotation (−x, −y, −z, w): q * q.inverse() is the
    /// identity up to rounding.
    Quaternion inverse() const;
    /// The composition: this rotation applied first and other second, so
    /// that (v * a.asMatrix3()) * b.asMatrix3() turns v as (a * b).asMatrix3()
    /// does; the Hamilton product other·this, normalised.
    Quaternion operator*(const Quaternion& other) const;

    /// True when askAngle(other) is at most tol: q equals −q. False when
    /// either holds NaN.
    bool isEqual(const Quaternion& other, double tol = VectorMathDefaultTolerance) const;
    /// isEqual(other, VectorMathDefaultTolerance): within 1e-10 radians.
    bool operator==(const Quaternion& other) const;
    /// The negation of isEqual(other, VectorMathDefaultTolerance).
    bool operator!=(const Quaternion& other) const;

private:
    friend struct detail::QuaternionAccess;
    struct Unnormalised {};
    /// Stores the components as given.
    Quaternion(Unnormalised, double x, double y, double z, double w);

    double x;
    double y;
    double z;
    double w;
};

/// The rotation a fraction t of the way from a to b along the great arc,
/// at constant angular speed, the short way round: b's sign is flipped when
/// a · b < 0. t = 0 gives a and t = 1 gives b, or −b when the sign was
/// flipped, exactly. Equal and opposite (q and −q) inputs give a for every
/// t. Two rotations exactly a half turn apart (a · b = 0) have no shorter
/// way: b is then taken as given. t outside [0, 1] extrapolates. Never
/// throws.
CORVEL_EXPORT Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);

/// The linear blend of a and b' with weights 1 − t and t, normalised, b'
/// the sign of b nearer a as in slerp, with the same ends, ties and
/// half-turn rule; quicker than slerp, with the angle not proportional to
/// t. Never throws.
CORVEL_EXPORT Quaternion nlerp(const Quaternion& a, const Quaternion& b, double t);

/// The 24 Euler sequences. Extrinsic turns about the fixed axes, the first
/// letter first (SciPy's lower-case 'xyz'); intrinsic turns about the axes
/// as they move, the first letter first (SciPy's upper-case 'XYZ').
/// Intrinsic I-J-K by (a1, a2, a3) is extrinsic K-J-I by (a3, a2, a1).
enum class EulerSequence : int {
    ExtrinsicXYZ = 0,  ///< Matrix3(roll, pitch, yaw)
    ExtrinsicXZY = 1,
    ExtrinsicYXZ = 2,
    ExtrinsicYZX = 3,
    ExtrinsicZXY = 4,
    ExtrinsicZYX = 5,
    ExtrinsicXYX = 6,
    ExtrinsicXZX = 7,
    ExtrinsicYXY = 8,
    ExtrinsicYZY = 9,
    ExtrinsicZXZ = 10,
    ExtrinsicZYZ = 11,
    IntrinsicXYZ = 12,
    IntrinsicXZY = 13,
    IntrinsicYXZ = 14,
    IntrinsicYZX = 15,
    IntrinsicZXY = 16,
    IntrinsicZYX = 17,  ///< yaw, pitch, roll: Matrix3(a3, a2, a1)
    IntrinsicXYX = 18,
    IntrinsicXZX = 19,
    IntrinsicYXY = 20,
    IntrinsicYZY = 21,
    IntrinsicZXZ = 22,
    IntrinsicZYZ = 23
};

/// The rotation by a1 about the sequence's first axis, then a2 about its
/// second, then a3 about its third (radians, right-hand rule), as SciPy's
/// from_euler. ExtrinsicXYZ gives Matrix3(a1, a2, a3) bit for bit; every
/// other sequence relabels the axes of Matrix3(±a1, ±a2, ±a3) or of the
/// matrix of its repeated-axis form. Any angles are accepted; NaN gives
/// NaN entries.
/// @throws std::invalid_argument when sequence is none of the 24 values.
CORVEL_EXPORT Matrix3 eulerMatrix(EulerSequence sequence, double a1, double a2, double a3);

/// Writes the angles of m in sequence through a1, a2 and a3, so that
/// `eulerMatrix(sequence, *a1, *a2, *a3)` is m up to rounding. Ranges: a1 and
/// a3 in (−π, π]; a2 in [−π/2, π/2] for the six sequences of three axes,
/// in [0, π] for the six with a repeated axis. Nothing is folded: a yaw
/// beyond ±π/2 is reported as it is.
///
/// Returns true at gimbal lock, when the first and third axes line up
/// (the sine of a2's distance from its lock is at most 1e-10): only their
/// combination is known, the third angle is set to 0 and the first takes
/// it all, as SciPy does. ExtrinsicXYZ gives askRollPitchYaw's angles bit
/// for bit (with its snapping to quarter turns) and returns true where
/// that reports yaw 0 for a lock. Other sequences give NaN angles for NaN
/// entries. A gimbal lock gives no warning and no exception.
/// @throws std::invalid_argument when sequence is none of the 24 values.
CORVEL_EXPORT bool askEulerAngles(const Matrix3& m, EulerSequence sequence, double* a1, double* a2, double* a3);

}  // namespace corvel

#endif
