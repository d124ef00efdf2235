// The bulk and transfer properties of a material: the phase values of its mixtures combined
// with its phase fractions, measured values in place of computed ones where the host set
// them.
#include <cmath>
#include <initializer_list>

#include "materials/PropertyTables.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/materials/Material.h"

namespace {

constexpr double kOneAtmosphere = 101325.0;  // Pa: condensed phases are evaluated here
// Does double duty: conditionTemperature treats a stored temperature at or below it as not set,
// and heatOneMole ignores a heat smaller than it.
constexpr double kMinimumTemperature = 1e-9;
constexpr double kHeatTolerance = 1e-10;  // J/kmol
constexpr int kMaximumHeatingSteps = 101;

constexpr std::initializer_list<PHASE> kAllPhases = {LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2};
constexpr std::initializer_list<PHASE> kCondensedPhases = {LIQUID1, LIQUID2, SOLID, CELL1, CELL2};
constexpr std::initializer_list<PHASE> kFlowingPhases = {LIQUID1, LIQUID2, VAPOR, CELL1, CELL2};
constexpr std::initializer_list<PHASE> kTransferViscosityPhases = {LIQUID1, LIQUID2, CELL1, CELL2};

// A measured value replaces the computed one unless it is 0 (not measured).
double measuredOr(double measured, double computed) {
    return measured != 0 ? measured : computed;
}

}  // namespace

// Adds weight times value over the given phases. With positiveOnly, a zero, negative or NaN value
// is skipped; without it, negative values count and only NaN and infinity are skipped. The weight
// of a skipped phase is not shared out among the others: weights 0.5 and 0.5 with values 4 and 0
// under positiveOnly give 2, not 4.
template <class Weight, class Value>
double Material::sumOver(std::initializer_list<PHASE> phases, Weight weight, Value value,
                         bool positiveOnly) const {
    double sum = 0;
    for (PHASE ph : phases) {
        const double w = weight(ph);
        // A phase without weight adds nothing, whatever its value.
        if (w == 0) continue;
        const double v = value(ph);
        if (positiveOnly ? v > 0 : std::isfinite(v)) sum += w * v;
    }
    return sum;
}

// The test is written so that a NaN temperature also falls back to the ambient one.
double Material::conditionTemperature() const {
    const double T = state_.getTemperature();
    return T > kMinimumTemperature ? T : CAmbientConditions::Instance()->getTemperature();
}

double Material::conditionPressure() const {
    const double P = state_.getPressure();
    return P > 0 ? P : CAmbientConditions::Instance()->getPressure();
}

// One measured density stands for every condensed phase alike. The vapour does not come through
// here, as it depends on the actual pressure.
double Material::condensedDensity(PHASE ph, double T) const {
    return measuredOr(measuredDensity_, mixture(ph).getDensity(T, kOneAtmosphere));
}

// Phase volumes add, so the reciprocals of the densities are summed by phase fraction and the
// total is inverted. With fractions 0.5 and 0.5 at densities 50 and 25 the volume is 0.01 + 0.02 =
// 0.03, and the result is 33.3.
double Material::getDensity(double T, double P) const {
    const auto phaseFraction = [this](PHASE ph) { return fraction(ph); };
    double volume = 0;
    if (measuredDensity_ == 0) {
        volume = sumOver(
            kCondensedPhases, phaseFraction,
            [this, T](PHASE ph) {
                const double density = mixture(ph).getDensity(T, kOneAtmosphere);
                return density > 0 ? 1 / density : 0;
            },
            true);
    } else {
        // All condensed phases share the measured density, so their fractions can be added first
        // and divided once.
        for (PHASE ph : kCondensedPhases) volume += fraction(ph);
        volume /= measuredDensity_;
    }
    // The vapour's density is computed at T and P even when a measured density is set, and it is
    // not evaluated at all when there is no vapour.
    const double vapour = fraction(VAPOR) == 0 ? 0 : mixture(VAPOR).getDensity(T, P);
    if (vapour > 0) volume += fraction(VAPOR) / vapour;
    return volume > 0 ? 1 / volume : 0;
}

