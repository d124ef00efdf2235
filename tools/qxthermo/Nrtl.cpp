#include "Nrtl.h"

#include <cmath>

namespace qxthermo {

Nrtl::Nrtl(const PropertyTemplate& properties, const std::vector<int>& indices, double T) {
    const std::size_t n = indices.size();
    tau_.assign(n, std::vector<double>(n, 0));
    g_.assign(n, std::vector<double>(n, 1));
    for (std::size_t i = 0; i < n; ++i) {
        psat_.push_back(properties.vaporPressure(indices[i], T));
        for (std::size_t j = 0; j < n; ++j) {
            const auto& pair = properties.pairs[static_cast<std::size_t>(indices[i])]
                                               [static_cast<std::size_t>(indices[j])];
            tau_[i][j] = pair.a + pair.b / T;
            g_[i][j] = std::exp(-pair.alpha * tau_[i][j]);
        }
    }
}

std::vector<double> Nrtl::activityCoefficients(const std::vector<double>& x) const {
    const std::size_t n = size();
    // Per column j: Σ_k x_k G_kj and Σ_k x_k τ_kj G_kj.
    std::vector<double> sumG(n, 0), sumTauG(n, 0);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t k = 0; k < n; ++k) {
            sumG[j] += x[k] * g_[k][j];
            sumTauG[j] += x[k] * tau_[k][j] * g_[k][j];
        }
    std::vector<double> gamma(n);
    for (std::size_t i = 0; i < n; ++i) {
        double lnGamma = sumTauG[i] / sumG[i];
        for (std::size_t j = 0; j < n; ++j)
            lnGamma += x[j] * g_[i][j] / sumG[j] * (tau_[i][j] - sumTauG[j] / sumG[j]);
        gamma[i] = std::exp(lnGamma);
    }
    return gamma;
}

}  // namespace qxthermo
