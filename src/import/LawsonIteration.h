#pragma once

#include <cmath>
#include <utility>

namespace qxm::refit {

// Lawson's iteration toward the smallest largest deviation of a linear least-squares fit: from
// the even fit x and its nodes' deviations, each step solves with weights that are the last
// ones times the deviations the last step left, normalised to a sum of 1; the best step is
// kept, so the result is never worse at the nodes than the even fit. solveWeighted(w) gives
// the fit with weights w, deviations(x) the absolute deviation at each node. Returns the best
// solution and its largest deviation.
template <class Solution, class SolveWeighted, class Deviations>
std::pair<Solution, double> lawsonIteration(Solution x, int steps,
                                            const SolveWeighted& solveWeighted,
                                            const Deviations& deviations) {
    auto weights = deviations(x);
    double worst = weights.maxCoeff();
    if (!std::isfinite(worst)) return {std::move(x), worst};
    for (int step = 1; step < steps; ++step) {
        const double total = weights.sum();
        if (!(total > 0) || !std::isfinite(total)) break;
        Solution trial = solveWeighted(weights / total);
        const auto trialDeviations = deviations(trial);
        const double trialWorst = trialDeviations.maxCoeff();
        if (!std::isfinite(trialWorst)) break;
        if (trialWorst < worst) {
            worst = trialWorst;
            x = std::move(trial);
        }
        weights = weights.cwiseProduct(trialDeviations);
    }
    return {std::move(x), worst};
}

}  // namespace qxm::refit
