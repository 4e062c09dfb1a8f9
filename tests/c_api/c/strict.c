/* The header under the strictest options a C caller may compile with: every
 * warning an error, unused constants of headers reported
 * (-Wunused-const-variable=2), and enumerations as small as their values
 * allow (-fshort-enums), under which a status must still be an int. The
 * header's constants go unused here, as in most programs. */

#include <corvel/c_api.h>

typedef char corvel_status_is_an_int[sizeof(corvel_status) == sizeof(int) ? 1 : -1];
