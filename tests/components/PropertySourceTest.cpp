// Where each property value of a pure component comes from: components loaded from property
// rows of a materials database, each property asked at temperatures inside and past the fitted
// ranges, of the estimates and of the defaults. The values themselves are those the library
// gave before it told their sources, to the last bit.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PropertySource.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using Kind = qxm::PropertySource::Kind;

constexpr double kPressure = 101325;

enum class Property {
    HeatCapacity,
    VaporPressure,
    HeatOfVaporization,
    Density,
    Viscosity,
    Conductivity
};

// The components of the table, one material each.
enum Fixture : long {
    kEthanolLiquid = 1,  // liquid correlations of ethanol, Antoine vapour pressure
    kBareWater,          // no correlations: estimates and defaults
    kWaterLiquid,        // extended Antoine, DIPPR 106, liquid transport correlations
    kWaterVapour,        // ideal-gas DIPPR 100, vapour DIPPR 102
    kNitrogenVapour,     // DIPPR 107, no vapour conductivity: Eucken
    kFixedValues,        // a fixed value of every property
    kBareSolid,          // a solid without data
    kPolynomialVapour,   // the ideal-gas polynomial and its low-temperature form
    kInorganicLiquid,    // an inorganic range
    kWatsonWater,        // the Watson equation alone
};

ComponentRows rowsOf(Fixture fixture) {
    switch (fixture) {
        case kEthanolLiquid: {
            ComponentRows rows = ethanol(fixture);
            rows.constant(kCriticalTemperature, kEthanolCriticalTemperature, L"K")
                .correlation(kEthanolLiquidHeatCapacity)
                .correlation(kEthanolLiquidDensity)
                .correlation(kEthanolLiquidViscosity)
                .correlation(kEthanolLiquidConductivity)
                .correlation(kEthanolVaporPressure);
            return rows;
        }
        case kBareWater:
            return water(fixture);
        case kWaterLiquid: {
            ComponentRows rows = water(fixture);
            rows.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
                .correlation(kWaterVaporPressure)
                .correlation(kWaterHeatOfVaporization)
                .correlation(kWaterLiquidConductivity)
                .correlation(kWaterLiquidViscosity);
            return rows;
        }
        case kWaterVapour: {
            ComponentRows rows = water(fixture);
            rows.text(kPhase, L"Vapor")
                .correlation(kWaterIdealGasHeatCapacity)
                .correlation(kWaterVapourViscosity)
                .correlation(kWaterVapourConductivity);
            return rows;
        }
        case kNitrogenVapour: {
            ComponentRows rows = nitrogen(fixture);
            rows.text(kPhase, L"Gas")
                .correlation(kNitrogenIdealGasHeatCapacity)
                .correlation(kNitrogenVapourViscosity);
            return rows;
        }
        case kFixedValues: {
            ComponentRows rows = ethanol(fixture);
            rows.constant(kFixedHeatCapacity, 2.45, L"KJ/kg-K")
                .constant(kFixedLiquidDensity, 789, L"kg/Cubic m")
                .constant(kFixedVaporPressure, 7870, L"Pa")
                .constant(kFixedHeatOfVaporization, 4.2e7, L"J/kmole")
                .constant(kFixedViscosity, 0.0011, L"N-s/sqm")
                .constant(kFixedThermalConductivity, 0.167, L"watt/m-K");
            return rows;
        }
        case kBareSolid: {
            ComponentRows rows = water(fixture);
            rows.text(kPhase, L"Solid");
            return rows;
        }
        case kPolynomialVapour: {
            // cp = 29000 + 2 t on 200 ... 1000 K; below, 29200 + 0.5 t.
            ComponentRows rows = nitrogen(fixture);
            rows.text(kPhase, L"Vapor")
                .parameterSet(kIdealGasPolynomialParameters,
                              {29000, 2, 0, 0, 0, 0, 200, 1000, 29200, 0.5, 1},
                              kIdealGasPolynomialUnits, {L"J/kmole-K", L"K"});
            return rows;
        }
        case kInorganicLiquid: {
            // cp = 30000 J/kmol-K strictly inside 200 ... 1000 K.
            ComponentRows rows = water(fixture);
            rows.parameterSet(kLiquidInorganicRanges, {200, 1000, 0, 0, -30000, 0, 0, 0, 0, 0},
                              kLiquidInorganicRanges + 10,
                              {L"K", L"J/kmole", L"J/kmole-K", L"J/kmole-K"});
            return rows;
        }
        case kWatsonWater: {
            ComponentRows rows = water(fixture);
            rows.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
                .parameterSet(kWatsonParameters, {4.0656e7, 373.15, 0.38, 0, 0}, kWatsonUnits,
                              {L"J/kmole", L"K"});
            return rows;
        }
    }
    return ComponentRows(0);
}

