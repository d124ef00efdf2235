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
    const std::vector<double>& vaporPressures() const { return psat_; }

private:
    std::vector<std::vector<double>> tau_, g_;
    std::vector<double> psat_;
};

}  // namespace qxthermo
