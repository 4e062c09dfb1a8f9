// Kept apart from the library's classes, as batch/Ranges.cpp is: the only
// unit that throws standard exceptions includes no header of the classes.

#include "InputChecks.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace corvel::estimation {

namespace {

// Whether count elements of elementBytes bytes from begin stay inside the
// address space, compared as integers without forming a pointer past them.
bool fits(const void* begin, std::size_t count, std::size_t elementBytes)
{
    constexpr std::uintptr_t highest = std::numeric_limits<std::uintptr_t>::max();
    if (count > highest / elementBytes) {
        return false;
    }
    return reinterpret_cast<std::uintptr_t>(begin) <= highest - count * elementBytes;
}

}  // namespace

void checkTolerance(double tol)
{
    if (!(tol >= 0.0)) {
        throw std::invalid_argument("corvel: tolerance negative or NaN");
    }
}

void checkArray(const void* data, std::size_t n, std::size_t elementBytes)
{
    if (n == 0) {
        return;
    }
    if (data == nullptr) {
        throw std::invalid_argument("corvel: null array");
    }
    if (!fits(data, n, elementBytes)) {
        throw std::invalid_argument("corvel: more elements than the address space holds");
    }
}

void checkWeights(const double* weights, std::size_t n)
{
    if (weights == nullptr) {
        return;
    }
    checkArray(weights, n, sizeof(double));
    for (std::size_t i = 0; i < n; ++i) {
        if (!(weights[i] >= 0.0 && weights[i] <= std::numeric_limits<double>::max())) {
            throw std::invalid_argument("corvel: weight negative or not finite");
        }
    }
}

void checkUnitInterval(double u1, double u2, double u3)
{
    for (const double u : {u1, u2, u3}) {
        if (!(u >= 0.0 && u <= 1.0)) {
            throw std::invalid_argument("corvel: number outside [0, 1]");
        }
    }
}

void throwNotFinite()
{
    throw std::invalid_argument("corvel: data not finite, or too large to sum");
}

}  // namespace corvel::estimation
