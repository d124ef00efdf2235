#include "Nrtl.h"

#include <cmath>

namespace qxthermo {

Nrtl::Nrtl(const PropertyTemplate& properties, const std::vector<int>& indices, double T)
    : tau_(indices.size() * indices.size(), 0),
      g_(tau_.size(), 1),
      sumG_(indices.size()),
      sumTauG_(indices.size()) {
    const std::size_t n = indices.size();
    for (std::size_t i = 0; i < n; ++i) {
        psat_.push_back(properties.vaporPressure(indices[i], T));
        for (std::size_t j = 0; j < n; ++j) {
            const auto& pair = properties.pairs[static_cast<std::size_t>(indices[i])]
                                               [static_cast<std::size_t>(indices[j])];
            tau_[i * n + j] = pair.a + pair.b / T;
            g_[i * n + j] = std::exp(-pair.alpha * tau_[i * n + j]);
        }
    }
}

std::vector<double> Nrtl::activityCoefficients(const std::vector<double>& x) const {
    std::vector<double> gamma(size());
    activityCoefficients(x, gamma);
    return gamma;
}

void Nrtl::activityCoefficients(const std::vector<double>& x, std::vector<double>& gamma) const {
    const std::size_t n = size();
    for (std::size_t j = 0; j < n; ++j) {
        sumG_[j] = 0;
        sumTauG_[j] = 0;
        for (std::size_t k = 0; k < n; ++k) {
            sumG_[j] += x[k] * g(k, j);
            sumTauG_[j] += x[k] * tau(k, j) * g(k, j);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        double lnGamma = sumTauG_[i] / sumG_[i];
        for (std::size_t j = 0; j < n; ++j)
            lnGamma += x[j] * g(i, j) / sumG_[j] * (tau(i, j) - sumTauG_[j] / sumG_[j]);
        gamma[i] = std::exp(lnGamma);
    }
}

}  // namespace qxthermo
