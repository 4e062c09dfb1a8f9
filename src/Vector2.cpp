#include <corvel/Vector2.h>
