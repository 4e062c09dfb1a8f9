#ifndef CORVEL_SRC_FULLTURN_H
#define CORVEL_SRC_FULLTURN_H

// Private to the library: the full turn that both askAngle members add to a
// negative angle, so that plane and space agree on its last bit.

/// Twice the double nearest π.
constexpr double fullTurn = 6.283185307179586;

#endif
