#include "materials/GaussLegendre.h"

#include <algorithm>
#include <cmath>

namespace qxm {
namespace {

constexpr double kPi = 3.141592654;  // as the rule has always used it
constexpr double kNewtonTolerance = 1e-10;
constexpr double kEmptyInterval = 1e-9;

Array<double> zeros(int n) {
    Array<double> values(n);
    for (int i = 0; i < n; ++i) values.add(0);
    return values;
}

}  // namespace

GaussLegendre gaussLegendre(double a, double b, int n) {
    GaussLegendre rule;
    if (std::abs(b - a) < kEmptyInterval || n < 1) {
        rule.nodes.add(b);
        rule.weights.add(1);
        return rule;
    }
    const double middle = (a + b) / 2, halfWidth = (b - a) / 2;
    rule.nodes = zeros(n);
    rule.weights = zeros(n);
    for (int i = 1; i <= (n + 1) / 2; ++i) {
        double z = std::cos(kPi * (i - 0.25) / (n + 0.5));
        double slope = 0;
        double previous = 0;
        do {
            double p1 = 1, p2 = 0;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = ((2 * j - 1) * z * p2 - (j - 1) * p3) / j;
            }
            slope = n * (z * p1 - p2) / (z * z - 1);
            previous = z;
            z = previous - p1 / slope;
        } while (std::abs(z - previous) > kNewtonTolerance);
        rule.nodes[i - 1] = middle - halfWidth * z;
        rule.nodes[n - i] = middle + halfWidth * z;
        rule.weights[i - 1] = rule.weights[n - i] = 2 * halfWidth / ((1 - z * z) * slope * slope);
    }
    return rule;
}

double dotProduct(const Array<double>& x, const Array<double>& y) {
    const int count = std::min(x.getSize(), y.getSize());
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += x[i] * y[i];
    return sum;
}

}  // namespace qxm
