// Data that would make a property infinite or not a number (a molecular weight of 0 or the
// smallest double, a fixed value too large for internal units) give the property's neutral
// value instead.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;

constexpr double kTinyMolecularWeight = std::numeric_limits<double>::denorm_min();  // 4.9e-324
constexpr double kPressure = 101325;

// A component of the given molecular weight and phase, with what the case adds.
ComponentRows component(double molecularWeight, const std::wstring& phase) {
    ComponentRows rows(7, L"ODD");
    rows.constant(kMolecularWeight, molecularWeight).text(kPhase, phase);
    return rows;
}

TEST(NonFiniteResults, GiveTheNeutralValueOfTheProperty) {
    using Getter = std::function<double(PureComponentData&)>;
    const Getter liquidDensity = [](PureComponentData& d) { return d.getDensity(300, kPressure); };
    const struct {
        const char* name;
        ComponentRows rows;
        Getter property;
        double neutral;
    } cases[] = {
        {"liquid of water's critical constants, molecular weight 0 (Rackett)",
         component(0, L"Liquid1"), liquidDensity, 0},
        {"liquid above the critical temperature, molecular weight 0 (999.9298 / MW)",
         component(0, L"Liquid1"),
         [](PureComponentData& d) { return d.getDensity(700, kPressure); }, 0},
        {"liquid DIPPR 105 in kg/Cubic m, the smallest molecular weight",
         component(kTinyMolecularWeight, L"Liquid1")
             .correlation(kEthanolLiquidDensity)
             .unit(kLiquidDensityUnits, L"kg/Cubic m"),
         liquidDensity, 0},
        {"fixed liquid density in kg/Cubic m, the smallest molecular weight",
         component(kTinyMolecularWeight, L"Liquid1")
             .constant(kFixedLiquidDensity, 1000, L"kg/Cubic m"),
         liquidDensity, 0},
        {"solid without a molar-volume set, molecular weight 0", component(0, L"Solid"),
         [](PureComponentData& d) { return d.getDensity(300, kPressure); }, 0},
        {"a molar volume of 1e-320 Cubic m/kmole, asked as a cell",
         component(kTinyMolecularWeight, L"Solid")
             .parameterSet(kSolidMolarVolumeParameters, {1e-320, 0, 0, 0, 0},
                           kSolidMolarVolumeUnits, {L"Cubic m/kmole", L"K"}),
         [](PureComponentData& d) { return d.getDensity(300, CELL1, kPressure); }, 0},
        {"fixed heat capacity of 1e308 KJ/kmole-K",
         component(18.02, L"Liquid1").constant(kFixedHeatCapacity, 1e308, L"KJ/kmole-K"),
         [](PureComponentData& d) { return d.getHeatCapacity(350); }, 75337.21},
        {"fixed vapour pressure of 1e308 bar",
         component(18.02, L"Liquid1").constant(kFixedVaporPressure, 1e308, L"bar"),
         [](PureComponentData& d) { return d.getVaporPressure(350); }, 0},
        {"fixed vapour pressure of 1e308 bar in a cell",
         component(18.02, L"Liquid1").constant(kFixedVaporPressure, 1e308, L"bar"),
         [](PureComponentData& d) {
             d.setPHASE(CELL2);
             return d.getVaporPressure(350);
         },
         0},
        {"fixed heat of vaporisation of 1e308 KJ/kg",
         component(18.02, L"Liquid1").constant(kFixedHeatOfVaporization, 1e308, L"KJ/kg"),
         [](PureComponentData& d) { return d.getHeatOfVaporization(350); }, 43871504.46},
        {"fixed thermal conductivity of 1.5e308 BTU-ft/h-sqft-R",
         component(18.02, L"Liquid1")
             .constant(kFixedThermalConductivity, 1.5e308, L"BTU-ft/h-sqft-R"),
         [](PureComponentData& d) { return d.getThermalConductivity(300); }, 0.61},
        {"liquid conductivity estimate, molecular weight 0", component(0, L"Liquid1"),
         [](PureComponentData& d) { return d.getThermalConductivity(300); }, 0.61},
        {"vapour conductivity estimate, molecular weight 0", component(0, L"Vapor"),
         [](PureComponentData& d) { return d.getThermalConductivity(400); }, 0.61},
    };
    for (const auto& c : cases) {
        MaterialsDatabase db;
        auto data = db.load(c.rows);
        EXPECT_EQ(c.property(*data), c.neutral) << c.name;
    }
}

TEST(NonFiniteResults, AnInfiniteFixedHeatCapacityIsTheDefaultAtEveryTemperature) {
    MaterialsDatabase db;
    auto data =
        db.load(component(18.02, L"Vapor").constant(kFixedHeatCapacity, 1e308, L"KJ/kmole-K"));
    for (double T : {298.15, 298.15, 500.0, 0.0})
        EXPECT_EQ(data->getHeatCapacity(T), 75337.21) << T << " K";
}

}  // namespace
