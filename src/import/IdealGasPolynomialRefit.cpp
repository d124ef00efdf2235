#include "IdealGasPolynomialRefit.h"

#include <Eigen/Dense>
#include <cmath>
#include <numbers>

#include "LawsonIteration.h"

namespace qxm::refit {
namespace {

constexpr int kDegree = 5;
constexpr int kNodes = 60;  // least-squares points of a piece
// Sizes fixed at compile time: the fits run hundreds of times per file, without allocating.
using Vector = Eigen::Matrix<double, kNodes, 1>;
using PolynomialBasis = Eigen::Matrix<double, kNodes, kDegree + 1>;
using Polynomial = std::array<double, kDegree + 1>;
using LowTemperatureForm = std::array<double, 3>;

constexpr int kCheckPoints = 200;  // deviation points of a piece, evenly spread
constexpr int kLawsonIterations = 20;
// While the exponent of the low form is searched: plain least squares over the coarse grid,
// a few reweightings in the refinement.
constexpr int kScanIterations = 1, kRefineIterations = 4;
// Least squares at Chebyshev nodes is close to the minimax fit; a piece whose plain fit
// deviates by this multiple of the limit is not worth reweighting.
constexpr double kHopeless = 2.5;
// The exponents of p8 + p9 T^p10 tried, then refined around the best.
constexpr double kLowestExponent = -3, kHighestExponent = 8, kExponentStep = 0.5;
constexpr int kRefinements = 16;

// The curve at the Chebyshev-Lobatto nodes of [lo, hi]: crowded towards the ends, where a
// polynomial's deviation is largest.
const Vector kEvenWeights = Vector::Constant(1.0 / kNodes);

struct Nodes {
    Vector T, y;
};

std::optional<Nodes> nodesOf(const std::function<double(double)>& y, double lo, double hi) {
    Nodes n;
    const double mid = (lo + hi) / 2, half = (hi - lo) / 2;
    for (int i = 0; i < kNodes; ++i) {
        n.T[i] = mid - half * std::cos(std::numbers::pi * i / (kNodes - 1));
        n.y[i] = y(n.T[i]);
        if (!std::isfinite(n.y[i]) || !(n.y[i] > 0)) return std::nullopt;
    }
    return n;
}

double polynomialAt(const Polynomial& c, double T) {
    double sum = 0;
    for (int i = kDegree; i >= 0; --i) sum = sum * T + c[i];
    return sum;
}

double lowFormAt(const LowTemperatureForm& f, double T) {
    return f[0] + f[1] * std::pow(T, f[2]);
}

// The largest relative deviation of value from y at kCheckPoints points of [lo, hi], the
// upper end left out where the next piece takes it.
template <class Value>
double largestDeviation(const std::function<double(double)>& y, const Value& value, double lo,
                        double hi, bool withUpperEnd) {
    const double step = (hi - lo) / (withUpperEnd ? kCheckPoints - 1 : kCheckPoints);
    double worst = 0;
    for (int i = 0; i < kCheckPoints; ++i) {
        const double T = lo + step * i;
        const double deviation = std::abs(value(T) / y(T) - 1);
        if (!(deviation <= worst)) worst = std::isnan(deviation) ? INFINITY : deviation;
    }
    return worst;
}

struct PolynomialPiece {
    Polynomial coefficients;
    double deviation;
};

// The degree-5 polynomial over [lo, hi], fitted in u = T/hi (powers near 1), its
// coefficients then brought back to powers of T.
std::optional<PolynomialPiece> fitPolynomial(const std::function<double(double)>& y, double lo,
                                             double hi, double maxDeviation) {
    const auto nodes = nodesOf(y, lo, hi);
    if (!nodes) return std::nullopt;
    PolynomialBasis m;
    for (int i = 0; i < kNodes; ++i) {
        const double u = nodes->T[i] / hi;
        double power = 1 / nodes->y[i];
        for (int j = 0; j <= kDegree; ++j, power *= u) m(i, j) = power;
    }
    using Solution = Eigen::Matrix<double, kDegree + 1, 1>;
    const auto solve = [&m](const Vector& w) -> Solution {
        // The normal equations: in u the Gram matrix stays well enough conditioned for
        // deviations of 1e-6, and it is six by six however many nodes there are.
        const PolynomialBasis weighted = w.asDiagonal() * m;
        const Eigen::Matrix<double, kDegree + 1, kDegree + 1> gram = m.transpose() * weighted;
        return gram.ldlt().solve(weighted.transpose() * Vector::Ones());
    };
    const auto deviations = [&m](const Solution& x) -> Vector {
        return (m * x - Vector::Ones()).cwiseAbs();
    };
    if (deviations(solve(Vector::Ones())).maxCoeff() > kHopeless * maxDeviation)
        return std::nullopt;
    const auto [x, worst] =
        lawsonIteration(solve(kEvenWeights), kLawsonIterations, solve, deviations);
    if (!std::isfinite(worst)) return std::nullopt;
    PolynomialPiece piece{};
    double scale = 1;
    for (int j = 0; j <= kDegree; ++j, scale *= hi) piece.coefficients[j] = x[j] / scale;
    piece.deviation = largestDeviation(
        y, [&](double T) { return polynomialAt(piece.coefficients, T); }, lo, hi, true);
    return piece;
}

// p8 + p9 (T/hi)^p by weighted least squares in closed form (two unknowns), with the
// largest relative deviation at the nodes.
struct LowNodes {
    Vector inverseY, logU;  // 1/y and ln(T/hi) at the nodes
};

struct LowFit {
    LowTemperatureForm form;
    double nodeDeviation;
};

LowFit fitLowForm(const LowNodes& nodes, double hi, double exponent, int iterations) {
    const Vector& a = nodes.inverseY;  // the two columns, divided by y
    const Vector b = (exponent * nodes.logU).array().exp() * a.array();
    const auto solve = [&](const Vector& w) -> Eigen::Vector2d {
        const double saa = w.dot(a.cwiseProduct(a)), sab = w.dot(a.cwiseProduct(b)),
                     sbb = w.dot(b.cwiseProduct(b)), sa = w.dot(a), sb = w.dot(b);
        const double determinant = saa * sbb - sab * sab;
        return Eigen::Vector2d(sa * sbb - sb * sab, saa * sb - sab * sa) / determinant;
    };
    const auto deviations = [&](const Eigen::Vector2d& x) -> Vector {
        return (x[0] * a + x[1] * b - Vector::Ones()).cwiseAbs();
    };
    const auto [x, worst] = lawsonIteration(solve(kEvenWeights), iterations, solve, deviations);
    if (!std::isfinite(worst)) return {{}, INFINITY};
    return {{x[0], x[1] / std::pow(hi, exponent), exponent}, worst};
}

struct LowPiece {
    LowTemperatureForm form;
    double deviation;
};

// The low-temperature form over [lo, hi): its exponent by a scan, refined by golden
// sections around the best, then its two coefficients by the full reweighting.
std::optional<LowPiece> fitLowPiece(const std::function<double(double)>& y, double lo, double hi) {
    const auto found = nodesOf(y, lo, hi);
    if (!found) return std::nullopt;
    const LowNodes nodes{found->y.cwiseInverse(), (found->T / hi).array().log()};
    const auto scanned = [&](double p) { return fitLowForm(nodes, hi, p, kRefineIterations); };
    double bestExponent = kLowestExponent, bestDeviation = INFINITY;
    for (double p = kLowestExponent; p <= kHighestExponent; p += kExponentStep) {
        if (p == 0) continue;  // T^0 is the constant again
        const double deviation = fitLowForm(nodes, hi, p, kScanIterations).nodeDeviation;
        if (deviation < bestDeviation) {
            bestDeviation = deviation;
            bestExponent = p;
        }
    }
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double left = bestExponent - kExponentStep, right = bestExponent + kExponentStep;
    double x1 = right - ratio * (right - left), x2 = left + ratio * (right - left);
    double f1 = scanned(x1).nodeDeviation, f2 = scanned(x2).nodeDeviation;
    for (int k = 0; k < kRefinements; ++k) {
        if (f1 < f2) {
            right = x2;
            x2 = x1;
            f2 = f1;
            x1 = right - ratio * (right - left);
            f1 = scanned(x1).nodeDeviation;
        } else {
            left = x1;
            x1 = x2;
            f1 = f2;
            x2 = left + ratio * (right - left);
            f2 = scanned(x2).nodeDeviation;
        }
    }
    const double exponent = std::min(f1, f2) < bestDeviation ? (f1 < f2 ? x1 : x2) : bestExponent;
    if (exponent == 0) return std::nullopt;
    const LowFit fit = fitLowForm(nodes, hi, exponent, kLawsonIterations);
    if (!std::isfinite(fit.nodeDeviation)) return std::nullopt;
    const double deviation = largestDeviation(
        y, [&](double T) { return lowFormAt(fit.form, T); }, lo, hi, false);
    return LowPiece{fit.form, deviation};
}

bool validRange(double tMin, double tMax) {
    return std::isfinite(tMin) && std::isfinite(tMax) && tMin > 0 && tMax > tMin;
}

}  // namespace

double valueAt(const IdealGasPolynomial& fit, double T) {
    if (fit.lowTemperatureForm && T < fit.lower) return lowFormAt(*fit.lowTemperatureForm, T);
    return polynomialAt(fit.coefficients, T);
}

std::optional<IdealGasPolynomial> fitIdealGasPolynomial(const std::function<double(double)>& y,
                                                        double tMin, double tMax,
                                                        double maxDeviation) {
    if (!validRange(tMin, tMax)) return std::nullopt;
    if (const auto whole = fitPolynomial(y, tMin, tMax, maxDeviation);
        whole && whole->deviation <= maxDeviation)
        return IdealGasPolynomial{whole->coefficients, tMin, tMax, std::nullopt, whole->deviation};
    std::optional<IdealGasPolynomial> best;
    for (double split : kSplitTemperatures) {
        if (!(split > tMin && split < tMax)) continue;
        const auto upper = fitPolynomial(y, split, tMax, maxDeviation);
        if (!upper || upper->deviation > maxDeviation) continue;
        if (best && upper->deviation >= best->maxRelativeDeviation) continue;
        const auto lower = fitLowPiece(y, tMin, split);
        if (!lower) continue;
        const double deviation = std::max(upper->deviation, lower->deviation);
        if (deviation <= maxDeviation && (!best || deviation < best->maxRelativeDeviation))
            best = IdealGasPolynomial{upper->coefficients, split, tMax, lower->form, deviation};
    }
    return best;
}

}  // namespace qxm::refit
