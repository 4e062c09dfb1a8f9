// Kept apart from the library's classes, as batch/Ranges.cpp is: on Windows
// GCC marks the type information of standard exceptions for export from the
// DLL when a unit declares them after a dllexport class.

#include "rotations/SequenceError.h"

#include <stdexcept>

namespace corvel::detail {

void throwUnknownSequence()
{
    throw std::invalid_argument("corvel: not an Euler sequence");
}

}  // namespace corvel::detail
