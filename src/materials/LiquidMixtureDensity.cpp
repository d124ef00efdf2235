#include "materials/LiquidMixtureDensity.h"

#include <cmath>
#include <string>
#include <string_view>

#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"

namespace {

using Terms = std::span<const qxm::MixtureTerm>;

constexpr double kGasConstant = 8314.4;                  // J/kmol-K
constexpr double kRackettExponent = 0.2857142857142857;  // 2/7
constexpr double kOneAtmosphere = 101325.0;              // Pa

// From the term's own copy of the inline form where it has one that is still current.
double liquidDensityOf(const qxm::MixtureTerm& term, double T, double P) {
    if (term.density.ready() && term.copiesAreCurrent()) return term.density(T);
    return term.component->getDensity(T, LIQUID1, P);
}

double idealDensity(Terms terms, double T, double P) {
    double volume = 0;
    for (const qxm::MixtureTerm& term : terms) {
        const double density = liquidDensityOf(term, T, P);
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

double rackettDensity(Terms terms, double T, double P) {
    if (terms.size() == 1) return liquidDensityOf(terms[0], T, P);
    double xR = 0, xO = 0;
    for (const qxm::MixtureTerm& term : terms)
        (term.rackett.present ? xR : xO) += term.moleFraction;
    // The others by their ideal volume average, at one atmosphere whatever P is. One without
    // a density has no volume to add: the mixture's volume cannot be formed.
    double otherVolume = 0;
    if (xO > 0) {
        for (const qxm::MixtureTerm& term : terms) {
            if (term.rackett.present) continue;
            const double density = liquidDensityOf(term, T, kOneAtmosphere);
            if (!(density > 0)) return 0;
            otherVolume += (term.moleFraction / xO) / density;
        }
    }
    const double volume = otherVolume * xO + rackettVolume(terms, xR, T) * xR;
    return std::isfinite(volume) && volume > 0 ? 1 / volume : 0;
}

}  // namespace

double qxm::liquidMixtureDensity(const Array<Composition*>& entries, double T, double P) {
    if (entries.getSize() == 0 || !(T > 0)) return 0;
    // The mass weights are not needed here: a mean molecular weight of 0 leaves them out.
    const std::vector<MixtureTerm> terms = termsOf(entries, 0);
    return liquidMixtureDensity(terms, T, P);
}

double qxm::liquidMixtureDensity(Terms terms, double T, double P) {
    // No liquid has a temperature that is not a number or not above absolute zero.
    if (terms.empty() || !(T > 0)) return 0;
    using namespace std::literals;
    const std::wstring& model =
        CPREFERPhysicalPropertyModelsSet::Instance()->findModelName(L"Liquid Mixture Density"sv);
    if (model == L"Ideal"sv) return idealDensity(terms, T, P);
    if (model == L"Rackett"sv) return rackettDensity(terms, T, P);
    return 0;
}
