#include "CorrelationRefit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/NonLinearOptimization>
#include <vector>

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
VectorXd solve(MatrixXd m, const VectorXd& b) {
    VectorXd scale = m.cwiseAbs().colwise().maxCoeff().transpose();
    for (Eigen::Index j = 0; j < scale.size(); ++j)
        if (!(scale[j] > 0) || !std::isfinite(scale[j])) scale[j] = 1;
    m = m * scale.cwiseInverse().asDiagonal();
    return m.colPivHouseholderQr().solve(b).cwiseQuotient(scale);
}

// A linear fit of y = sum x_j f_j(T) on the relative deviation: each row divided by y.
template <int N, class Basis>
VectorXd relativeLinearFit(const Samples& s, Basis basis) {
    MatrixXd m(kSamples, N);
    for (int i = 0; i < kSamples; ++i) m.row(i) = basis(s.T[i]).transpose() / s.y[i];
    return solve(m, VectorXd::Ones(kSamples));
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
std::pair<VectorXd, double> logarithmicFit(const Samples& s, double sign, Basis basis) {
    MatrixXd m(kSamples, N);
    VectorXd b(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        m.row(i) = basis(s.T[i]).transpose();
        b[i] = std::log(sign * s.y[i]);
    }
    VectorXd x = solve(m, b);
    const double worst = (m * x - b).cwiseAbs().maxCoeff();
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
    const VectorXd x = relativeLinearFit<5>(s, [tMax](double T) {
        const double u = T / tMax;
        return Row<5>{{1, u, u * u, u * u * u, u * u * u * u}};
    });
    Coefficients c{};
    double power = 1;
    for (int i = 0; i < 5; ++i, power *= tMax) c[i] = x[i] / power;
    return c;
}

std::optional<Coefficients> fitDippr116(const Samples& s, double Tc) {
    return toCoefficients(relativeLinearFit<5>(s, [Tc](double T) {
        const double t = 1 - T / Tc;
        return Row<5>{{1, std::pow(t, 0.35), std::pow(t, 2.0 / 3), t, std::pow(t, 4.0 / 3)}};
    }));
}

std::optional<Coefficients> fitDippr106(const Samples& s, double Tc) {
    const double sign = commonSign(s.y);
    if (sign == 0) return std::nullopt;
    auto [x, worst] = logarithmicFit<5>(s, sign, [Tc](double T) {
        const double r = T / Tc, l = std::log(1 - r);
        return Row<5>{{1, l, r * l, r * r * l, r * r * r * l}};
    });
    x[0] = sign * std::exp(x[0]);
    return toCoefficients(x);
}

std::optional<Coefficients> fitDippr115(const Samples& s) {
    if (commonSign(s.y) != 1) return std::nullopt;
    auto [x, worst] = logarithmicFit<5>(s, 1, [](double T) {
        return Row<5>{{1, 1 / T, std::log(T), T * T, 1 / (T * T)}};
    });
    return toCoefficients(x);
}

// Equation 101 is linear in A to D once the exponent E is fixed: the exponents tried are the
// ones correlations commonly carry, and the one of the smallest largest residual is kept.
std::optional<Coefficients> fitDippr101(const Samples& s) {
    if (commonSign(s.y) != 1) return std::nullopt;
    static constexpr double kExponents[] = {1, 2, 3, 4, 6, 10, -1, -2, 0.5};
    std::optional<Coefficients> best;
    double bestWorst = INFINITY;
    for (double E : kExponents) {
        auto [x, worst] = logarithmicFit<4>(s, 1, [E](double T) {
            return Row<4>{{1, 1 / T, std::log(T), std::pow(T, E)}};
        });
        if (worst < bestWorst) {
            bestWorst = worst;
            best = Coefficients{x[0], x[1], x[2], x[3], E};
        }
    }
    return best;
}

// --- The forms fitted by Levenberg-Marquardt ---

// A residual vector r_i = f(T_i)/y_i - 1 and its Jacobian, in the shape Eigen's solver takes.
// A trial point outside the form's domain gets a large residual, so the solver steps back.
template <class Model>
struct RelativeResiduals {
    using Scalar = double;
    using InputType = VectorXd;
    using ValueType = VectorXd;
    using JacobianType = MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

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
    RelativeResiduals<Model> residuals{s, model};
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

std::optional<Coefficients> fitDippr107(const Samples& s) {
    // Linear in A, B and D for fixed C and E: the solver starts from the two best points of a
    // grid of the two characteristic temperatures (C above E, as in gases' correlations), and
    // the better end is kept.
    static constexpr double kC[] = {600, 1000, 1600, 2500, 4000};
    static constexpr double kE[] = {200, 400, 700, 1100, 1700};
    std::vector<std::pair<double, VectorXd>> starts;
    for (double C : kC) {
        for (double E : kE) {
            if (E >= C) continue;
            const VectorXd x = relativeLinearFit<3>(s, [C, E](double T) {
                const double sh = Dippr107Model::sinhTerm(C / T);
                const double ch = Dippr107Model::coshTerm(E / T);
                return Row<3>{{1, sh * sh, ch * ch}};
            });
            VectorXd p{{x[0], x[1], C, x[2], E}};
            VectorXd r(kSamples);
            RelativeResiduals<Dippr107Model>{s, {}}(p, r);
            if (std::isfinite(r.squaredNorm())) starts.emplace_back(r.squaredNorm(), p);
        }
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::optional<VectorXd> best;
    double bestNorm = INFINITY;
    for (std::size_t k = 0; k < std::min<std::size_t>(2, starts.size()); ++k) {
        const auto p = levenbergMarquardt(s, Dippr107Model{}, starts[k].second);
        if (!p) continue;
        VectorXd r(kSamples);
        RelativeResiduals<Dippr107Model>{s, {}}(*p, r);
        if (r.squaredNorm() < bestNorm) {
            bestNorm = r.squaredNorm();
            best = p;
        }
    }
    if (!best) return std::nullopt;
    return toCoefficients(*best);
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

std::optional<Coefficients> fitDippr114(const Samples& s, double Tc) {
    // The start reads A, B, C and D off a linear fit of p0/t + p1 + p2 t + p3 t^2, the form's
    // leading terms.
    const VectorXd x = relativeLinearFit<4>(s, [Tc](double T) {
        const double t = 1 - T / Tc;
        return Row<4>{{1 / t, 1, t, t * t}};
    });
    const double A = std::sqrt(std::max(x[0], 0.0));
    VectorXd start{{A, x[1], 0, 0}};
    if (A > 0) start = VectorXd{{A, x[1], -x[2] / (2 * A), -x[3] / A}};
    const auto p = levenbergMarquardt(s, Dippr114Model{Tc}, start);
    if (!p) return std::nullopt;
    return toCoefficients(*p);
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
