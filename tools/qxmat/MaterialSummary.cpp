#include "MaterialSummary.h"

#include <fmt/format.h>

#include <string>

#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

void printPhaseShares(const Material& m) {
    fmt::print("\nPhases (mass fraction, volume fraction, density)\n");
    for (int i = 0; i < qxm::kPhaseCount; ++i) {
        const PHASE ph = static_cast<PHASE>(i);
        if (m.getPhaseFraction(ph) <= 0) continue;
        const double density = m.getPhaseDensity(ph);
        fmt::print("  {:<10}{:<14.8g}{:<14.8g}{:.8g} kmol/m3 ({:.8g} kg/Cubic m)\n",
                   qxm::toUtf8(phaseToName(ph)), m.getMassPhaseFraction(ph),
                   m.getVolumePhaseFraction(ph), density, density * m.getPhaseMolecularWeight(ph));
    }
}

}  // namespace

void printComposition(const Material& m) {
    fmt::print("\nPhases (molar fraction)\n");
    for (int i = 0; i < qxm::kPhaseCount; ++i) {
        const PHASE ph = static_cast<PHASE>(i);
        if (m.getPhaseFraction(ph) > 0)
            fmt::print("  {:<10}{:.8g}\n", qxm::toUtf8(phaseToName(ph)), m.getPhaseFraction(ph));
    }
    fmt::print("\nMole fractions (in the material; in each phase)\n");
    const Array<PureComponent> components = m.getPureComponentList();
    for (const PureComponent& c : components) {
        std::string inPhases;
        for (int i = 0; i < qxm::kPhaseCount; ++i) {
            const PHASE ph = static_cast<PHASE>(i);
            const double x = m.getMoleFractionInPhase(ph, c);
            if (x > 0) inPhases += fmt::format("  {} {:.8g}", qxm::toUtf8(phaseToName(ph)), x);
        }
        fmt::print("  {:>5} {:<20}{:<14.8g}{}\n", c.getComponentID(),
                   qxm::toUtf8(c.getCommonName()), m.getMoleFraction(c), inPhases);
    }
}

void printProperties(Material& m) {
    const double T = m.getTemperature();
    const double P = m.getPressure();
    const PropertyTable t(m.getMolecularWeight());
    t.heading(fmt::format("Properties at {:.8g} K and {:.8g} Pa", T, P));
    t.value("molecular weight", m.getMolecularWeight(), "kg/kmol");
    t.value("density", m.getDensity(), "kmol/m3", L"kg/Cubic m");
    t.value("heat capacity", m.getHeatCapacity(), "J/kmol-K", L"KJ/kg-K");
    t.value("viscosity", m.getViscosity(), "Pa s", L"cp");
    t.value("thermal conductivity", m.getThermalConductivity(), "W/m-K", L"kcal-m/h-sqm-K");
    t.value("heat of vaporisation", m.getHeatOfVaporization(), "J/kmol", L"KJ/kg");
    t.value("heat of condensation", m.getHeatOfCondensation(), "J/kmol", L"KJ/kg");
    t.value("liquid vapour pressure", m.getLiquidVaporPressure(T, false), "Pa", L"bar");
    t.value("heat to warm by 10 K", m.getHeatPerMole(T, T + 10), "J/kmol", L"KJ/kg");
    t.value("cost", m.getCost(), "per kmol");
    t.value("measured density", m.getMeasuredDensity(), "kmol/m3", L"kg/Cubic m");
    t.heading("Environmental indices");
    t.value("BOD", m.getBOD(), "");
    t.value("COD", m.getCOD(), "");
    t.value("ThOD", m.getThOD(), "");
    t.value("TOC", m.getTOC(), "");
    t.value("nitrogen", m.getNitrogen(), "");
    t.value("heating value", m.getBTUContent(), "J/kmol", L"KJ/kg");
    t.heading("Transfer properties (the phases that flow)");
    t.value("density", m.getTransferDensity(), "kmol/m3");
    t.value("heat capacity", m.getTransferHeatCapacity(), "J/kmol-K");
    t.value("molecular weight", m.getTransferMolecularWeight(), "kg/kmol");
    t.value("viscosity", m.getTransferViscosity(), "Pa s", L"cp");
    printPhaseShares(m);
}

}  // namespace qxmat
