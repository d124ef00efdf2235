#include "Flash.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace qxthermo {
namespace {

using Vector = std::vector<double>;

constexpr int kMaxIterations = 500;
constexpr double kTolerance = 1e-10;

void normalize(Vector& v) {
    const double sum = std::accumulate(v.begin(), v.end(), 0.0);
    if (sum > 0)
        for (double& value : v) value /= sum;
}

Vector normalized(Vector v) {
    normalize(v);
    return v;
}

double maxDifference(const Vector& a, const Vector& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

constexpr int kMaxRachfordRiceSteps = 200;
constexpr double kRachfordRiceTolerance = 1e-15;

// The root in (0, 1) of f(β) = Σ z_i (K_i − 1) / (1 + β (K_i − 1)). f falls monotonically
// between the asymptotes β = 1/(1 − K_i), which lie outside [0, 1], so the sign of f keeps a
// bracket of the root: Newton steps inside it, a bisection where a step would leave it,
// until β moves by no more than the tolerance or the bracket is that narrow. A root beyond
// an end of [0, 1] gives that end.
double rachfordRice(const Vector& z, const Vector& K) {
    double low = 0, high = 1, beta = 0.5;
    for (int step = 0; step < kMaxRachfordRiceSteps && high - low > kRachfordRiceTolerance;
         ++step) {
        double f = 0, slope = 0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            const double k = K[i] - 1;
            const double d = 1 + beta * k;
            const double term = z[i] * k / d;
            f += term;
            slope -= term * k / d;
        }
        if (f == 0) return beta;
        (f > 0 ? low : high) = beta;
        const double newton = beta - f / slope;
        const double next = newton > low && newton < high ? newton : 0.5 * (low + high);
        const bool settled = std::abs(next - beta) <= kRachfordRiceTolerance;
        beta = next;
        if (settled) break;
    }
    return beta;
}

// K_i = γ_i(x) Psat_i / P into K.
void kValues(const Nrtl& liquid, double P, const Vector& x, Vector& K) {
    liquid.activityCoefficients(x, K);
    for (std::size_t i = 0; i < K.size(); ++i) K[i] *= liquid.vaporPressures()[i] / P;
}

Vector kValues(const Nrtl& liquid, double P, const Vector& x) {
    Vector K(x.size());
    kValues(liquid, P, x, K);
    return K;
}

// The result of one liquid: x and y are the iteration's own, taken over.
FlashResult oneLiquid(Vector&& x, Vector&& y, double beta, bool converged) {
    Vector x2 = x;
    return FlashResult{converged, beta, 1, std::move(x), std::move(x2), std::move(y)};
}

// A liquid phase w in which the feed z would lower its Gibbs energy, if there is one:
// successive substitution on ln W_i = ln z_i + ln γ_i(z) − ln γ_i(w) from a trial rich in
// each component in turn; Σ W > 1 means z is unstable.
std::optional<Vector> unstableTrial(const Nrtl& liquid, const Vector& z) {
    const std::size_t n = z.size();
    if (n < 2) return std::nullopt;
    const Vector gammaZ = liquid.activityCoefficients(z);
    for (std::size_t k = 0; k < n; ++k) {
        Vector w(n, 0.02 / static_cast<double>(n - 1));
        w[k] = 0.98;
        double sumW = 0;
        for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
            const Vector gammaW = liquid.activityCoefficients(w);
            Vector W(n);
            for (std::size_t i = 0; i < n; ++i) W[i] = z[i] * gammaZ[i] / gammaW[i];
            sumW = std::accumulate(W.begin(), W.end(), 0.0);
            const Vector next = normalized(W);
            const double change = maxDifference(next, w);
            w = next;
            if (change < kTolerance) break;
        }
        if (sumW > 1 + 1e-8 && maxDifference(w, z) > 1e-4) return w;
    }
    return std::nullopt;
}

