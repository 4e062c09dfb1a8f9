#include <corvel/Point2.h>
