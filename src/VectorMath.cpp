#include <corvel/VectorMath.h>

// The destructors are defined here, out of line, so that the vtables and the
// type information of the exceptions live in the library alone: a program
// that catches them by type matches the library's own type_info objects.

VectorMathException::VectorMathException() = default;
VectorMathException::VectorMathException(const VectorMathException&) = default;
VectorMathException& VectorMathException::operator=(const VectorMathException&) = default;
VectorMathException::~VectorMathException() = default;

VectorMathBadIndex::VectorMathBadIndex(VectorMathCoordType index) : index(index) {}
VectorMathBadIndex::VectorMathBadIndex(const VectorMathBadIndex&) = default;
VectorMathBadIndex& VectorMathBadIndex::operator=(const VectorMathBadIndex&) = default;
VectorMathBadIndex::~VectorMathBadIndex() = default;

VectorMathCoordType VectorMathBadIndex::askIndex() const
{
    return index;
}

VectorMathZeroVector::VectorMathZeroVector() = default;
VectorMathZeroVector::VectorMathZeroVector(const VectorMathZeroVector&) = default;
VectorMathZeroVector& VectorMathZeroVector::operator=(const VectorMathZeroVector&) = default;
VectorMathZeroVector::~VectorMathZeroVector() = default;

VectorMathNonOrthogonal::VectorMathNonOrthogonal() = default;
VectorMathNonOrthogonal::VectorMathNonOrthogonal(const VectorMathNonOrthogonal&) = default;
VectorMathNonOrthogonal& VectorMathNonOrthogonal::operator=(const VectorMathNonOrthogonal&) = default;
VectorMathNonOrthogonal::~VectorMathNonOrthogonal() = default;
