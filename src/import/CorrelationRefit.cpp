#include "CorrelationRefit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>
#include <vector>

#include "LawsonIteration.h"
#include "components/CorrelationForms.h"

namespace qxm::refit {
namespace {

using chemsep::Coefficients;
template <int N>
using Row = Eigen::Matrix<double, N, 1>;
using Eigen::MatrixXd;
using Eigen::VectorXd;

constexpr int kSamples = 50;       // least-squares points, Chebyshev-Lobatto nodes
constexpr int kCheckPoints = 200;  // deviation points, evenly spread

// The curve to fit at the sampling nodes (the ends included, crowded towards them as the
// polynomial fits want).
struct Samples {
    VectorXd T, y;
};

std::optional<Samples> sample(const std::function<double(double)>& y, double tMin, double tMax) {
    Samples s{VectorXd(kSamples), VectorXd(kSamples)};
    const double mid = (tMin + tMax) / 2, half = (tMax - tMin) / 2;
    for (int i = 0; i < kSamples; ++i) {
        s.T[i] = mid - half * std::cos(std::numbers::pi * i / (kSamples - 1));
        s.y[i] = y(s.T[i]);
        if (!std::isfinite(s.y[i]) || s.y[i] == 0) return std::nullopt;
    }
    return s;
}

// Least squares with the columns scaled to a largest element of 1, so that columns of very
// different size (1/T beside T^2) are pivoted on their shape rather than their magnitude.
template <class Matrix>
VectorXd solve(Matrix m, const VectorXd& b) {
    Eigen::Matrix<double, Matrix::ColsAtCompileTime, 1> scale =
        m.cwiseAbs().colwise().maxCoeff().transpose();
    for (Eigen::Index j = 0; j < scale.size(); ++j)
        if (!(scale[j] > 0) || !std::isfinite(scale[j])) scale[j] = 1;
    m = m * scale.cwiseInverse().asDiagonal();
    return m.colPivHouseholderQr().solve(b).cwiseQuotient(scale);
}

// How a linear fit weighs the nodes: all alike (least squares), or reweighted towards the
// largest deviations by Lawson's iteration, whose least-squares solutions tend to the one of
// the smallest largest deviation, the measure a refit is accepted by.
enum class Weighting { Even, Minimax };
constexpr int kLawsonSteps = 24;

// The least-squares solution of m x = b under the weighting, and its largest residual. Lawson's
// first step is the even fit, and the best step is kept, so minimax is never worse at the nodes.
template <class Matrix>
std::pair<VectorXd, double> weightedSolve(const Matrix& m, const VectorXd& b, Weighting weighting) {
    const auto deviations = [&](const VectorXd& x) -> VectorXd { return (m * x - b).cwiseAbs(); };
    VectorXd x = solve(m, b);
    if (weighting == Weighting::Even) {
        const double worst = deviations(x).maxCoeff();
        return {std::move(x), worst};
    }
    const auto solveWeighted = [&](const VectorXd& weights) -> VectorXd {
        const VectorXd root = weights.cwiseSqrt();
        return solve(MatrixXd(root.asDiagonal() * m), root.cwiseProduct(b));
    };
    return lawsonIteration(std::move(x), kLawsonSteps, solveWeighted, deviations);
}

// A linear fit of y = sum x_j f_j(T) on the relative deviation: each row divided by y.
template <int N, class Basis>
VectorXd relativeLinearFit(const Samples& s, Basis basis, Weighting weighting = Weighting::Even) {
    MatrixXd m(kSamples, N);
    for (int i = 0; i < kSamples; ++i) m.row(i) = basis(s.T[i]).transpose() / s.y[i];
    return weightedSolve(m, VectorXd::Ones(kSamples), weighting).first;
}

// The sign all values share, or 0 when they change sign.
double commonSign(const VectorXd& y) {
    if ((y.array() > 0).all()) return 1;
    if ((y.array() < 0).all()) return -1;
    return 0;
}

// A linear fit of ln|y| = sum x_j f_j(T): the residual of a logarithm is the relative
// deviation to first order. The largest residual is returned with it.
template <int N, class Basis>
std::pair<VectorXd, double> logarithmicFit(const Samples& s, double sign, Basis basis,
                                           Weighting weighting = Weighting::Even) {
    MatrixXd m(kSamples, N);
    VectorXd b(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        m.row(i) = basis(s.T[i]).transpose();
        b[i] = std::log(sign * s.y[i]);
    }
    auto [x, worst] = weightedSolve(m, b, weighting);
    return {std::move(x), std::isfinite(worst) ? worst : INFINITY};
}

Coefficients toCoefficients(const VectorXd& x) {
    Coefficients c{};
    for (Eigen::Index i = 0; i < x.size() && i < 5; ++i) c[i] = x[i];
    return c;
}

// --- The forms linear in their coefficients or in their logarithm ---

std::optional<Coefficients> fitPolynomial(const Samples& s, double tMax) {
    // In u = T/tMax the powers stay near 1; the coefficients of T follow by exact rescaling.
    const VectorXd x = relativeLinearFit<5>(
        s,
        [tMax](double T) {
            const double u = T / tMax;
            return Row<5>{{1, u, u * u, u * u * u, u * u * u * u}};
        },
        Weighting::Minimax);
    Coefficients c{};
    double power = 1;
    for (int i = 0; i < 5; ++i, power *= tMax) c[i] = x[i] / power;
    return c;
}

std::optional<Coefficients> fitDippr116(const Samples& s, double Tc) {
    return toCoefficients(relativeLinearFit<5>(
        s,
        [Tc](double T) {
            const double t = 1 - T / Tc;
            return Row<5>{{1, std::pow(t, 0.35), std::pow(t, 2.0 / 3), t, std::pow(t, 4.0 / 3)}};
        },
        Weighting::Minimax));
}

std::optional<Coefficients> fitDippr106(const Samples& s, double Tc) {
    const double sign = commonSign(s.y);
    if (sign == 0) return std::nullopt;
    auto [x, worst] = logarithmicFit<5>(
        s, sign,
        [Tc](double T) {
            const double r = T / Tc, l = std::log(1 - r);
            return Row<5>{{1, l, r * l, r * r * l, r * r * r * l}};
        },
        Weighting::Minimax);
    x[0] = sign * std::exp(x[0]);
    return toCoefficients(x);
}

std::optional<Coefficients> fitDippr115(const Samples& s) {
    if (commonSign(s.y) != 1) return std::nullopt;
    auto [x, worst] = logarithmicFit<5>(
        s, 1,
        [](double T) {
            return Row<5>{{1, 1 / T, std::log(T), T * T, 1 / (T * T)}};
        },
        Weighting::Minimax);
    return toCoefficients(x);
}

// Equation 101 is linear in A to D once the exponent E is fixed: the exponents tried are the
// ones correlations commonly carry, and the one of the smallest largest residual is kept.
std::optional<Coefficients> fitDippr101(const Samples& s) {
    if (commonSign(s.y) != 1) return std::nullopt;
    static constexpr double kExponents[] = {1, 2, 3, 4, 6, 10, -1, -2, 0.5};
    double bestWorst = INFINITY;
    const auto basisOf = [](double E) {
        return [E](double T) { return Row<4>{{1, 1 / T, std::log(T), std::pow(T, E)}}; };
    };
    double bestE = kExponents[0];
    for (double E : kExponents) {
        const double worst = logarithmicFit<4>(s, 1, basisOf(E)).second;
        if (worst < bestWorst) {
            bestWorst = worst;
            bestE = E;
        }
    }
    if (!std::isfinite(bestWorst)) return std::nullopt;
    // The exponent chosen on the even fits; the minimax weighting only for it.
    const VectorXd x = logarithmicFit<4>(s, 1, basisOf(bestE), Weighting::Minimax).first;
    return Coefficients{x[0], x[1], x[2], x[3], bestE};
}

// --- The forms fitted by Levenberg-Marquardt ---

// The types Eigen's Levenberg-Marquardt solver asks of the functor it minimises.
struct SolverFunctor {
    using Scalar = double;
    using InputType = VectorXd;
    using ValueType = VectorXd;
    using JacobianType = MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
};

// A residual vector r_i = f(T_i)/y_i - 1 and its Jacobian, in the shape Eigen's solver takes.
// A trial point outside the form's domain gets a large residual, so the solver steps back.
template <class Model>
struct RelativeResiduals : SolverFunctor {
    const Samples& samples;
    Model model;

