// Temperatures at or below 0 K, of any size: every property of every sample component gives
// the neutral value it gives for a temperature that is not a number, never a fitted form
// carried there.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/WideString.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Property {
    const char* name;
    std::function<double(PureComponentData&, double)> at;
};

const Property kProperties[] = {
    {"heat capacity", [](PureComponentData& d, double T) { return d.getHeatCapacity(T); }},
    {"vapour pressure", [](PureComponentData& d, double T) { return d.getVaporPressure(T); }},
    {"heat of vaporisation",
     [](PureComponentData& d, double T) { return d.getHeatOfVaporization(T); }},
    {"viscosity", [](PureComponentData& d, double T) { return d.getViscosity(T); }},
    {"thermal conductivity",
     [](PureComponentData& d, double T) { return d.getThermalConductivity(T); }},
    {"density", [](PureComponentData& d, double T) { return d.getDensity(T, 101325); }},
    {"liquid density",
     [](PureComponentData& d, double T) { return d.getDensity(T, LIQUID1, 101325); }},
    {"vapour density",
     [](PureComponentData& d, double T) { return d.getDensity(T, VAPOR, 101325); }},
    {"solid density",
     [](PureComponentData& d, double T) { return d.getDensity(T, SOLID, 101325); }},
};

class NonPositiveTemperature : public ::testing::Test {
protected:
    void SetUp() override {
        db.schema().execute(
            L"BEGIN;\n" + qxm::fromUtf8(qxm::DatabaseSchema::sample(qxm::DatabaseKind::Materials)) +
            L"\nCOMMIT;");
    }
    qxm::test::MaterialsDatabase db;
};

TEST_F(NonPositiveTemperature, EveryPropertyGivesItsNeutralValue) {
    // The pure components of the sample: liquids, gases and a solid, with every kind of
    // correlation the library evaluates.
    for (long id = 1; id <= 19; ++id) {
        const std::unique_ptr<PureComponentData> component = db.load(id);
        for (const Property& property : kProperties) {
            const double neutral = property.at(*component, kNaN);
            EXPECT_TRUE(std::isfinite(neutral) && neutral >= 0) << id << " " << property.name;
            for (double T : {0.0, -0.0, -1e-300, -5.0, -1e30, -kInfinity})
                EXPECT_EQ(property.at(*component, T), neutral)
                    << "material " << id << ", " << property.name << " at " << T << " K";
        }
    }
}

TEST_F(NonPositiveTemperature, IsTheDefaultWithoutAFixedValue) {
    const std::unique_ptr<PureComponentData> ethanol = db.load(2);
    EXPECT_EQ(ethanol->getHeatCapacity(-1e30), 75337.21);
    EXPECT_EQ(ethanol->getViscosity(-1e30), 0.00092);
    EXPECT_EQ(ethanol->getThermalConductivity(-1e30), 0.61);
    EXPECT_EQ(ethanol->getVaporPressure(-1e30), 0);
    EXPECT_EQ(ethanol->getDensity(-1, LIQUID1, 101325), 999.9298 / ethanol->getMolecularWeight());
    // A positive temperature after one below 0 K is evaluated again, not taken from the cache.
    EXPECT_NE(ethanol->getHeatCapacity(300), 75337.21);
}

}  // namespace
