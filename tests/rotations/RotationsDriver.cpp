// Reads one operation a line from standard input, its arguments as doubles
// in any form strtod reads (hexadecimal included), and writes the results
// as hexadecimal doubles, one line each, for the scripts that compare them
// with exact values and with SciPy (check_rotations.py).
//
//   q2m x y z w            the stored quaternion, then asMatrix3's nine entries
//   m2q m0 ... m8          Quaternion(Matrix3(m)) as x y z w
//   log x y z w            the stored quaternion, askAngle, askRotationVector
//   exp vx vy vz           fromRotationVector as x y z w
//   e2m seq a1 a2 a3       eulerMatrix's nine entries (seq 0 to 23)
//   m2e seq m0 ... m8      askEulerAngles' three angles and the lock (0 or 1)
//   slerp a(4) b(4) t      slerp(a, b, t) as x y z w
//   nlerp a(4) b(4) t      nlerp(a, b, t) as x y z w
//   mul a(4) b(4)          a * b as x y z w
//   between a(4) b(4)      a.askAngle(b)

#include <corvel/rotations.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<double> readNumbers(std::istringstream& in)
{
    std::vector<double> numbers;
    std::string word;
    while (in >> word) {
        numbers.push_back(std::strtod(word.c_str(), nullptr));
    }
    return numbers;
}

void write(const double* values, int count)
{
    for (int i = 0; i < count; ++i) {
        std::printf(i == 0 ? "%a" : " %a", values[i]);
    }
    std::printf("\n");
}

void write(const corvel::Quaternion& q)
{
    double c[4];
    q.asArray(c);
    write(c, 4);
}

corvel::Quaternion quaternionAt(const std::vector<double>& n, std::size_t at)
{
    return corvel::Quaternion(n[at], n[at + 1], n[at + 2], n[at + 3]);
}

}  // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        const std::vector<double> n = readNumbers(in);
        if (op == "q2m") {
            const corvel::Quaternion q = quaternionAt(n, 0);
            double m[9];
            q.asMatrix3().asArray(m);
            write(q);
            write(m, 9);
        } else if (op == "m2q") {
            write(corvel::Quaternion(Matrix3(n.data())));
        } else if (op == "log") {
            const corvel::Quaternion q = quaternionAt(n, 0);
            double v[3];
            q.askRotationVector().asArray(v);
            const double angle = q.askAngle();
            write(q);
            write(&angle, 1);
            write(v, 3);
        } else if (op == "exp") {
            write(corvel::Quaternion::fromRotationVector(Vector3(n[0], n[1], n[2])));
        } else if (op == "e2m") {
            double m[9];
            corvel::eulerMatrix(static_cast<corvel::EulerSequence>(static_cast<int>(n[0])), n[1], n[2], n[3])
                .asArray(m);
            write(m, 9);
        } else if (op == "m2e") {
            double a[4];
            const bool locked = corvel::askEulerAngles(Matrix3(n.data() + 1),
                                                       static_cast<corvel::EulerSequence>(static_cast<int>(n[0])),
                                                       &a[0], &a[1], &a[2]);
            a[3] = locked ? 1.0 : 0.0;
            write(a, 4);
        } else if (op == "slerp") {
            write(corvel::slerp(quaternionAt(n, 0), quaternionAt(n, 4), n[8]));
        } else if (op == "nlerp") {
            write(corvel::nlerp(quaternionAt(n, 0), quaternionAt(n, 4), n[8]));
        } else if (op == "mul") {
            write(quaternionAt(n, 0) * quaternionAt(n, 4));
        } else if (op == "between") {
            const double angle = quaternionAt(n, 0).askAngle(quaternionAt(n, 4));
            write(&angle, 1);
        } else {
            std::fprintf(stderr, "unknown operation: %s\n", op.c_str());
            return 1;
        }
    }
    return 0;
}
