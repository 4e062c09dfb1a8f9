// Kept apart from the library's classes, as batch/Ranges.cpp is: the only
// unit that throws standard exceptions includes no header of the classes.

#include "InputChecks.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace corvel::estimation {

namespace {

// Whether count elements of elementBytes bytes from begin stay inside the
// address space, compared as integers without forming a pointer past them.
bool fits(const void* begin, std::size_t count, std::size_t elementBytes) noexcept
{
    constexpr std::uintptr_t highest = std::numeric_limits<std::uintptr_t>::max();
    if (count > highest / elementBytes) {
        return false;
    }
    return reinterpret_cast<std::uintptr_t>(begin) <= highest - count * elementBytes;
}

}  // namespace

Outcome checkTolerance(double tol) noexcept
{
    return tol >= 0.0 ? Outcome::Ok : Outcome::BadTolerance;
}

Outcome checkArray(const void* data, std::size_t n, std::size_t elementBytes) noexcept
{
    if (n == 0) {
        return Outcome::Ok;
    }
    if (data == nullptr) {
        return Outcome::NullArray;
    }
    return fits(data, n, elementBytes) ? Outcome::Ok : Outcome::TooLarge;
}

Outcome checkWeights(const double* weights, std::size_t n) noexcept
{
    if (weights == nullptr) {
        return Outcome::Ok;
    }
    const Outcome array = checkArray(weights, n, sizeof(double));
    if (array != Outcome::Ok) {
        return array;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!(weights[i] >= 0.0 && weights[i] <= std::numeric_limits<double>::max())) {
            return Outcome::BadWeight;
        }
    }
    return Outcome::Ok;
}

Outcome checkUnitInterval(double u1, double u2, double u3) noexcept
{
    for (const double u : {u1, u2, u3}) {
        if (!(u >= 0.0 && u <= 1.0)) {
            return Outcome::OutsideUnitInterval;
        }
    }
    return Outcome::Ok;
}

void throwInvalidArgument(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
    case Outcome::Degenerate:
        return;
    case Outcome::BadTolerance:
        throw std::invalid_argument("corvel: tolerance negative or NaN");
    case Outcome::NullArray:
        throw std::invalid_argument("corvel: null array");
    case Outcome::TooLarge:
        throw std::invalid_argument("corvel: more elements than the address space holds");
    case Outcome::BadWeight:
        throw std::invalid_argument("corvel: weight negative or not finite");
    case Outcome::NotFinite:
        throw std::invalid_argument("corvel: data not finite");
    case Outcome::OutsideUnitInterval:
        throw std::invalid_argument("corvel: number outside [0, 1]");
    }
}

}  // namespace corvel::estimation
