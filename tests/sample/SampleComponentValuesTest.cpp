// The components of the sample materials database against handbook values, and finite
// over the temperatures of their own phase.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/WideString.h"

namespace {

constexpr double kAtmosphere = 101325;
constexpr long kLastComponent = 19;

class SampleComponentValues : public ::testing::Test {
protected:
    void SetUp() override {
        db.schema().execute(
            L"BEGIN;\n" + qxm::fromUtf8(qxm::DatabaseSchema::sample(qxm::DatabaseKind::Materials)) +
            L"\nCOMMIT;");
    }
    std::unique_ptr<PureComponentData> load(long id) const { return db.load(id); }
    qxm::test::MaterialsDatabase db;
};

// Liquids at 298.15 K: density (kg/m3) and heat capacity (J/mol-K) from the CRC Handbook
// of Chemistry and Physics and the NIST Chemistry WebBook.
TEST_F(SampleComponentValues, LiquidsHaveTheirHandbookDensityAndHeatCapacity) {
    const struct {
        long id;
        double density;
        double heatCapacity;
    } liquids[] = {{1, 997.05, 75.3},   {2, 785.1, 112.4}, {5, 786.6, 81.1},
                   {6, 784.4, 126.3},   {7, 862.2, 157.3}, {8, 654.8, 195.6},
                   {12, 1044.5, 123.1}, {13, 1258, 218.9}, {14, 873.8, 136.0}};
    for (const auto& l : liquids) {
        const auto c = load(l.id);
        SCOPED_TRACE(qxm::toUtf8(c->getCommonName()));
        ASSERT_EQ(c->getPHASE(), LIQUID1);
        const double density = c->getDensity(298.15, kAtmosphere) * c->getMolecularWeight();
        EXPECT_NEAR(density, l.density, 0.015 * l.density);
        EXPECT_NEAR(c->getHeatCapacity(298.15) / 1000, l.heatCapacity, 0.03 * l.heatCapacity);
    }
}

// Gases: the ideal-gas heat capacity at 298.15 K (J/mol-K, NIST-JANAF).
TEST_F(SampleComponentValues, GasesHaveTheirIdealGasHeatCapacity) {
    const struct {
        long id;
        double heatCapacity;
    } gases[] = {{3, 29.12}, {9, 29.38}, {10, 37.13}, {11, 35.06}, {15, 35.69}, {16, 20.79}};
    for (const auto& g : gases) {
        const auto c = load(g.id);
        SCOPED_TRACE(qxm::toUtf8(c->getCommonName()));
        ASSERT_EQ(c->getPHASE(), VAPOR);
        EXPECT_NEAR(c->getHeatCapacity(298.15) / 1000, g.heatCapacity, 0.02 * g.heatCapacity);
    }
}

// The vapour pressure of every ChemSep component is one atmosphere at its boiling point;
// not carbon dioxide's, which sublimes at one atmosphere below its liquid's range.
TEST_F(SampleComponentValues, VapourPressureIsOneAtmosphereAtTheBoilingPoint) {
    for (long id : {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) {
        const auto c = load(id);
        SCOPED_TRACE(qxm::toUtf8(c->getCommonName()));
        EXPECT_NEAR(c->getVaporPressure(c->getTBoil()), kAtmosphere, 0.03 * kAtmosphere);
    }
}

// Temperatures of a component's own phase: a liquid between freezing and boiling, a gas
// from its boiling point up, a solid from room temperature to its melting point.
std::vector<double> temperaturesOf(const PureComponentData& c) {
    const double freezing = c.getTFreeze() < qxm::kNotSet ? c.getTFreeze() : 250;
    const double boiling = c.getTBoil() < qxm::kNotSet ? c.getTBoil() : 1000;
    const auto between = [](double low, double high) {
        std::vector<double> ts;
        for (int i = 0; i <= 10; ++i) ts.push_back(low + (high - low) * i / 10);
        return ts;
    };
    switch (c.getPHASE()) {
        case LIQUID1:
        case LIQUID2:
            return between(freezing + 1, boiling);
        case VAPOR:
            return between(boiling, 1000);
        case SOLID:
        case CELL1:
        case CELL2:
            return between(298.15, std::min(freezing, 1000.0) - 1);
    }
    return {};
}

TEST_F(SampleComponentValues, EveryComponentIsFiniteOverItsOwnPhase) {
    for (long id = 1; id <= kLastComponent; ++id) {
        const auto c = load(id);
        SCOPED_TRACE(std::to_string(id) + " " + qxm::toUtf8(c->getCommonName()));
        EXPECT_GT(c->getMolecularWeight(), 0);
        for (double T : temperaturesOf(*c)) {
            SCOPED_TRACE(T);
            EXPECT_GT(c->getDensity(T, kAtmosphere), 0);
            EXPECT_GT(c->getHeatCapacity(T), 0);
            EXPECT_TRUE(std::isfinite(c->getVaporPressure(T)));
            EXPECT_TRUE(std::isfinite(c->getHeatOfVaporization(T)));
            EXPECT_GT(c->getViscosity(T), 0);
            EXPECT_GT(c->getThermalConductivity(T), 0);
        }
    }
}

TEST_F(SampleComponentValues, ProcessWaterTakesTheDataOfWater) {
    const auto water = load(1);
    const auto process = load(19);
    EXPECT_EQ(process->getCommonName(), L"Process water");
    EXPECT_EQ(process->getComponentID(), 1);
    EXPECT_EQ(process->getMolecularWeight(), water->getMolecularWeight());
    EXPECT_EQ(process->getDensity(298.15, kAtmosphere), water->getDensity(298.15, kAtmosphere));
}

}  // namespace