    int inputs() const { return Model::kParameters; }
    int values() const { return kSamples; }

    int operator()(const VectorXd& p, VectorXd& r) const {
        for (int i = 0; i < kSamples; ++i) {
            const double f = model.value(p, samples.T[i]);
            r[i] = std::isfinite(f) ? f / samples.y[i] - 1 : 1e10;
        }
        return 0;
    }
    int df(const VectorXd& p, MatrixXd& jacobian) const {
        for (int i = 0; i < kSamples; ++i) {
            Row<Model::kParameters> row = model.gradient(p, samples.T[i]) / samples.y[i];
            for (Eigen::Index j = 0; j < row.size(); ++j)
                if (!std::isfinite(row[j])) row[j] = 0;
            jacobian.row(i) = row.transpose();
        }
        return 0;
    }
};

// Minimises from p; none when the solver fails outright. Tight tolerances, since a curve of
// the form itself should come back to the last digits.
template <class Model>
std::optional<VectorXd> levenbergMarquardt(const Samples& s, Model model, VectorXd p) {
    if (!p.allFinite()) return std::nullopt;
    RelativeResiduals<Model> residuals{{}, s, model};
    Eigen::LevenbergMarquardt<RelativeResiduals<Model>> solver(residuals);
    solver.parameters.maxfev = 60;
    solver.parameters.ftol = 1e-10;
    solver.parameters.xtol = 1e-10;
    const auto status = solver.minimize(p);
    if (status == Eigen::LevenbergMarquardtSpace::ImproperInputParameters ||
        status == Eigen::LevenbergMarquardtSpace::UserAsked || !p.allFinite())
        return std::nullopt;
    return p;
}

// exp(a) T^B / (1 + C/T + D/T^2), with a = ln A.
struct Dippr102Model {
    static constexpr int kParameters = 4;
    double value(const VectorXd& p, double T) const {
        return std::exp(p[0] + p[1] * std::log(T)) / (1 + p[2] / T + p[3] / (T * T));
    }
    Row<kParameters> gradient(const VectorXd& p, double T) const {
        const double denominator = 1 + p[2] / T + p[3] / (T * T);
        const double f = std::exp(p[0] + p[1] * std::log(T)) / denominator;
        return Row<4>{{f, f * std::log(T), -f / (denominator * T), -f / (denominator * T * T)}};
    }
};

std::optional<Coefficients> fitDippr102(const Samples& s) {
    if (commonSign(s.y) != 1) return std::nullopt;
    // Start from the power law A T^B, which the denominator only bends.
    auto [start, worst] = logarithmicFit<2>(s, 1, [](double T) {
        return Row<2>{{1, std::log(T)}};
    });
    const auto p = levenbergMarquardt(s, Dippr102Model{}, VectorXd{{start[0], start[1], 0, 0}});
    if (!p) return std::nullopt;
    return Coefficients{std::exp((*p)[0]), (*p)[1], (*p)[2], (*p)[3], 0};
}

// exp(a) / exp(b)^(1 + (1 - T/C)^D), with a = ln A and b = ln B.
struct Dippr105Model {
    static constexpr int kParameters = 4;
    double value(const VectorXd& p, double T) const {
        const double tau = 1 - T / p[2];
        if (tau < 0) return NAN;
        return std::exp(p[0] - p[1] * (1 + std::pow(tau, p[3])));
    }
    Row<kParameters> gradient(const VectorXd& p, double T) const {
        const double tau = 1 - T / p[2];
        const double power = std::pow(tau, p[3]);
        const double f = std::exp(p[0] - p[1] * (1 + power));
        if (!(tau > 0)) return Row<4>{{f, -f * (1 + power), 0, 0}};
        const double dPowerdC = p[3] * power / tau * T / (p[2] * p[2]);
        return VectorXd{
            {f, -f * (1 + power), -f * p[1] * dPowerdC, -f * p[1] * power * std::log(tau)}};
    }
};

std::optional<Coefficients> fitDippr105(const Samples& s, double tMax, double Tc) {
    if (commonSign(s.y) != 1) return std::nullopt;
    // C plays the critical temperature and D the Rackett exponent 2/7: with both fixed the
    // form is linear in ln A and ln B.
    const double C = Tc > tMax ? Tc : 1.1 * tMax, D = 2.0 / 7;
    auto [start, worst] = logarithmicFit<2>(s, 1, [C, D](double T) {
        return Row<2>{{1, -(1 + std::pow(1 - T / C, D))}};
    });
    const auto p = levenbergMarquardt(s, Dippr105Model{}, VectorXd{{start[0], start[1], C, D}});
    if (!p) return std::nullopt;
    return Coefficients{std::exp((*p)[0]), std::exp((*p)[1]), (*p)[2], (*p)[3], 0};
}

// A + B (x/sinh x)^2 + D (y/cosh y)^2, x = C/T, y = E/T.
struct Dippr107Model {
    static constexpr int kParameters = 5;
    static double sinhTerm(double x) { return x / std::sinh(x); }
    static double coshTerm(double x) { return x / std::cosh(x); }
    double value(const VectorXd& p, double T) const {
        const double s = sinhTerm(p[2] / T), c = coshTerm(p[4] / T);
        return p[0] + p[1] * s * s + p[3] * c * c;
    }
    Row<kParameters> gradient(const VectorXd& p, double T) const {
        const double x = p[2] / T, y = p[4] / T;
        const double s = sinhTerm(x), c = coshTerm(y);
        const double dsdx = (1 - x / std::tanh(x)) / std::sinh(x);
        const double dcdy = (1 - y * std::tanh(y)) / std::cosh(y);
        return Row<5>{{1, s * s, p[1] * 2 * s * dsdx / T, c * c, p[3] * 2 * c * dcdy / T}};
    }
};

// Variable projection: where a form is linear in N of its coefficients once the others q are
// fixed, those N are solved exactly (least squares on the relative deviation) for each trial
// q, and only q is searched. Basis(q, T) gives the N linear terms at T.
template <int N, class Basis>
struct Projection : SolverFunctor {
    const Samples& samples;
    Basis basis;
    int dimensions;

