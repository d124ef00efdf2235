#include "materials/LiquidMixtureDensity.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"

namespace {

using Terms = std::span<const qxm::MixtureTerm>;

constexpr double kGasConstant = 8314.4;                  // J/kmol-K
constexpr double kRackettExponent = 0.2857142857142857;  // 2/7
constexpr double kOneAtmosphere = 101325.0;              // Pa

// The terms, and whether each is known to be current with its copies.
struct TermsOf {
    Terms terms;
    bool copiesCurrent;
};

// The component's own getter, apart, so that the loops around the copies stay short.
[[gnu::noinline]] double componentDensity(const qxm::MixtureTerm& term, double T, double P) {
    return term.component->getDensity(T, LIQUID1, P);
}

// From the term's own copy of the inline form where it has one that is still current.
inline double liquidDensityOf(const qxm::MixtureTerm& term, bool copiesCurrent, double T,
                              double P) {
    if (term.density.ready() && (copiesCurrent || term.copiesAreCurrent())) return term.density(T);
    return componentDensity(term, T, P);
}

double idealDensity(TermsOf of, double T, double P) {
    double volume = 0;
    for (const qxm::MixtureTerm& term : of.terms) {
        const double density = liquidDensityOf(term, of.copiesCurrent, T, P);
        if (density > 0) volume += term.moleFraction / density;
    }
    return volume > 0 ? 1 / volume : 0;
}

// The Chueh-Prausnitz pseudo-critical temperature of the Rackett group (the terms with the
// Rackett data), fractions phi = x / xR.
double pseudoCriticalTemperature(Terms terms, double xR, double Vcm) {
    if (!(Vcm > 0)) return 0;
    double sum = 0;
    for (const qxm::MixtureTerm& ti : terms) {
        if (!ti.rackett.present) continue;
        const qxm::RackettConstants& i = ti.rackett;
        for (const qxm::MixtureTerm& tj : terms) {
            if (!tj.rackett.present) continue;
            const qxm::RackettConstants& j = tj.rackett;
            const double binary =
                i.criticalVolume == j.criticalVolume
                    ? 1.0
                    : 8 * std::sqrt(i.criticalVolume * j.criticalVolume) /
                          std::pow(std::cbrt(i.criticalVolume) + std::cbrt(j.criticalVolume), 3);
            const double Tcij = std::sqrt(i.criticalTemperature * j.criticalTemperature) * binary;
            sum += (ti.moleFraction / xR) * (tj.moleFraction / xR) * i.criticalVolume *
                   j.criticalVolume * Tcij;
        }
    }
    return sum / (Vcm * Vcm);
}

// The molar volume of the Rackett group (m3/kmol); 0 for an empty group.
double rackettVolume(Terms terms, double xR, double T) {
    if (!(xR > 0)) return 0;
    double Vcm = 0, Zm = 0, TcOverPc = 0;
    for (const qxm::MixtureTerm& term : terms) {
        if (!term.rackett.present) continue;
        const qxm::RackettConstants& c = term.rackett;
        const double phi = term.moleFraction / xR;
        Vcm += phi * c.criticalVolume;
        Zm += phi * c.compressibility;
        TcOverPc += phi * c.criticalTemperature / c.criticalPressure;
    }
    const double Tcm = pseudoCriticalTemperature(terms, xR, Vcm);
    // At or above the pseudo-critical temperature the reduced temperature is taken as 1.
    double reduced = T / Tcm;
    if (!(reduced >= 0 && reduced <= 1)) reduced = 1;
    return kGasConstant * TcOverPc * std::pow(Zm, 1 + std::pow(1 - reduced, kRackettExponent));
}

double rackettDensity(TermsOf of, double T, double P) {
    const Terms terms = of.terms;
    if (terms.size() == 1) return liquidDensityOf(terms[0], of.copiesCurrent, T, P);
    double xR = 0, xO = 0;
    for (const qxm::MixtureTerm& term : terms)
        (term.rackett.present ? xR : xO) += term.moleFraction;
    // The others by their ideal volume average, at one atmosphere whatever P is. One without
    // a density has no volume to add: the mixture's volume cannot be formed.
    double otherVolume = 0;
    if (xO > 0) {
        for (const qxm::MixtureTerm& term : terms) {
            if (term.rackett.present) continue;
            const double density = liquidDensityOf(term, of.copiesCurrent, T, kOneAtmosphere);
            if (!(density > 0)) return 0;
            otherVolume += (term.moleFraction / xO) / density;
        }
    }
    const double volume = otherVolume * xO + rackettVolume(terms, xR, T) * xR;
    return std::isfinite(volume) && volume > 0 ? 1 / volume : 0;
}

enum class Model : std::uint64_t { None, Ideal, Rackett };

// The project's preferred liquid-mixture density model. The set of preferred models keeps
// what it read until it is destroyed, so the model found in it is kept with the set's
// reading (reading · 4 + model, one word for threads) and looked up again for a new set only.
Model preferredModel() {
    static std::atomic<std::uint64_t> known{0};  // no set has reading 0
    if (const CPREFERPhysicalPropertyModelsSet* set = CPREFERPhysicalPropertyModelsSet::_instance) {
        const std::uint64_t k = known.load(std::memory_order_relaxed);
        if (k >> 2 == set->getReading()) return static_cast<Model>(k & 3);
    }
    const CPREFERPhysicalPropertyModelsSet* set = CPREFERPhysicalPropertyModelsSet::Instance();
    using namespace std::literals;
    const std::wstring& name = set->findModelName(L"Liquid Mixture Density"sv);
    const Model model = name == L"Ideal"sv     ? Model::Ideal
                        : name == L"Rackett"sv ? Model::Rackett
                                               : Model::None;
    known.store(set->getReading() << 2 | static_cast<std::uint64_t>(model),
                std::memory_order_relaxed);
    return model;
}

}  // namespace

double qxm::liquidMixtureDensity(const Array<Composition*>& entries, double T, double P) {
    if (entries.getSize() == 0 || !(T > 0)) return 0;
    // The mass weights are not needed here: a mean molecular weight of 0 leaves them out.
    const std::vector<MixtureTerm> terms = termsOf(entries, 0);
    return liquidMixtureDensity(terms, T, P);
}

double qxm::liquidMixtureDensity(Terms terms, double T, double P, bool copiesCurrent) {
    // No liquid has a temperature that is not a number or not above absolute zero.
    if (terms.empty() || !(T > 0)) return 0;
    switch (preferredModel()) {
        case Model::Ideal:
            return idealDensity({terms, copiesCurrent}, T, P);
        case Model::Rackett:
            return rackettDensity({terms, copiesCurrent}, T, P);
        case Model::None:
            break;
    }
    return 0;
}
