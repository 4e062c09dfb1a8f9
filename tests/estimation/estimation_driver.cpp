// Runs the estimators on data read from standard input and prints their
// results as hexadecimal doubles, for compare_scipy.py. Each request is a
// line of words:
//   vectors N W TOL  then N lines "from(3) to(3) [weight]" (W: 1 weighted, 0 not)
//   points N W TOL   the same; prints the origin, then the matrix
//   mean N W TOL     then N lines "x y z w [weight]"
//   random SEED N    no data; prints N quaternions
// Every number is a double as C's %a writes it (or any text strtod reads).
// Each answer is one line: the doubles, then the residual for the fits, or
// the word "degenerate" when the data pin no rotation.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <corvel/estimation.h>

namespace {

double readDouble()
{
    char word[128];
    if (std::scanf("%127s", word) != 1) {
        std::exit(2);
    }
    return std::strtod(word, nullptr);
}

void print(const std::vector<double>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::printf(i == 0 ? "%a" : " %a", values[i]);
    }
    std::printf("\n");
}

std::vector<double> entriesOf(const Matrix3& m)
{
    std::vector<double> e(9);
    m.asArray(e.data());
    return e;
}

}  // namespace

int main()
{
    char request[32];
    while (std::scanf("%31s", request) == 1) {
        const std::string kind = request;
        if (kind == "random") {
            unsigned long long seed = 0;
            unsigned long long n = 0;
            if (std::scanf("%llu %llu", &seed, &n) != 2) {
                return 2;
            }
            std::vector<double> q(4 * n);
            corvel::randomRotations(seed, n, q.data());
            print(q);
            continue;
        }
        unsigned long long count = 0;
        int weighted = 0;
        if (std::scanf("%llu %d", &count, &weighted) != 2) {
            return 2;
        }
        const double tol = readDouble();
        const std::size_t n = count;
        const std::size_t width = kind == "mean" ? 4 : 6;
        std::vector<double> rows(width * n);
        std::vector<double> weights(n, 1.0);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t k = 0; k < width; ++k) {
                rows[width * i + k] = readDouble();
            }
            if (weighted) {
                weights[i] = readDouble();
            }
        }
        const double* w = weighted ? weights.data() : nullptr;
        try {
            if (kind == "mean") {
                std::vector<corvel::Quaternion> q;
                for (std::size_t i = 0; i < n; ++i) {
                    q.emplace_back(&rows[4 * i], corvel::QuaternionOrder::XYZW);
                }
                std::vector<double> mean(4);
                corvel::meanRotation(q.data(), w, n, tol).asArray(mean.data());
                print(mean);
                continue;
            }
            std::vector<double> from(3 * n);
            std::vector<double> to(3 * n);
            for (std::size_t i = 0; i < n; ++i) {
                std::memcpy(&from[3 * i], &rows[6 * i], 3 * sizeof(double));
                std::memcpy(&to[3 * i], &rows[6 * i + 3], 3 * sizeof(double));
            }
            double residual = 0.0;
            std::vector<double> out;
            if (kind == "vectors") {
                out = entriesOf(corvel::alignVectors(from.data(), to.data(), w, n, tol, &residual));
            } else {
                const CoordSys s = corvel::alignPoints(from.data(), to.data(), w, n, tol, &residual);
                double origin[3];
                s.getOrigin().asArray(origin);
                out.assign(origin, origin + 3);
                const std::vector<double> m = entriesOf(s.getMatrix());
                out.insert(out.end(), m.begin(), m.end());
            }
            out.push_back(residual);
            print(out);
        } catch (const corvel::DegenerateData&) {
            std::printf("degenerate\n");
        }
    }
    return 0;
}