    int inputs() const { return dimensions; }
    int values() const { return kSamples; }

    // The linear coefficients at q and the relative residuals they leave (large where q
    // gives the form no value).
    VectorXd solveAt(const VectorXd& q, VectorXd& r) const {
        Eigen::Matrix<double, kSamples, N> m;
        for (int i = 0; i < kSamples; ++i)
            m.row(i) = basis(q, samples.T[i]).transpose() / samples.y[i];
        if (!m.allFinite()) {
            r.setConstant(kSamples, 1e10);
            return VectorXd::Zero(N);
        }
        VectorXd x = solve(m, VectorXd::Ones(kSamples));
        r = m * x - VectorXd::Ones(kSamples);
        if (!r.allFinite()) r.setConstant(kSamples, 1e10);
        return x;
    }
    int operator()(const VectorXd& q, VectorXd& r) const {
        solveAt(q, r);
        return 0;
    }
};

// The q of the smallest residual: the grid's points ranked, then Levenberg-Marquardt (on a
// difference Jacobian) from the best few of them.
template <class P>
VectorXd minimiseProjection(const P& projection, const std::vector<VectorXd>& grid, int starts) {
    std::vector<std::pair<double, std::size_t>> ranked;
    VectorXd r;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        projection.solveAt(grid[k], r);
        ranked.emplace_back(r.squaredNorm(), k);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    VectorXd best = grid[ranked.front().second];
    double bestNorm = ranked.front().first;
    for (int k = 0; k < starts && k < static_cast<int>(ranked.size()); ++k) {
        VectorXd q = grid[ranked[k].second];
        Eigen::NumericalDiff<P> differences(projection);
        Eigen::LevenbergMarquardt<Eigen::NumericalDiff<P>> solver(differences);
        solver.parameters.maxfev = 30;
        solver.parameters.ftol = 1e-12;
        solver.parameters.xtol = 1e-12;
        solver.minimize(q);
        if (!q.allFinite()) continue;
        projection.solveAt(q, r);
        if (r.squaredNorm() < bestNorm) {
            bestNorm = r.squaredNorm();
            best = q;
        }
    }
    return best;
}

// n points from lo to hi spaced evenly in their logarithm.
std::vector<double> logSpaced(double lo, double hi, int n) {
    std::vector<double> points;
    for (int i = 0; i < n; ++i) points.push_back(std::log(lo) + std::log(hi / lo) * i / (n - 1));
    return points;
}

std::optional<Coefficients> fitDippr107(const Samples& s) {
    // Linear in A, B and D for fixed C and E, searched from a grid of characteristic
    // temperatures spread evenly in their logarithm over those a heat capacity can have for
    // the range (C above E, as in gases' correlations).
    const auto basis = [](const VectorXd& q, double T) {
        const double sh = Dippr107Model::sinhTerm(q[0] / T);
        const double ch = Dippr107Model::coshTerm(q[1] / T);
        return Row<3>{{1, sh * sh, ch * ch}};
    };
    const Projection<3, decltype(basis)> projection{{}, s, basis, 2};
    std::vector<VectorXd> grid;
    const auto axis = logSpaced(0.1 * s.T[0], 10 * s.T[kSamples - 1], 9);
    for (double lnC : axis)
        for (double lnE : axis)
            if (lnE <= lnC) grid.push_back(VectorXd{{std::exp(lnC), std::exp(lnE)}});
    const VectorXd q = minimiseProjection(projection, grid, 2);
    VectorXd r;
    const VectorXd x = projection.solveAt(q, r);
    const VectorXd start{{x[0], x[1], q[0], x[2], q[1]}};
    const auto p = levenbergMarquardt(s, Dippr107Model{}, start);
    if (!p) return toCoefficients(start);
    return toCoefficients(*p);
}

// A^2/t + B - 2AC t - AD t^2 - C^2 t^3/3 - CD t^4/2 - D^2 t^5/5, t = 1 - T/Tc.
struct Dippr114Model {
    static constexpr int kParameters = 4;
    double Tc;
    double value(const VectorXd& p, double T) const {
        const double t = 1 - T / Tc;
        const double A = p[0], B = p[1], C = p[2], D = p[3];
        return A * A / t + B - 2 * A * C * t - A * D * t * t - C * C * t * t * t / 3 -
               C * D * t * t * t * t / 2 - D * D * t * t * t * t * t / 5;
    }
    Row<kParameters> gradient(const VectorXd& p, double T) const {
        const double t = 1 - T / Tc, t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
        const double A = p[0], C = p[2], D = p[3];
        return Row<4>{{2 * A / t - 2 * C * t - D * t2, 1, -2 * A * t - 2 * C * t3 / 3 - D * t4 / 2,
                       -A * t2 - C * t4 / 2 - 2 * D * t5 / 5}};
    }
};

// The sum of squared relative residuals of the model at p; infinite where it has no value.
template <class Model>
double squaredResidual(const Samples& s, const Model& model, const VectorXd& p) {
    VectorXd r(kSamples);
    RelativeResiduals<Model>{{}, s, model}(p, r);
    return r.squaredNorm();
}

std::optional<Coefficients> fitDippr114(const Samples& s, double Tc) {
    // The starts read A, B, C and D off a linear fit of p0/t + p1 + p2 t + p3 t^2, the form's
    // leading terms: A = +-sqrt(|p0|) (the sign is free, since A^2 leads), C = -p2/(2A) and
    // D = -p3/A. The start that ends the nearer is kept.
    const VectorXd x = relativeLinearFit<4>(s, [Tc](double T) {
        const double t = 1 - T / Tc;
        return Row<4>{{1 / t, 1, t, t * t}};
    });
    const Dippr114Model model{Tc};
    std::optional<VectorXd> best;
    double bestNorm = INFINITY;
    for (double sign : {1.0, -1.0}) {
        const double A = sign * std::sqrt(std::abs(x[0]));
        const VectorXd start =
            A != 0 ? VectorXd{{A, x[1], -x[2] / (2 * A), -x[3] / A}} : VectorXd{{0, x[1], 0, 0}};
        const auto p = levenbergMarquardt(s, model, start);
        if (!p) continue;
        const double norm = squaredResidual(s, model, *p);
        if (norm < bestNorm) {
            bestNorm = norm;
            best = p;
        }
    }
    if (!best) return std::nullopt;
    return toCoefficients(*best);
}

bool needsCriticalTemperature(Form form) {
    switch (form) {
        case Form::Dippr106:
        case Form::Dippr114:
        case Form::Dippr116:
            return true;
        case Form::Polynomial:
        case Form::Dippr101:
        case Form::Dippr102:
        case Form::Dippr105:
        case Form::Dippr107:
        case Form::Dippr115:
            return false;
    }
    return false;
}

std::optional<Coefficients> fitCoefficients(Form form, const Samples& s, double tMax, double Tc) {
    switch (form) {
        case Form::Polynomial:
            return fitPolynomial(s, tMax);
        case Form::Dippr101:
            return fitDippr101(s);
        case Form::Dippr102:
            return fitDippr102(s);
        case Form::Dippr105:
            return fitDippr105(s, tMax, Tc);
        case Form::Dippr106:
            return fitDippr106(s, Tc);
        case Form::Dippr107:
            return fitDippr107(s);
        case Form::Dippr114:
            return fitDippr114(s, Tc);
        case Form::Dippr115:
            return fitDippr115(s);
        case Form::Dippr116:
            return fitDippr116(s, Tc);
    }
    return std::nullopt;
}

// The largest |fit/y - 1| at evenly spread points; infinite where either side has no value.
double maxRelativeDeviation(Form form, const Coefficients& c,
                            const std::function<double(double)>& y, double tMin, double tMax,
                            double Tc) {
    double worst = 0;
    for (int i = 0; i < kCheckPoints; ++i) {
        const double T =
            i == kCheckPoints - 1 ? tMax : tMin + (tMax - tMin) * i / (kCheckPoints - 1);
        const double expected = y(T);
        const double deviation = std::abs(evaluate(form, c, T, Tc) / expected - 1);
        if (!std::isfinite(deviation) || expected == 0) return INFINITY;
        worst = std::max(worst, deviation);
    }
    return worst;
}

}  // namespace

double evaluate(Form form, const Coefficients& c, double T, double Tc) {
    const auto [A, B, C, D, E] = c;
    const auto file = [&](int equation) {
        return chemsep::evaluate(equation, c, T, Tc).value_or(NAN);
    };
    switch (form) {
        case Form::Polynomial:
            return forms::equation100(T, A, B, C, D, E);
        case Form::Dippr101:
            return forms::equation101(T, A, B, C, D, E);
        case Form::Dippr102:
            return file(102);
        case Form::Dippr105:
            return file(105);
        case Form::Dippr106:
            return file(106);
        case Form::Dippr107:
            return file(107);
        case Form::Dippr114:
            return forms::equation114(T, Tc, A, B, C, D);
        case Form::Dippr115:
            return forms::equation115(T, A, B, C, D, E);
        case Form::Dippr116:
            return forms::equation116(T, Tc, A, B, C, D, E);
    }
    return NAN;
}

std::optional<Fit> fit(Form form, const std::function<double(double)>& y, double tMin, double tMax,
                       double Tc) {
    if (!std::isfinite(tMin) || !std::isfinite(tMax) || !(tMin > 0) || !(tMin < tMax))
        return std::nullopt;
    if (needsCriticalTemperature(form) && !(tMax < Tc)) return std::nullopt;
    const auto samples = sample(y, tMin, tMax);
    if (!samples) return std::nullopt;
    const auto coefficients = fitCoefficients(form, *samples, tMax, Tc);
    if (!coefficients) return std::nullopt;
    const double deviation = maxRelativeDeviation(form, *coefficients, y, tMin, tMax, Tc);
    if (!std::isfinite(deviation)) return std::nullopt;
    return Fit{form, *coefficients, deviation};
}

std::optional<InorganicFit> fitInorganicHeatCapacity(const std::function<double(double)>& y,
                                                     double tMin, double tMax) {
    if (!(std::isfinite(tMin) && std::isfinite(tMax) && 0 < tMin && tMin < tMax))
        return std::nullopt;
    const std::optional<Samples> s = sample(y, tMin, tMax);
    if (!s) return std::nullopt;
    // In u = T/tMax, as the polynomial, then rescaled exactly to the powers of T.
    const VectorXd x = relativeLinearFit<6>(
        *s,
        [tMax](double T) {
            const double u = T / tMax;
            return Row<6>{{1, u, u * u, u * u * u, 1 / (u * u), 1 / (u * u * u)}};
        },
        Weighting::Minimax);
    InorganicFit result;
    const double scale[] = {
        1, tMax, tMax * tMax, tMax * tMax * tMax, 1 / (tMax * tMax), 1 / (tMax * tMax * tMax)};
    for (int i = 0; i < 6; ++i) result.a[i] = x[i] / scale[i];
    const auto& a = result.a;
    for (int i = 0; i < kCheckPoints; ++i) {
        const double T = tMin + (tMax - tMin) * i / (kCheckPoints - 1);
        const double value =
            a[0] + T * (a[1] + T * (a[2] + T * a[3])) + a[4] / (T * T) + a[5] / (T * T * T);
        const double deviation = std::abs(value / y(T) - 1);
        if (!std::isfinite(deviation)) return std::nullopt;
        result.maxRelativeDeviation = std::max(result.maxRelativeDeviation, deviation);
    }
    return result;
}

std::optional<Range> refitRange(double tMin, double tMax, double Tc) {
    if (!std::isfinite(tMin) || !std::isfinite(tMax) || !(tMin < tMax)) return std::nullopt;
    if (!std::isfinite(Tc) || !(Tc > 0)) return Range{tMin, tMax};
    const double bound = (1 - kCriticalMargin) * Tc;
    if (!(tMin < bound)) return std::nullopt;
    return Range{tMin, std::min(tMax, bound)};
}

std::optional<Fit> bestFit(std::span<const Form> forms, const std::function<double(double)>& y,
                           double tMin, double tMax, double Tc, double maxDeviation) {
    std::optional<Fit> best;
    for (Form form : forms) {
        auto candidate = fit(form, y, tMin, tMax, Tc);
        if (candidate && (!best || candidate->maxRelativeDeviation < best->maxRelativeDeviation))
            best = std::move(candidate);
    }
    if (!best || !(best->maxRelativeDeviation <= maxDeviation)) return std::nullopt;
    return best;
}

}  // namespace qxm::refit