double Material::getDensity() const {
    return getDensity(conditionTemperature(), conditionPressure());
}

// A measured heat capacity takes the place of each phase's own value, the vapour's included, so
// with fractions adding up to 1 the result is the measured value itself.
double Material::getHeatCapacity(double T) const {
    return sumOver(
        kAllPhases, [this](PHASE ph) { return fraction(ph); },
        [this, T](PHASE ph) {
            return measuredOr(measuredHeatCapacity_, mixture(ph).getHeatCapacity(T));
        },
        true);
}

// Weighted by mass share of the whole material. Solids have no term and their share is not made up
// for: with 0.4 solid and 0.6 liquid of viscosity 0.001 the result is 0.0006. getTransferViscosity
// rescales its weights instead.
double Material::getViscosity(double T) const {
    return sumOver(
        kFlowingPhases, [this](PHASE ph) { return getMassPhaseFraction(ph); },
        [this, T](PHASE ph) { return measuredOr(measuredViscosity_, mixture(ph).getViscosity(T)); },
        true);
}

double Material::getThermalConductivity(double T) const {
    return sumOver(
        kAllPhases, [this](PHASE ph) { return getMassPhaseFraction(ph); },
        [this, T](PHASE ph) { return mixture(ph).getThermalConductivity(T); }, false);
}

// The weights are fractions of the whole material, not of its liquids, so the result is per mole
// of material: a liquid fraction of 0.25 at 4e7 J/kmol gives 1e7.
double Material::getHeatOfVaporization(double T) const {
    return sumOver(
        {LIQUID1, LIQUID2}, [this](PHASE ph) { return fraction(ph); },
        [this, T](PHASE ph) { return mixture(ph).getHeatOfVaporization(T); }, false);
}

// Uses the vapour mixture's heat of vaporization with its sign unchanged.
double Material::getHeatOfCondensation(double T) const {
    return sumOver(
        {VAPOR}, [this](PHASE ph) { return fraction(ph); },
        [this, T](PHASE ph) { return mixture(ph).getHeatOfVaporization(T); }, false);
}

// The forms without a temperature go through conditionTemperature, so a material with no usable
// temperature of its own is evaluated at the ambient one.
double Material::getHeatCapacity() const {
    return getHeatCapacity(conditionTemperature());
}
double Material::getViscosity() const {
    return getViscosity(conditionTemperature());
}
double Material::getThermalConductivity() const {
    return getThermalConductivity(conditionTemperature());
}
double Material::getHeatOfVaporization() const {
    return getHeatOfVaporization(conditionTemperature());
}
double Material::getHeatOfCondensation() const {
    return getHeatOfCondensation(conditionTemperature());
}

// Mean heat capacity times the temperature difference, so the sign follows the direction: a mean
// of 75000 from 298 K to 308 K gives 750000 J/kmol, and the way back gives a negative heat.
double Material::getHeatPerMole(double T1, double T2) const {
    return qxm::temperatureAverage(*this, qxm::TabulatedProperty::HeatCapacity, T1, T2) * (T2 - T1);
}

