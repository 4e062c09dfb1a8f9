// A short tour of corvel: run it first.
#include <corvel/corvel.h>

#include <cstdio>

int main()
{
    const Vector3 a(1.0, 2.0, 3.0);
    const Vector3 b(4.0, 5.0, 6.0);
    std::printf("a . b = %.17g\n", a.dot(b));
    return 0;
}
