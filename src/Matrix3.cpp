#include <corvel/Matrix3.h>
