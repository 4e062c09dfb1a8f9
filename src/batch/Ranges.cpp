// Kept apart from the library's classes: on Windows GCC marks the type
// information of standard exceptions for export from the DLL when a unit
// declares them after a dllexport class, so the only unit that throws them
// includes no header of the library's classes.

#include "Ranges.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace corvel::batch {

RangeFault rangeFault(const double* in, const double* out, std::size_t count) noexcept
{
    return rangeFault(in, 3, out, 3, count);
}

RangeFault rangeFault(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth,
                      std::size_t count) noexcept
{
    if (count == 0) {
        return RangeFault::None;
    }
    if (in == nullptr || out == nullptr) {
        return RangeFault::Null;
    }
    // Addresses as integers: both ends of each range are compared without
    // forming a pointer past an array that may be shorter than count claims.
    constexpr std::uintptr_t highest = std::numeric_limits<std::uintptr_t>::max();
    const std::uintptr_t inBegin = reinterpret_cast<std::uintptr_t>(in);
    const std::uintptr_t outBegin = reinterpret_cast<std::uintptr_t>(out);
    const std::uintptr_t inGroupBytes = inWidth * sizeof(double);
    const std::uintptr_t outGroupBytes = outWidth * sizeof(double);
    if (count > highest / inGroupBytes || count > highest / outGroupBytes) {
        return RangeFault::TooLarge;
    }
    const std::uintptr_t inBytes = count * inGroupBytes;
    const std::uintptr_t outBytes = count * outGroupBytes;
    if (inBegin > highest - inBytes || outBegin > highest - outBytes) {
        return RangeFault::TooLarge;
    }
    if (in == out && inWidth == outWidth) {
        return RangeFault::None;
    }
    const bool disjoint = inBegin + inBytes <= outBegin || outBegin + outBytes <= inBegin;
    return disjoint ? RangeFault::None : RangeFault::Overlap;
}

void checkRanges(const double* in, const double* out, std::size_t count)
{
    checkRanges(in, 3, out, 3, count);
}

void checkRanges(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth, std::size_t count)
{
    switch (rangeFault(in, inWidth, out, outWidth, count)) {
    case RangeFault::None:
        return;
    case RangeFault::Null:
        throw std::invalid_argument("corvel: null coordinate array");
    case RangeFault::TooLarge:
        throw std::invalid_argument("corvel: more entries than the address space holds");
    case RangeFault::Overlap:
        throw std::invalid_argument("corvel: input and output overlap without being the same");
    }
}

}  // namespace corvel::batch
