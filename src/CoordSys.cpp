#include <corvel/CoordSys.h>
