#ifndef CORVEL_SRC_COMPONENTINDEX_H
#define CORVEL_SRC_COMPONENTINDEX_H

// Private to the library: the lookup behind the operator[] of every vector
// and point, so that they all reject a bad index the same way.

#include <cstddef>
#include <cstdint>

#include <corvel/VectorMath.h>

/// The component that index names among `components` (x first), comparing
/// the index with 0, 1, ... in turn. Any other value, including one outside
/// the enumerators, throws VectorMathBadIndex carrying it before anything is
/// handed out.
template <std::size_t Count>
const double& componentAt(VectorMathCoordType index, const double* const (&components)[Count])
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (index == static_cast<VectorMathCoordType>(static_cast<std::int32_t>(i))) {
            return *components[i];
        }
    }
    throw VectorMathBadIndex(index);
}

#endif
