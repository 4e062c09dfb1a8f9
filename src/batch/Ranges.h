#ifndef CORVEL_SRC_BATCH_RANGES_H
#define CORVEL_SRC_BATCH_RANGES_H

#include <cstddef>

namespace corvel::batch {

/// What is wrong with count triples read from in and written to out.
enum class RangeFault { None, Null, TooLarge, Overlap };

/// Null when count > 0 and in or out is null, TooLarge when count triples
/// do not fit in the address space, Overlap when the two ranges of count
/// triples overlap without being the same range; None otherwise.
RangeFault rangeFault(const double* in, const double* out, std::size_t count) noexcept;

/// The same for count groups of inWidth doubles read from in and count
/// groups of outWidth doubles written to out; in == out is allowed only
/// when the widths are equal.
RangeFault rangeFault(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth,
                      std::size_t count) noexcept;

/// Throws std::invalid_argument when rangeFault finds a fault.
void checkRanges(const double* in, const double* out, std::size_t count);

/// Throws std::invalid_argument when the rangeFault of groups finds a fault.
void checkRanges(const double* in, std::size_t inWidth, const double* out, std::size_t outWidth, std::size_t count);

}  // namespace corvel::batch

#endif