// Newton's method on the heat balance, with a central-difference slope whose step shrinks
// from the first estimate of the rise towards 1e-5 K.
void Material::heatOneMole(double Q) {
    const double T0 = getTemperature();
    // The negated comparison also catches NaN. A negligible or non-finite heat leaves the
    // temperature untouched.
    if (!(std::abs(Q) >= kMinimumTemperature) || !std::isfinite(Q)) return;
    // First estimate from the heat capacity at T0: 750000 J/kmol over 75000 gives 10 K. A zero
    // heat capacity makes the quotient infinite, and the estimate then falls back to 0.
    double rise = Q / getHeatCapacity(T0);
    if (!std::isfinite(rise)) rise = 0;
    double step = 1.0;
    double T = T0;
    double error = getHeatPerMole(T0, T0) - Q;
    for (int steps = 0; std::abs(error) > kHeatTolerance && steps < kMaximumHeatingSteps; ++steps) {
        const double s = step + rise;
        // Half the width of the difference: with a rise of 10 K and the initial step of 1 K, the
        // first slope is taken over 22 K around T.
        const double slope =
            (getHeatPerMole(T0, T + s) - getHeatPerMole(T0, T - s)) / (2 * step + 2 * rise);
        // A flat or undefined slope gives no further step.
        if (slope == 0 || !std::isfinite(slope)) break;
        // The balance cannot come closer than the doubles resolve it (the tolerance is far
        // below the rounding of a heat of 1e6 J/kmol): a step that leaves T as it is ends.
        const double next = T - error / slope;
        if (next == T) break;
        T = next;
        error = getHeatPerMole(T0, T) - Q;
        step = step > 1e-5 ? 0.6 * step : 1e-5;
    }
    // The temperature is written only here, so the balance is worked out on an unchanged material.
    // Whichever way the loop ends, the last T reached is stored, even if the tolerance was not
    // met.
    setTemperature(T);
}

// Partial pressure by Raoult's law, corrected by the activity coefficient when asked for and set.
// A mole fraction of 0.2 at a vapour pressure of 50000 Pa gives 10000 Pa, and 15000 Pa with a
// coefficient of 1.5.
double Material::getVaporPressureForThisComposition(const Composition& entry, double T,
                                                    bool useActivity) const {
    const PureComponent* component = entry.getComponent();
    if (!component) return 0;
    double pressure = entry.getMoleFraction() * component->getVaporPressure(T);
    if (useActivity && !qxm::isNotSet(entry.getActivityCoefficient()))
        pressure *= entry.getActivityCoefficient();
    return pressure;
}

double Material::getLiquidVaporPressure(double T, bool useActivity) const {
    if (!(T > 0)) return 0;
    double pressure = 0;
    // Each component once, through the liquid in which it is more concentrated.
    for (auto [own, other] : {std::pair{LIQUID1, LIQUID2}, std::pair{LIQUID2, LIQUID1}}) {
        for (const Composition* entry : mixture(own).getCompositions()) {
            const PureComponent& component = *entry->getComponent();
            if (getMoleFractionInPhase(own, component) > getMoleFractionInPhase(other, component))
                pressure += getVaporPressureForThisComposition(*entry, T, useActivity);
        }
    }
    return pressure;
}

// Phases are checked before any mixture is looked up. The vapour takes the actual pressure;
// condensed phases are taken at one atmosphere, or at the measured density.
double Material::getPhaseDensity(PHASE ph) const {
    if (!qxm::isPhase(ph)) return 0;
    if (ph == VAPOR) return mixture(VAPOR).getDensity(getTemperature(), getPressure());
    return condensedDensity(ph, getTemperature());
}

double Material::getPhaseMolecularWeight(PHASE ph) const {
    return qxm::isPhase(ph) ? mixture(ph).getMolecularWeight() : 0;
}

// Turns a molar share into a mass share. Two phases of 0.5 each with weights 18 and 44 make a
// material of 31, so the first has 0.5 * 18 / 31 = 0.29. The shares add up to 1 only while
// molecularWeight_ matches the present phases and fractions.
double Material::getMassPhaseFraction(PHASE ph) const {
    if (!qxm::isPhase(ph) || molecularWeight_ == 0) return 0;
    return fraction(ph) * mixture(ph).getMolecularWeight() / molecularWeight_;
}

// The phase's volume over the material's: a fraction of 0.5 at density 25 in a material of density
// 33.3 takes up 0.67 of the volume. An invalid phase has density 0 and returns before its fraction
// is read.
double Material::getVolumePhaseFraction(PHASE ph) const {
    const double density = getPhaseDensity(ph);
    if (!(density > 0)) return 0;
    return getDensity() * fraction(ph) / density;
}

