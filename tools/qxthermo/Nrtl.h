#pragma once

#include <vector>

#include "PropertyTemplate.h"

namespace qxthermo {

// The liquid model of a calculation: the NRTL equation (Renon and Prausnitz, AIChE J. 14
// (1968) 135) over the components of one request, in the request's order, with the
// template's pair parameters and saturation pressures.
//
//   ln γ_i = Σ_j x_j τ_ji G_ji / Σ_k x_k G_ki
//            + Σ_j [x_j G_ij / Σ_k x_k G_kj] (τ_ij − Σ_m x_m τ_mj G_mj / Σ_k x_k G_kj)
class Nrtl {
public:
    Nrtl(const PropertyTemplate& properties, const std::vector<int>& indices, double T);

    std::size_t size() const { return psat_.size(); }
    std::vector<double> activityCoefficients(const std::vector<double>& x) const;
    // The same into gamma (of size()), with no allocation: for the iterations of a flash.
    void activityCoefficients(const std::vector<double>& x, std::vector<double>& gamma) const;
    const std::vector<double>& vaporPressures() const { return psat_; }

private:
    double tau(std::size_t i, std::size_t j) const { return tau_[i * size() + j]; }
    double g(std::size_t i, std::size_t j) const { return g_[i * size() + j]; }

    std::vector<double> tau_, g_;  // row i, column j at i * size() + j
    std::vector<double> psat_;
    // Per column j: Σ_k x_k G_kj and Σ_k x_k τ_kj G_kj of the last composition. Working
    // storage: a model serves one request of the single-threaded server.
    mutable std::vector<double> sumG_, sumTauG_;
};

}  // namespace qxthermo