// The two liquids of feed z starting from the trial second liquid; nothing when they
// collapse into one.
std::optional<FlashResult> liquidLiquid(const Nrtl& liquid, const Vector& z, Vector x2,
                                        bool& converged) {
    const std::size_t n = z.size();
    Vector x1 = z, g1(n), g2(n), K(n), next1(n), next2(n);
    double lambda = 0.5;
    converged = false;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        liquid.activityCoefficients(x1, g1);
        liquid.activityCoefficients(x2, g2);
        for (std::size_t i = 0; i < n; ++i) K[i] = g1[i] / g2[i];
        lambda = rachfordRice(z, K);
        for (std::size_t i = 0; i < n; ++i) {
            next1[i] = z[i] / (1 + lambda * (K[i] - 1));
            next2[i] = K[i] * next1[i];
        }
        normalize(next1);
        normalize(next2);
        const double change = std::max(maxDifference(next1, x1), maxDifference(next2, x2));
        std::swap(x1, next1);
        std::swap(x2, next2);
        if (maxDifference(x1, x2) < 1e-6 || lambda < 1e-12 || lambda > 1 - 1e-12)
            return std::nullopt;
        if (change < kTolerance) {
            converged = true;
            break;
        }
    }
    return FlashResult{converged, 0, 1 - lambda, x1, x2, {}};
}

// Puts the liquid richer in the first component first.
FlashResult ordered(FlashResult r) {
    if (!r.x1.empty() && r.x2[0] > r.x1[0]) {
        std::swap(r.x1, r.x2);
        r.firstLiquidShare = 1 - r.firstLiquidShare;
    }
    return r;
}

// Vapour and two liquids: with K^V = y/x1 and K^L = x2/x1, the amounts β (vapour) and λ
// (second liquid) solve Σ z_i (K_i − 1)/D_i = 0 for both K, D_i = 1 + β(K^V_i − 1) +
// λ(K^L_i − 1), by Newton steps kept inside the physical region.
std::optional<FlashResult> threePhase(const Nrtl& liquid, double P, const Vector& z,
                                      FlashResult start) {
    const std::size_t n = z.size();
    Vector x1 = start.x1, x2 = start.x2;
    double beta = 1e-3, lambda = (1 - start.firstLiquidShare) * (1 - beta);
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const Vector g1 = liquid.activityCoefficients(x1);
        const Vector g2 = liquid.activityCoefficients(x2);
        Vector KV(n), KL(n);
        for (std::size_t i = 0; i < n; ++i) {
            KV[i] = g1[i] * liquid.vaporPressures()[i] / P;
            KL[i] = g1[i] / g2[i];
        }
        for (int step = 0; step < 100; ++step) {
            double f1 = 0, f2 = 0, j11 = 0, j12 = 0, j22 = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double d = 1 + beta * (KV[i] - 1) + lambda * (KL[i] - 1);
                const double u = (KV[i] - 1) / d, v = (KL[i] - 1) / d;
                f1 += z[i] * u;
                f2 += z[i] * v;
                j11 -= z[i] * u * u;
                j12 -= z[i] * u * v;
                j22 -= z[i] * v * v;
            }
            const double det = j11 * j22 - j12 * j12;
            if (std::abs(det) < 1e-300) break;
            double dBeta = -(f1 * j22 - f2 * j12) / det;
            double dLambda = -(j11 * f2 - j12 * f1) / det;
            // Halve the step until the amounts stay inside [0, 1] with β + λ ≤ 1.
            while (beta + dBeta < 0 || lambda + dLambda < 0 ||
                   beta + dBeta + lambda + dLambda > 1) {
                dBeta /= 2;
                dLambda /= 2;
                if (std::abs(dBeta) + std::abs(dLambda) < 1e-14) break;
            }
            beta += dBeta;
            lambda += dLambda;
            if (std::abs(dBeta) + std::abs(dLambda) < 1e-13) break;
        }
        Vector next1(n), next2(n), y(n);
        for (std::size_t i = 0; i < n; ++i) {
            next1[i] = z[i] / (1 + beta * (KV[i] - 1) + lambda * (KL[i] - 1));
            next2[i] = KL[i] * next1[i];
            y[i] = KV[i] * next1[i];
        }
        next1 = normalized(next1);
        next2 = normalized(next2);
        const double change = std::max(maxDifference(next1, x1), maxDifference(next2, x2));
        x1 = next1;
        x2 = next2;
        if (lambda < 1e-9 || maxDifference(x1, x2) < 1e-6) return std::nullopt;
        if (change < kTolerance) {
            const double liquidAmount = 1 - beta;
            return FlashResult{true, beta, liquidAmount > 0 ? 1 - lambda / liquidAmount : 1,
                               x1,   x2,   normalized(y)};
        }
    }
    return FlashResult{false, beta, 1, x1, x2, {}};
}

