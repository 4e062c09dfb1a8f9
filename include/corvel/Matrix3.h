#ifndef CORVEL_MATRIX3_H
#define CORVEL_MATRIX3_H

/// @file Matrix3.h
/// The 3×3 orientation matrix, kept orthonormal.

#include <corvel/VectorMath.h>
#include <corvel/Vector3.h>

/// A 3×3 orientation matrix made of three Vector3 rows.
///
/// Entry m[i][j] is component j of row i; the rows are the axes of a frame.
/// A vector is turned as `v * M` = (v · row 0, v · row 1, v · row 2), and the
/// left operand of a product is applied first: (v * A) * B == v * (A * B).
///
/// Every matrix handed out passes the orthonormality test (rows of unit
/// length, mutually perpendicular, within 1e-14): the constructors other than
/// the identity and the copy, the product and the transpose end by leaving a
/// passing matrix untouched and rebuilding any other as a rotation through
/// its roll, pitch and yaw. A matrix whose test quantities are NaN passes.
///
/// Orientation angles, in radians: R = Rz(yaw) · Ry(pitch) · Rx(roll), each
/// turn counter-clockwise about a fixed axis seen from its positive end.
class CORVEL_EXPORT Matrix3 {
public:
    /// Which axis the vector of the one-vector constructor gives.
    enum OneVectorInput : int {
        OneVectorX = 0,  ///< the vector gives the x axis (row 0)
        OneVectorY = 1,  ///< the vector gives the y axis (row 1)
        OneVectorZ = 2   ///< the vector gives the z axis (row 2)
    };

    /// Which axes the two vectors of the two-vector constructor give; the
    /// third axis is first × second, so the frame is always right-handed.
    enum TwoVectorInput : int {
        TwoVectorXY = 0,  ///< first gives x (row 0), second y (row 1)
        TwoVectorYZ = 1,  ///< first gives y (row 1), second z (row 2)
        TwoVectorZX = 2   ///< first gives z (row 2), second x (row 0)
    };

    /// @name Construction
    /// @{
    /// The identity.
    Matrix3();
    /// Copies the nine entries.
    Matrix3(const Matrix3& other);
    /// Copies the nine entries; returns this matrix.
    Matrix3& operator=(const Matrix3& other);
    /// Nothing to release.
    virtual ~Matrix3();

    /// Nine entries row by row, in the order asArray writes them, then
    /// orthonormalized. Never throws.
    explicit Matrix3(const double* const entries);
    /// From roll, pitch and yaw in radians: Rz(yaw) · Ry(pitch) · Rx(roll),
    /// then orthonormalized. Never throws.
    Matrix3(double roll, double pitch, double yaw);
    /// The right-handed rotation by angle (radians) about axis, then
    /// orthonormalized. An axis shorter than VectorMathDefaultTolerance (or of
    /// NaN length) gives the identity. Never throws.
    Matrix3(double angle, const Vector3& axis);
    /// A frame with v as the named axis and v.askPerpendicular() as the next
    /// axis in cyclic order.
    /// @throws VectorMathZeroVector when v or its perpendicular is shorter
    /// than VectorMathDefaultTolerance.
    Matrix3(OneVectorInput kind, const Vector3& v);
    /// A right-handed frame from two perpendicular vectors.
    /// @throws VectorMathZeroVector when first, then second, is shorter than
    /// VectorMathDefaultTolerance, or when the cross product of their unit
    /// vectors has no direction.
    /// @throws VectorMathNonOrthogonal when both lengths pass and the absolute
    /// cosine between them exceeds VectorMathDefaultTolerance.
    Matrix3(TwoVectorInput kind, const Vector3& first, const Vector3& second);
    /// @}

    /// @name Access and comparison
    /// @{
    /// A copy of row 0, 1 or 2. @throws VectorMathBadIndex for any other index.
    const Vector3 operator[](VectorMathCoordType index) const;
    /// Writes the nine entries row by row to entries[0..8].
    void asArray(double* const entries) const;
    /// True when each row equals the other's row of the same index within tol.
    bool isEqual(const Matrix3& other, double tol = VectorMathDefaultTolerance) const;
    /// isEqual with VectorMathDefaultTolerance.
    bool operator==(const Matrix3& other) const;
    /// The negation of isEqual with VectorMathDefaultTolerance.
    bool operator!=(const Matrix3& other) const;
    /// The determinant, expanded along the first column: +1 for a rotation,
    /// −1 for an orthonormal matrix that includes a reflection.
    double askDeterminant() const;
    /// Writes roll in (−π, π], pitch in [−π/2, π/2] and yaw in (−π, π], in
    /// radians. At pitch ±90° the yaw is 0 and the roll takes the combination.
    void askRollPitchYaw(double* roll, double* pitch, double* yaw) const;
    /// @}

    /// @name Products
    /// @{
    /// Rows and columns exchanged, then orthonormalized: the inverse rotation.
    const Matrix3 transpose() const;
    /// The composition: this matrix applied first, m second; orthonormalized.
    const Matrix3 operator*(const Matrix3& m) const;
    /// Replaces this matrix by this * m; `a *= a` equals `a * a`.
    Matrix3& operator*=(const Matrix3& m);
    /// @}

private:
    friend class Matrix3Inspector;

    /// The (cosine, sine) pair of one angle.
    class CORVEL_EXPORT TrigValues {
    public:
        /// (cos(angle), sin(angle)), not normalised.
        explicit TrigValues(double angle);
        /// Stores the pair, then adjustValues(VectorMathDefaultTolerance).
        TrigValues(double cosine, double sine);
        virtual ~TrigValues();
        /// Stores the pair, then adjustValues(VectorMathDefaultTolerance).
        void initialize(double cosine, double sine);
        double askCosine() const;
        double askSine() const;
        /// atan2(sine, cosine), in (−π, π].
        double askAngle() const;
        /// Snaps the pair onto an axis, or restores cosine² + sine² = 1.
        void adjustValues(double tol);

    private:
        double cosine;
        double sine;
    };

    /// Always throws VectorMathNonOrthogonal. Being private, it also stops an
    /// integer literal from turning into an angle in radians.
    Matrix3(int, const Vector3&);

    void initialize(const Vector3& r0, const Vector3& r1, const Vector3& r2);
    void initialize(const TrigValues& roll, const TrigValues& pitch, const TrigValues& yaw);
    void initialize(TwoVectorInput kind, const Vector3& first, const Vector3& second);
    /// Column 0.
    const Vector3 askTopVector() const;
    /// Column 1.
    const Vector3 askMiddleVector() const;
    /// Column 2.
    const Vector3 askBottomVector() const;
    void askAngleCosines(TrigValues* roll, TrigValues* pitch, TrigValues* yaw) const;
    bool isOrthoNormal() const;
    bool adjustAxes();
    void reconstructMatrix(bool adjust);
    bool orthoNormalize();

    Vector3 rows[3];
};

#endif
