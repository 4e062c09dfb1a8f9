#include <corvel/Point4.h>
