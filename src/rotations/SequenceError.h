#ifndef CORVEL_SRC_ROTATIONS_SEQUENCEERROR_H
#define CORVEL_SRC_ROTATIONS_SEQUENCEERROR_H

namespace corvel::detail {

/// Throws std::invalid_argument for a value outside EulerSequence.
[[noreturn]] void throwUnknownSequence();

}  // namespace corvel::detail

#endif