double Material::getComponentDensityInPhase(PHASE ph, const PureComponent& component) const {
    if (!qxm::isPhase(ph)) return 0;
    const double P = ph == VAPOR ? getPressure() : kOneAtmosphere;
    return mixture(ph).getComponentDensity(component, getTemperature(), P);
}

double Material::getComponentHeatCapacityInPhase(PHASE ph, const PureComponent& component) const {
    return qxm::isPhase(ph) ? mixture(ph).getComponentHeatCapacity(component, getTemperature()) : 0;
}

// The lambda may hold value by reference because sumOver calls it before returning.
template <class Value>
double Material::massWeightedSum(Value value) const {
    return sumOver(
        kAllPhases, [this](PHASE ph) { return getMassPhaseFraction(ph); },
        [this, &value](PHASE ph) { return value(mixture(ph)); }, false);
}

double Material::getBOD() const {
    return massWeightedSum([](const Mixture& m) { return m.getBOD(); });
}
double Material::getCOD() const {
    return massWeightedSum([](const Mixture& m) { return m.getCOD(); });
}
double Material::getTOC() const {
    return massWeightedSum([](const Mixture& m) { return m.getTOC(); });
}
double Material::getThOD() const {
    return massWeightedSum([](const Mixture& m) { return m.getThOD(); });
}
double Material::getNitrogen() const {
    return massWeightedSum([](const Mixture& m) { return m.getNitrogen(); });
}
// Weighted by phase fraction, unlike the sums above, which go by mass share.
double Material::getBTUContent() const {
    return sumOver(
        kAllPhases, [this](PHASE ph) { return fraction(ph); },
        [this](PHASE ph) { return mixture(ph).getBTUContent(); }, false);
}

// Share of ph among the condensed phases alone: liquid 0.2, solid 0.3 and vapour 0.5 give 0.4 and
// 0.6. The vapour is not in the divisor, so the result is a share only for a condensed phase.
double Material::transferFraction(PHASE ph) const {
    double condensed = 0;
    for (PHASE p : kCondensedPhases) condensed += fraction(p);
    return condensed > 0 ? fraction(ph) / condensed : 0;
}

// Adds volumes as getDensity does, but over the condensed phases only.
double Material::getTransferDensity(double T) const {
    const double volume = sumOver(
        kCondensedPhases, [this](PHASE ph) { return transferFraction(ph); },
        [this, T](PHASE ph) {
            const double density = condensedDensity(ph, T);
            return density > 0 ? 1 / density : 0;
        },
        true);
    return volume > 0 ? 1 / volume : 0;
}

double Material::getTransferDensity() const {
    return getTransferDensity(getTemperature());
}

double Material::getTransferHeatCapacity() const {
    const double T = getTemperature();
    return sumOver(
        kCondensedPhases, [this](PHASE ph) { return transferFraction(ph); },
        [this, T](PHASE ph) {
            return measuredOr(measuredHeatCapacity_, mixture(ph).getHeatCapacity(T));
        },
        true);
}

double Material::getTransferMolecularWeight() const {
    return sumOver(
        kCondensedPhases, [this](PHASE ph) { return transferFraction(ph); },
        [this](PHASE ph) { return mixture(ph).getMolecularWeight(); }, false);
}

// Mass shares are rescaled to the liquid and cell phases, so solids and vapour do not dilute the
// result: shares of 0.3 and 0.1 become weights of 0.75 and 0.25.
double Material::getTransferViscosity() const {
    double liquid = 0;
    for (PHASE ph : kTransferViscosityPhases) liquid += getMassPhaseFraction(ph);
    // Without any such phase the weights would divide by zero.
    if (!(liquid > 0)) return 0;
    const double T = getTemperature();
    return sumOver(
        kTransferViscosityPhases,
        [this, liquid](PHASE ph) { return getMassPhaseFraction(ph) / liquid; },
        [this, T](PHASE ph) { return measuredOr(measuredViscosity_, mixture(ph).getViscosity(T)); },
        true);
}
