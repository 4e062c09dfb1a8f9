#ifndef CORVEL_SRC_DETAIL_EULERFORMS_H
#define CORVEL_SRC_DETAIL_EULERFORMS_H

// Private to the library: the entries of a rotation from the sines and
// cosines of its angles, in the two forms every Euler sequence relabels,
// written once over the type of the numbers: a double for Matrix3 and
// eulerMatrix, or a vector of doubles for the batch kernels, whose lanes
// then do exactly the operations of a double in the same order.
//
// Each sequence is a relabelling of one form: x, y, z (three axes, the form
// of Matrix3(roll, pitch, yaw)) or x, y, x (a repeated axis). The
// relabelling σ sends x, y, z to the sequence's first, second and remaining
// axis; entry (p, q) of the form is entry (σp, σq) of the sequence's matrix.
// An odd σ turns every rotation the other way, so the form takes the angles
// negated. Intrinsic I-J-K by (a1, a2, a3) is extrinsic K-J-I by
// (a3, a2, a1).

namespace corvel {
namespace detail {

/// The rows of Rz(yaw) · Ry(pitch) · Rx(roll) acting on row vectors, as
/// Matrix3(roll, pitch, yaw) writes them, from each angle's cosine and sine.
template <class Number>
void threeAxisEntries(Number cr, Number sr, Number cp, Number sp, Number cy, Number sy, Number* m)
{
    m[0] = cy * cp;
    m[1] = (cy * sp) * sr - sy * cr;
    m[2] = (cy * sp) * cr + sy * sr;
    m[3] = sy * cp;
    m[4] = (sy * sp) * sr + cy * cr;
    m[5] = (sy * sp) * cr - cy * sr;
    m[6] = -sp;
    m[7] = cp * sr;
    m[8] = cp * cr;
}

/// The rows of the x, y, x form, Rx(c) · Ry(b) · Rx(a), from the cosine and
/// sine of a, b and c.
template <class Number>
void repeatedAxisEntries(Number ca, Number sa, Number cb, Number sb, Number cc, Number sc, Number* m)
{
    m[0] = cb;
    m[1] = sb * sa;
    m[2] = sb * ca;
    m[3] = sc * sb;
    m[4] = cc * ca - (sc * cb) * sa;
    m[5] = -(cc * sa) - (sc * cb) * ca;
    m[6] = -(cc * sb);
    m[7] = sc * ca + (cc * cb) * sa;
    m[8] = (cc * cb) * ca - sc * sa;
}

/// How a sequence relabels its form.
struct EulerLayout {
    int axis[3];   ///< σx, σy, σz
    bool repeated; ///< the x, y, x form
    bool negated;  ///< σ is odd: the form takes the angles negated
    bool reversed; ///< intrinsic: the form's first angle is a3, its third a1
};

/// The layout of sequence number index (0 to 23, in the order of
/// corvel::EulerSequence: the twelve extrinsic sequences, then the twelve
/// intrinsic ones with the same letters).
inline EulerLayout eulerLayout(int index)
{
    // Indexed by the extrinsic sequences XYZ, XZY, YXZ, YZX, ZXY, ZYX, XYX,
    // XZX, YXY, YZY, ZXZ, ZYZ.
    constexpr EulerLayout extrinsic[12] = {
        {{0, 1, 2}, false, false, false}, {{0, 2, 1}, false, true, false}, {{1, 0, 2}, false, true, false},
        {{1, 2, 0}, false, false, false}, {{2, 0, 1}, false, false, false}, {{2, 1, 0}, false, true, false},
        {{0, 1, 2}, true, false, false},  {{0, 2, 1}, true, true, false},  {{1, 0, 2}, true, true, false},
        {{1, 2, 0}, true, false, false},  {{2, 0, 1}, true, false, false},  {{2, 1, 0}, true, true, false},
    };
    // Intrinsic I-J-K is extrinsic K-J-I: the letters read backwards.
    constexpr int backwards[12] = {5, 3, 4, 1, 2, 0, 6, 7, 8, 9, 10, 11};
    if (index < 12) {
        return extrinsic[index];
    }
    EulerLayout layout = extrinsic[backwards[index - 12]];
    layout.reversed = true;
    return layout;
}

} // namespace detail
} // namespace corvel

#endif
