#include "materials/LiquidMixtureDensity.h"

#include <cmath>
#include <string>
#include <vector>

#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

constexpr double kGasConstant = 8314.4;                  // J/kmol-K
constexpr double kRackettExponent = 0.2857142857142857;  // 2/7
constexpr double kOneAtmosphere = 101325.0;              // Pa

const PureComponent& componentOf(const Composition* entry) {
    return *entry->getComponent();
}

double idealDensity(const Array<Composition*>& entries, double T, double P) {
    double volume = 0;
    for (const Composition* entry : entries) {
        const double density = componentOf(entry).getDensity(T, LIQUID1, P);
        if (density > 0) volume += entry->getMoleFraction() / density;
    }
    return volume > 0 ? 1 / volume : 0;
}

// What the Rackett equation needs of one component.
struct RackettData {
    double x, criticalVolume, criticalPressure, criticalTemperature, compressibility;
};

bool hasRackettData(const PureComponent& c) {
    return !qxm::isNotSet(c.getCriticalMolarVolume()) && !qxm::isNotSet(c.getCriticalPressure()) &&
           !qxm::isNotSet(c.getRackettCriticalCompressibility());
}

// The Chueh-Prausnitz pseudo-critical temperature of the group, fractions phi = x / xR.
double pseudoCriticalTemperature(const std::vector<RackettData>& group, double xR, double Vcm) {
    if (!(Vcm > 0)) return 0;
    double sum = 0;
    for (const RackettData& i : group) {
        for (const RackettData& j : group) {
            const double binary =
                i.criticalVolume == j.criticalVolume
                    ? 1.0
                    : 8 * std::sqrt(i.criticalVolume * j.criticalVolume) /
                          std::pow(std::cbrt(i.criticalVolume) + std::cbrt(j.criticalVolume), 3);
            const double Tcij = std::sqrt(i.criticalTemperature * j.criticalTemperature) * binary;
            sum += (i.x / xR) * (j.x / xR) * i.criticalVolume * j.criticalVolume * Tcij;
        }
    }
    return sum / (Vcm * Vcm);
}

// The molar volume of the Rackett group (m3/kmol); 0 for an empty group.
double rackettVolume(const std::vector<RackettData>& group, double xR, double T) {
    if (!(xR > 0)) return 0;
    double Vcm = 0, Zm = 0, TcOverPc = 0;
    for (const RackettData& c : group) {
        const double phi = c.x / xR;
        Vcm += phi * c.criticalVolume;
        Zm += phi * c.compressibility;
        TcOverPc += phi * c.criticalTemperature / c.criticalPressure;
    }
    const double Tcm = pseudoCriticalTemperature(group, xR, Vcm);
    // At or above the pseudo-critical temperature the reduced temperature is taken as 1.
    double reduced = T / Tcm;
    if (!(reduced >= 0 && reduced <= 1)) reduced = 1;
    return kGasConstant * TcOverPc * std::pow(Zm, 1 + std::pow(1 - reduced, kRackettExponent));
}

double rackettDensity(const Array<Composition*>& entries, double T, double P) {
    if (entries.getSize() == 1) return componentOf(entries[0]).getDensity(T, LIQUID1, P);
    std::vector<RackettData> group;
    std::vector<const Composition*> others;
    double xR = 0, xO = 0;
    for (const Composition* entry : entries) {
        const PureComponent& c = componentOf(entry);
        if (hasRackettData(c)) {
            group.push_back({entry->getMoleFraction(), c.getCriticalMolarVolume(),
                             c.getCriticalPressure(), c.getCriticalTemperature(),
                             c.getRackettCriticalCompressibility()});
            xR += entry->getMoleFraction();
        } else {
            others.push_back(entry);
            xO += entry->getMoleFraction();
        }
    }
    // The others by their ideal volume average, at one atmosphere whatever P is. One without
    // a density has no volume to add: the mixture's volume cannot be formed.
    double otherVolume = 0;
    if (xO > 0) {
        for (const Composition* entry : others) {
            const double density = componentOf(entry).getDensity(T, LIQUID1, kOneAtmosphere);
            if (!(density > 0)) return 0;
            otherVolume += (entry->getMoleFraction() / xO) / density;
        }
    }
    const double volume = otherVolume * xO + rackettVolume(group, xR, T) * xR;
    return std::isfinite(volume) && volume > 0 ? 1 / volume : 0;
}

}  // namespace

double qxm::liquidMixtureDensity(const Array<Composition*>& entries, double T, double P) {
    // No liquid has a temperature that is not a number or not above absolute zero.
    if (entries.getSize() == 0 || !(T > 0)) return 0;
    const std::wstring model =
        CPREFERPhysicalPropertyModelsSet::Instance()->getModelName(L"Liquid Mixture Density");
    if (model == L"Ideal") return idealDensity(entries, T, P);
    if (model == L"Rackett") return rackettDensity(entries, T, P);
    return 0;
}