double valueOf(PureComponentData& d, Property property, double T) {
    switch (property) {
        case Property::HeatCapacity:
            return d.getHeatCapacity(T);
        case Property::VaporPressure:
            return d.getVaporPressure(T);
        case Property::HeatOfVaporization:
            return d.getHeatOfVaporization(T);
        case Property::Density:
            return d.getDensity(T, kPressure);
        case Property::Viscosity:
            return d.getViscosity(T);
        case Property::Conductivity:
            return d.getThermalConductivity(T);
    }
    return 0;
}

qxm::PropertySource sourceOf(PureComponentData& d, Property property, double T) {
    switch (property) {
        case Property::HeatCapacity:
            return d.getHeatCapacitySource(T);
        case Property::VaporPressure:
            return d.getVaporPressureSource(T);
        case Property::HeatOfVaporization:
            return d.getHeatOfVaporizationSource(T);
        case Property::Density:
            return d.getDensitySource(T, kPressure);
        case Property::Viscosity:
            return d.getViscositySource(T);
        case Property::Conductivity:
            return d.getThermalConductivitySource(T);
    }
    return {};
}

const char* nameOf(Property property) {
    static const char* const names[] = {"heat capacity", "vapour pressure", "heat of vaporisation",
                                        "density",       "viscosity",       "thermal conductivity"};
    return names[static_cast<int>(property)];
}

class PropertySourceTable : public ::testing::Test {
protected:
    PureComponentData& component(Fixture fixture) {
        auto& loaded = loaded_[fixture];
        if (!loaded) loaded = db_.load(rowsOf(fixture));
        return *loaded;
    }

    MaterialsDatabase db_;
    std::map<Fixture, std::unique_ptr<PureComponentData>> loaded_;
};

struct Case {
    Fixture fixture;
    Property property;
    double T;
    Kind kind;
    const char* form;
    double before;  // what the library gave before it told sources
};

