#include <corvel/Point3.h>
