// Kept apart from the library's classes: on Windows GCC marks the type
// information of standard exceptions for export from the DLL when a unit
// declares them after a dllexport class, so the only unit that throws them
// includes no header of the library's classes.

#include "Ranges.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace corvel::batch {

namespace {

// The fault of count items; sameIsFine tells whether in == out is a fault.
RangeFault faultOf(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth,
                   std::size_t count, bool sameIsFine) noexcept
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
    const std::uintptr_t inItemBytes = inWidth * sizeof(double);
    const std::uintptr_t outItemBytes = outWidth * sizeof(double);
    if (count > highest / inItemBytes || count > highest / outItemBytes) {
        return RangeFault::TooLarge;
    }
    const std::uintptr_t inBytes = count * inItemBytes;
    const std::uintptr_t outBytes = count * outItemBytes;
    if (inBegin > highest - inBytes || outBegin > highest - outBytes) {
        return RangeFault::TooLarge;
    }
    if (sameIsFine && in == out) {
        return RangeFault::None;
    }
    const bool disjoint = inBegin + inBytes <= outBegin || outBegin + outBytes <= inBegin;
    return disjoint ? RangeFault::None : RangeFault::Overlap;
}

// The messages of the triples of the mappings, or of rows of other widths.
void throwFault(RangeFault fault, bool triples)
{
    switch (fault) {
    case RangeFault::None:
        return;
    case RangeFault::Null:
        throw std::invalid_argument(triples ? "corvel: null coordinate array" : "corvel: null array");
    case RangeFault::TooLarge:
        throw std::invalid_argument(triples ? "corvel: more triples than the address space holds"
                                            : "corvel: more rows than the address space holds");
    case RangeFault::Overlap:
        throw std::invalid_argument(triples ? "corvel: input and output overlap without being the same"
                                            : "corvel: input and output overlap");
    }
}

}  // namespace

RangeFault rangeFault(const double* in, const double* out, std::size_t count) noexcept
{
    return faultOf(in, 3, out, 3, count, true);
}

void checkRanges(const double* in, const double* out, std::size_t count)
{
    throwFault(rangeFault(in, out, count), true);
}

RangeFault rangeFault(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth,
                      std::size_t count) noexcept
{
    return faultOf(in, inWidth, out, outWidth, count, false);
}

void checkRanges(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth,
                 std::size_t count)
{
    throwFault(rangeFault(in, inWidth, out, outWidth, count), false);
}

}  // namespace corvel::batch