using P = Property;
const Case kCases[] = {
    {kEthanolLiquid, P::HeatCapacity, 298.15, Kind::Correlation, "DIPPR 100",
     0x1.b6d662ce23812p+16},
    {kEthanolLiquid, P::HeatCapacity, 450, Kind::Extrapolated, "DIPPR 100", 0x1.9b2816f34d6a2p+17},
    {kEthanolLiquid, P::HeatCapacity, -5, Kind::Default, "", 0x1.264935c28f5c3p+16},
    {kEthanolLiquid, P::VaporPressure, 350, Kind::Correlation, "Antoine", 0x1.76301426b8fccp+16},
    {kEthanolLiquid, P::VaporPressure, 250, Kind::Extrapolated, "Antoine", 0x1.1624081ce45afp+8},
    {kEthanolLiquid, P::HeatOfVaporization, 300, Kind::Default, "", 0x1.4eb6883ae147bp+25},
    {kEthanolLiquid, P::Density, 298.15, Kind::Correlation, "DIPPR 105", 0x1.114bc180864edp+4},
    {kEthanolLiquid, P::Density, 100, Kind::Correlation, "DIPPR 105", 0x1.460b5ff7df508p+4},
    {kEthanolLiquid, P::Viscosity, 300, Kind::Correlation, "DIPPR 101", 0x1.10c3c01c8b251p-10},
    {kEthanolLiquid, P::Viscosity, 150, Kind::Default, "DIPPR 101", 0x1.e2584f4c6e6dap-11},
    {kEthanolLiquid, P::Conductivity, 300, Kind::Correlation, "DIPPR 100", 0x1.573eab367a0f8p-3},
    {kEthanolLiquid, P::Conductivity, 400, Kind::Extrapolated, "DIPPR 100", 0x1.212d77318fc5p-3},
    {kBareWater, P::HeatCapacity, 300, Kind::Default, "", 0x1.264935c28f5c3p+16},
    {kBareWater, P::VaporPressure, 300, Kind::Default, "", 0x0p+0},
    {kBareWater, P::HeatOfVaporization, 300, Kind::Default, "", 0x1.4eb6883ae147bp+25},
    {kBareWater, P::Density, 300, Kind::Estimate, "Rackett", 0x1.b88706f74676cp+5},
    {kBareWater, P::Density, 700, Kind::Default, "", 0x1.bc094b69a9d05p+5},
    {kBareWater, P::Viscosity, 300, Kind::Default, "", 0x1.e2584f4c6e6dap-11},
    {kBareWater, P::Conductivity, 373.15, Kind::Estimate, "Sato-Riedel", 0x1.0aaa2c404ca8p-2},
    {kBareWater, P::Conductivity, 700, Kind::Estimate, "Sato-Riedel", 0x0p+0},
    {kWaterLiquid, P::VaporPressure, 373.15, Kind::Correlation, "extended Antoine",
     0x1.8c0ccbc31c558p+16},
    {kWaterLiquid, P::VaporPressure, 700, Kind::Extrapolated, "extended Antoine",
     0x1.25b7eeee7ccc3p+25},
    {kWaterLiquid, P::HeatOfVaporization, 373.15, Kind::Correlation, "DIPPR 106",
     0x1.36dbeee40dfa1p+25},
    {kWaterLiquid, P::HeatOfVaporization, 700, Kind::Correlation, "DIPPR 106", 0x0p+0},
    {kWaterLiquid, P::Viscosity, 300, Kind::Correlation, "DIPPR 101", 0x1.c2fa6384fdde7p-11},
    {kWaterLiquid, P::Conductivity, 650, Kind::Extrapolated, "DIPPR 100", 0x1.8e50478a02aa6p-2},
    {kWaterVapour, P::HeatCapacity, 500, Kind::Correlation, "DIPPR 100", 0x1.1329d1fbe76c9p+15},
    {kWaterVapour, P::HeatCapacity, 1200, Kind::Extrapolated, "DIPPR 100", 0x1.5629d460aa64dp+15},
    {kWaterVapour, P::Density, 400, Kind::Estimate, "ideal gas", 0x1.f32aafebe67b3p-6},
    {kWaterVapour, P::Viscosity, 500, Kind::Correlation, "DIPPR 102", 0x1.241c49d503216p-16},
    {kWaterVapour, P::Conductivity, 500, Kind::Correlation, "DIPPR 102", 0x1.292cc0edbc724p-5},
    {kNitrogenVapour, P::HeatCapacity, 300, Kind::Correlation, "DIPPR 107", 0x1.c71bb2ff10a6ep+14},
    {kNitrogenVapour, P::Viscosity, 300, Kind::Correlation, "DIPPR 102", 0x1.2c7bf267153b1p-16},
    {kNitrogenVapour, P::Conductivity, 300, Kind::Estimate, "Eucken", 0x1.abbdfc70448fep-6},
    {kFixedValues, P::HeatCapacity, 300, Kind::Fixed, "", 0x1.b8e3ad916872bp+16},
    {kFixedValues, P::VaporPressure, 300, Kind::Fixed, "", 0x1.ebep+12},
    {kFixedValues, P::HeatOfVaporization, 300, Kind::Fixed, "", 0x1.406f4p+25},
    {kFixedValues, P::Density, 300, Kind::Fixed, "", 0x1.1206ee9502db6p+4},
    {kFixedValues, P::Viscosity, 300, Kind::Fixed, "", 0x1.205bc01a36e2fp-10},
    {kFixedValues, P::Conductivity, 300, Kind::Fixed, "", 0x1.5604189374bc7p-3},
    {kBareSolid, P::HeatCapacity, 250, Kind::Default, "", 0x1.264935c28f5c3p+16},
    {kBareSolid, P::Density, 250, Kind::Default, "", 0x1.bc094b69a9d05p+5},
    {kBareSolid, P::Viscosity, 250, Kind::Default, "", 0x1.e2584f4c6e6dap-11},
    {kBareSolid, P::Conductivity, 250, Kind::Default, "", 0x1.3851eb851eb85p-1},
    {kPolynomialVapour, P::HeatCapacity, 500, Kind::Correlation,
     "ideal-gas heat-capacity polynomial", 0x1.d4cp+14},
    {kPolynomialVapour, P::HeatCapacity, 1200, Kind::Extrapolated,
     "ideal-gas heat-capacity polynomial", 0x1.eaap+14},
    {kPolynomialVapour, P::HeatCapacity, 150, Kind::Correlation,
     "ideal-gas heat-capacity polynomial", 0x1.c96cp+14},
    {kInorganicLiquid, P::HeatCapacity, 300, Kind::Correlation, "inorganic temperature range",
     0x1.d4cp+14},
    {kInorganicLiquid, P::HeatCapacity, 1100, Kind::Default, "", 0x1.264935c28f5c3p+16},
    {kWatsonWater, P::HeatOfVaporization, 300, Kind::Estimate, "Watson", 0x1.535d7d82d5cb9p+25},
    {kWatsonWater, P::HeatOfVaporization, 700, Kind::Estimate, "Watson", 0x0p+0},
};

