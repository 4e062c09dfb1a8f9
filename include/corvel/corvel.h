#ifndef CORVEL_CORVEL_H
#define CORVEL_CORVEL_H

/// @file corvel.h
/// Includes every class of the library and the frame helpers. The
/// standard-library adaptors of std.h, io.h and fmt.h are included on
/// their own, since they add names outside namespace corvel.

#include <corvel/VectorMath.h>
#include <corvel/Vector3.h>
#include <corvel/Point3.h>
#include <corvel/Point4.h>
#include <corvel/Matrix3.h>
#include <corvel/CoordSys.h>
#include <corvel/Vector2.h>
#include <corvel/Point2.h>
#include <corvel/frames.h>
#include <corvel/rotations.h>
#include <corvel/batch.h>
#include <corvel/version.h>

#endif