bool allFinite(const Vector& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A result holding a number that is not finite (a vapour pressure or activity coefficient
// beyond the range of doubles) is no solution, even where the iteration came to rest.
FlashResult checked(FlashResult r) {
    const bool finite = std::isfinite(r.vaporFraction) && std::isfinite(r.firstLiquidShare) &&
                        allFinite(r.x1) && allFinite(r.x2) && allFinite(r.y);
    r.converged = r.converged && finite;
    return r;
}

// Successive substitution on the liquid composition; the working vectors are made once.
FlashResult vaporLiquid(const Nrtl& liquid, double P, const Vector& z) {
    const std::size_t n = z.size();
    Vector x = z, y = z, K(n), next(n);
    double beta = 0;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        kValues(liquid, P, x, K);
        double bubble = 0, dew = 0;
        for (std::size_t i = 0; i < n; ++i) {
            bubble += z[i] * K[i];
            dew += z[i] / K[i];
        }
        if (bubble <= 1) {
            // Below the bubble point: all liquid; y is the incipient vapour.
            beta = 0;
            next = z;
        } else if (dew <= 1) {
            beta = 1;
            for (std::size_t i = 0; i < n; ++i) next[i] = z[i] / K[i];
        } else {
            beta = rachfordRice(z, K);
            for (std::size_t i = 0; i < n; ++i) next[i] = z[i] / (1 + beta * (K[i] - 1));
        }
        normalize(next);
        for (std::size_t i = 0; i < n; ++i) y[i] = K[i] * next[i];
        normalize(y);
        const double change = maxDifference(next, x);
        std::swap(x, next);
        if (change < kTolerance) return oneLiquid(std::move(x), std::move(y), beta, true);
    }
    return oneLiquid(std::move(x), std::move(y), beta, false);
}

FlashResult vaporLiquidLiquid(const Nrtl& liquid, double P, const Vector& z) {
    const auto trial = unstableTrial(liquid, z);
    if (!trial) return vaporLiquid(liquid, P, z);
    bool converged = true;
    const auto liquids = liquidLiquid(liquid, z, *trial, converged);
    if (!liquids) return vaporLiquid(liquid, P, z);
    if (!converged) return FlashResult{false, 0, 1, z, z, z};
    // The vapour the two liquids would be in equilibrium with; it forms when its pressure
    // is above P.
    const Vector K = kValues(liquid, P, liquids->x1);
    Vector y(z.size());
    double sum = 0;
    for (std::size_t i = 0; i < z.size(); ++i) sum += (y[i] = K[i] * liquids->x1[i]);
    if (sum <= 1) {
        FlashResult result = *liquids;
        result.y = normalized(y);
        return ordered(result);
    }
    const auto three = threePhase(liquid, P, z, *liquids);
    return three ? ordered(*three) : vaporLiquid(liquid, P, z);
}

}  // namespace

FlashResult flashTP(const Nrtl& liquid, double P, const Vector& z) {
    return checked(vaporLiquid(liquid, P, z));
}

FlashResult flashTP3(const Nrtl& liquid, double P, const Vector& z) {
    return checked(vaporLiquidLiquid(liquid, P, z));
}

}  // namespace qxthermo