std::string describe(const Case& c) {
    return "material " + std::to_string(c.fixture) + ", " + nameOf(c.property) + " at " +
           std::to_string(c.T) + " K";
}

// Each value is the one of before, bit for bit, asked before and after its source and again
// from the heat-capacity cache; its source is of the kind and form of the branch.
TEST_F(PropertySourceTable, EveryBranchTellsItsSourceAndKeepsItsValue) {
    for (const Case& c : kCases) {
        PureComponentData& d = component(c.fixture);
        const double first = valueOf(d, c.property, c.T);
        const qxm::PropertySource source = sourceOf(d, c.property, c.T);
        const double again = valueOf(d, c.property, c.T);
        EXPECT_EQ(std::memcmp(&first, &c.before, sizeof first), 0)
            << describe(c) << ": " << first << " before " << c.before;
        EXPECT_EQ(std::memcmp(&again, &first, sizeof first), 0) << describe(c);
        EXPECT_EQ(source.kind, c.kind) << describe(c) << ": " << source.text();
        EXPECT_STREQ(source.form, c.form) << describe(c) << ": " << source.text();
        if (c.kind == Kind::Default) {
            EXPECT_EQ(source.value, first) << describe(c) << ": " << source.text();
        }
    }
}

// What a reader sees: the form with its range in kelvin, the continuation, the estimate, and
// a default with its value and the data that did not apply.
TEST_F(PropertySourceTable, TextsNameFormRangeAndDefault) {
    const struct {
        Fixture fixture;
        Property property;
        double T;
        const char* text;
    } cases[] = {
        {kEthanolLiquid, P::Density, 298.15, "DIPPR 105 (fitted 159-515.65 K)"},
        {kEthanolLiquid, P::HeatCapacity, 450, "DIPPR 100 extrapolated past 159-390 K"},
        {kEthanolLiquid, P::Viscosity, 150,
         "library default 0.00092 N-s/sqm; DIPPR 101 (fitted 200-473 K) does not apply; the "
         "temperature is outside its fitted range"},
        {kBareWater, P::HeatCapacity, 300, "library default 75337.21 J/kmole-K"},
        {kBareWater, P::HeatOfVaporization, 300, "library default 43871504.46 J/kmole"},
        {kBareWater, P::Density, 300, "Rackett estimate"},
        {kWaterLiquid, P::HeatOfVaporization, 700,
         "DIPPR 106 (fitted 273.15-647.28 K); 0 above the critical temperature"},
        {kFixedValues, P::Viscosity, 300, "fixed value stored for the component"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sourceOf(component(c.fixture), c.property, c.T).text(), c.text)
            << nameOf(c.property);
}

// Bounds stored in another temperature unit are told in kelvin; a unit the table does not
// know is shown once by the calculation, not again by its source.
TEST_F(PropertySourceTable, RangesAreInKelvinAndAnUnknownUnitIsShownOnce) {
    ComponentRows celsius = ethanol(20);
    celsius.parameterSet(kLiquidHeatCapacityParameters,
                         {102640, -139.63, -0.030341, 0.0020386, 0, -114.15, 116.85},
                         kLiquidHeatCapacityUnits, {L"J/kmole-K", L"C"});
    const qxm::PropertySource source = db_.load(celsius)->getHeatCapacitySource(300);
    EXPECT_EQ(source.kind, Kind::Correlation);
    EXPECT_DOUBLE_EQ(source.lowest, 159);
    EXPECT_DOUBLE_EQ(source.highest, 390);

    ComponentRows unknown = ethanol(21);
    unknown.parameterSet(kLiquidHeatCapacityParameters, {1e5, 0, 0, 0, 0, 100, 400},
                         kLiquidHeatCapacityUnits, {L"J/kmole-K", L"Kelvins"});
    auto data = db_.load(unknown);
    qxm::RecordingMessageHandler value;
    data->getHeatCapacity(310);
    const std::size_t shownByValue = value.messages().size();
    qxm::RecordingMessageHandler told;
    // The unknown unit gives the temperature 0, below the range, as the value is computed.
    EXPECT_EQ(data->getHeatCapacitySource(320).text(), "DIPPR 100 extrapolated past 100-400 K");
    EXPECT_EQ(told.messages().size(), shownByValue);
}

// The handle forwards to its data; without data it tells the default it answers with.
TEST_F(PropertySourceTable, TheHandleForwardsOrTellsItsNeutralValues) {
    db_.write(rowsOf(kEthanolLiquid));
    const PureComponent handle(kEthanolLiquid);
    EXPECT_EQ(handle.getViscositySource(150).text(),
              component(kEthanolLiquid).getViscositySource(150).text());
    EXPECT_EQ(handle.getDensitySource(300, VAPOR, kPressure).form, std::string("ideal gas"));

    const PureComponent none;
    const qxm::PropertySource sources[] = {
        none.getHeatCapacitySource(300),
        none.getVaporPressureSource(300),
        none.getHeatOfVaporizationSource(300),
        none.getViscositySource(300),
        none.getThermalConductivitySource(300),
        none.getDensitySource(300, kPressure),
        none.getDensitySource(300, VAPOR, kPressure),
    };
    const double values[] = {
        none.getHeatCapacity(300),
        none.getVaporPressure(300),
        none.getHeatOfVaporization(300),
        none.getViscosity(300),
        none.getThermalConductivity(300),
        none.getDensity(300, kPressure),
        none.getDensity(300, VAPOR, kPressure),
    };
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        EXPECT_EQ(sources[i].kind, Kind::Default) << i;
        EXPECT_EQ(sources[i].value, values[i]) << i;
    }
}

}  // namespace
