#include "MaterialSummary.h"

#include <fmt/format.h>

#include <string>

#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

constexpr std::string_view kInPhase = "mole fraction in ";
constexpr std::string_view kTransfer = "transfer ";

void addPhases(const Material& m, Record& material) {
    std::vector<Record>& phases = material.list("phases");
    for (int i = 0; i < qxm::kPhaseCount; ++i) {
        const PHASE ph = static_cast<PHASE>(i);
        if (m.getPhaseFraction(ph) <= 0) continue;
        Record& phase = phases.emplace_back("phase");
        phase.add("phase", qxm::toUtf8(phaseToName(ph)));
        phase.add("molar fraction", m.getPhaseFraction(ph));
        phase.add("mass fraction", m.getMassPhaseFraction(ph));
        phase.add("volume fraction", m.getVolumePhaseFraction(ph));
        const double density = m.getPhaseDensity(ph);
        phase.add("density", density, "kmole/Cubic m").user =
            Measure{density * m.getPhaseMolecularWeight(ph), "kg/Cubic m"};
    }
}

void printPhaseFractions(const std::vector<Record>& phases) {
    fmt::print("\nPhases (molar fraction)\n");
    for (const Record& p : phases)
        fmt::print("  {:<10}{:.8g}\n", scalarText(p.field("phase")->value),
                   std::get<double>(p.field("molar fraction")->value));
}

void printPhaseShares(const std::vector<Record>& phases) {
    fmt::print("\nPhases (mass fraction, volume fraction, density)\n");
    const auto number = [](const Scalar& value) { return std::get<double>(value); };
    for (const Record& p : phases) {
        const Field& density = *p.field("density");
        fmt::print("  {:<10}{:<14.8g}{:<14.8g}{:.8g} kmole/Cubic m ({:.8g} kg/Cubic m)\n",
                   scalarText(p.field("phase")->value), number(p.field("mass fraction")->value),
                   number(p.field("volume fraction")->value), number(density.value),
                   number(density.user->value));
    }
}

void printMoleFractions(const std::vector<Record>& components) {
    fmt::print("\nMole fractions (in the material; in each phase)\n");
    for (const Record& c : components) {
        std::string inPhases;
        for (const Field& f : c.fields())
            if (f.name.starts_with(kInPhase))
                inPhases += fmt::format("  {} {:.8g}", f.name.substr(kInPhase.size()),
                                        std::get<double>(f.value));
        fmt::print("  {:>5} {:<20}{:<14.8g}{}\n", scalarText(c.field("id")->value),
                   scalarText(c.field("name")->value),
                   std::get<double>(c.field("mole fraction")->value), inPhases);
    }
}

}  // namespace

void addComposition(const Material& m, Record& material) {
    material.add("temperature", m.getTemperature(), "K");
    material.add("pressure", m.getPressure(), "Pa");
    addPhases(m, material);
    std::vector<Record>& components = material.list("components");
    for (const PureComponent& c : m.getPureComponentList()) {
        Record& component = components.emplace_back("name");
        component.add("id", static_cast<long long>(c.getComponentID()));
        component.add("name", qxm::toUtf8(c.getCommonName()));
        component.add("mole fraction", m.getMoleFraction(c));
        for (int i = 0; i < qxm::kPhaseCount; ++i) {
            const PHASE ph = static_cast<PHASE>(i);
            const double x = m.getMoleFractionInPhase(ph, c);
            if (x > 0) component.add(std::string(kInPhase) + qxm::toUtf8(phaseToName(ph)), x);
        }
    }
}

void addProperties(Material& m, Record& material) {
    const double T = m.getTemperature();
    const double P = m.getPressure();
    const PropertyTable t(
        m.getMolecularWeight(),
        material.section("properties", fmt::format("Properties at {:.8g} K and {:.8g} Pa", T, P)));
    t.value("molecular weight", m.getMolecularWeight(), "g/mol");
    t.value("density", m.getDensity(), "kmole/Cubic m", L"kg/Cubic m");
    t.value("heat capacity", m.getHeatCapacity(), "J/kmole-K", L"KJ/kg-K");
    t.value("viscosity", m.getViscosity(), "N-s/sqm", L"cp");
    t.value("thermal conductivity", m.getThermalConductivity(), "watt/m-K", L"kcal-m/h-sqm-K");
    t.value("heat of vaporisation", m.getHeatOfVaporization(), "J/kmole", L"KJ/kg");
    t.value("heat of condensation", m.getHeatOfCondensation(), "J/kmole", L"KJ/kg");
    t.value("liquid vapour pressure", m.getLiquidVaporPressure(T, false), "Pa", L"bar");
    t.value("heat to warm by 10 K", m.getHeatPerMole(T, T + 10), "J/kmole", L"KJ/kg");
    t.value("cost", m.getCost(), "per kmol");
    t.value("measured density", m.getMeasuredDensity(), "kmole/Cubic m", L"kg/Cubic m");
    const PropertyTable e(m.getMolecularWeight(),
                          material.section("environmental indices", "Environmental indices"));
    e.value("BOD", m.getBOD(), "");
    e.value("COD", m.getCOD(), "");
    e.value("ThOD", m.getThOD(), "");
    e.value("TOC", m.getTOC(), "");
    e.value("nitrogen", m.getNitrogen(), "");
    e.value("heating value", m.getBTUContent(), "J/kmole", L"KJ/kg");
    const PropertyTable f(
        m.getMolecularWeight(),
        material.section("transfer properties", "Transfer properties (the phases that flow)"),
        std::string(kTransfer));
    f.value("density", m.getTransferDensity(), "kmole/Cubic m");
    f.value("heat capacity", m.getTransferHeatCapacity(), "J/kmole-K");
    f.value("molecular weight", m.getTransferMolecularWeight(), "g/mol");
    f.value("viscosity", m.getTransferViscosity(), "N-s/sqm", L"cp");
}

void printMaterial(const Record& material) {
    printPhaseFractions(material.part("phases")->items);
    printMoleFractions(material.part("components")->items);
    printPropertySection(*material.part("properties"));
    printPropertySection(*material.part("environmental indices"));
    printPropertySection(*material.part("transfer properties"), kTransfer);
    printPhaseShares(material.part("phases")->items);
}

}  // namespace qxmat
