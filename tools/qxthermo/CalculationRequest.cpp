/*
 * Checks a request's components and fractions, then converts vectors between all its components
 * and the modelled ones, those with a template index. A successful read must come first: it stores
 * the positions modelPart and fullLength use, and a failed one may leave them half filled.
 */
#include "CalculationRequest.h"

#include <cmath>
#include <numeric>

#include "protocol/ArrayText.h"

namespace qxthermo {

bool CalculationRequest::read(const ComponentNames& components, std::string_view xText, int n) {
    static const std::string kNoName;
    indices_.clear();
    modelled_.clear();
    modelIndices_.clear();
    const auto& names = components.names;
    if (n < 0 || names.size() > static_cast<std::size_t>(n)) return false;
    x_.assign(static_cast<std::size_t>(n), 0);
    qxm::readDoubles(xText, x_.data(), n);
    double sum = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const bool named = i < names.size();
        const std::string& name = named ? names[i] : kNoName;
        const double xi = x_[i];
        if (!std::isfinite(xi) || xi < 0 || xi > 1 || name.size() > 8) return false;
        const int index = named ? components.indices[i] : -1;
        // Positions beyond the names count as empty names, so one name with fractions 0.9 and 0.1
        // fails.
        if ((name.empty() && xi != 0) || (!name.empty() && index < 0)) return false;
        indices_.push_back(index);
        if (index >= 0) {
            modelled_.push_back(static_cast<int>(i));
            modelIndices_.push_back(index);
        }
        sum += xi;
    }
    // The margin admits a sum that rounding put just above 1, such as 1.0000005.
    return n == 0 || (sum > 0 && sum <= 1 + 1e-6);
}

CalculationRequest::Vector CalculationRequest::modelPart(const Vector& full) const {
    Vector part;
    part.reserve(modelled_.size());
    for (const int i : modelled_) part.push_back(full[static_cast<std::size_t>(i)]);
    const double sum = std::accumulate(part.begin(), part.end(), 0.0);
    // A zero sum is left unscaled, which avoids dividing by it.
    if (sum > 0)
        for (double& v : part) v /= sum;
    return part;
}

// With positions 0 and 2 of three modelled, {0.4, 0.6} becomes {0.4, 0, 0.6}.
const CalculationRequest::Vector& CalculationRequest::fullLength(const Vector& part) {
    full_.assign(x_.size(), 0);
    if (!part.empty())
        for (std::size_t k = 0; k < modelled_.size(); ++k)
            full_[static_cast<std::size_t>(modelled_[k])] = part[k];
    return full_;
}

}  // namespace qxthermo
