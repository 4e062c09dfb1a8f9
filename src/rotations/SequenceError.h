#ifndef CORVEL_SRC_ROTATIONS_SEQUENCEERROR_H
#define CORVEL_SRC_ROTATIONS_SEQUENCEERROR_H

namespace corvel::detail {

/// Whether index is the value of an EulerSequence: the 12 axis orders,
/// each extrinsic and intrinsic.
inline bool isEulerSequence(int index)
{
    return index >= 0 && index < 24;
}

/// Throws std::invalid_argument for a value outside EulerSequence.
[[noreturn]] void throwUnknownSequence();

}  // namespace corvel::detail

#endif
