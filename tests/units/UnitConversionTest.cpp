#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <dbconnection/CDBConnectionMngr.h>

#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/ResolvedUnit.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

using qxm::kNotSet;

const std::wstring kToInternalMessage =
    L"Could not convert user units to internal units.  Unit String = \"";
const std::wstring kToUserMessage =
    L"Could not convert internal units to user units.  Unit String = \"";

struct Case {
    const wchar_t* unit;
    double value, mw, density, expected;
};

TEST(UnitConversion, UserToInternalCases) {
    const Case cases[] = {
        {L"C", 25, 0, 0, 298.15},
        {L"F", 212, 0, 0, 0.5555555555555556 * 212 + 255.37222222222223},
        {L"K", 300, 0, 0, 300},
        {L"kg", 18.02, 18.02, 0, 1},
        {L"kg", 18.02, 0, 0, 18.02},
        {L"kg", 1, -2, 0, 1},
        {L"liter", 1, 0, 55.5, 0.001 * 55.5},
        {L"liter", 1, 0, -3, 0.001},
        {L"USD/lb", 1, 18.02, 0, 2.2046226 * 18.02},
        {L"GBP/lb", 1, 18.02, 0, 2.2046226 * 18.02},
        {L"USD/gal", 1, 0, 50, 264.17211 / 50},
        {L"g/cc", 1, 18.02, 0, 1000 / 18.02},
        {L"J/g", 2, 18.02, 0, 2000 * 18.02},
        {L"bar", 1, 0, 0, 100000},
        {L"psig", 0, 1, 1, 101325},
        {L"kPa(g)", 1, 1, 1, 1000 + 101325},
        {L"% max", 50, 1, 1, 50},
        {L"Bed Volume", 3, 1, 1, 3},
        {L"vessel-volume", 4, 1, 1, 4},
        {L"", 5, 1, 1, 5},
        {L"kg", kNotSet, 18, 0, kNotSet},
        {L"no such unit", kNotSet, 18, 0, kNotSet},
    };
    qxm::RecordingMessageHandler messages;
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(UserToInternal(c.unit, c.value, c.mw, c.density), c.expected)
            << qxm::toUtf8(c.unit) << " " << c.value;
    EXPECT_TRUE(messages.empty());
}

TEST(UnitConversion, InternalToUserCases) {
    const Case cases[] = {
        {L"C", 298.15, 0, 0, 25},       {L"kg", 1, -2, 0, -2},
        {L"kg", 1, 18.02, 0, 18.02},    {L"liter", 55.5 * 0.001, 0, 55.5, 1},
        {L"psig", 101325, 1, 1, 0},     {L"Bed Volume", 3, 1, 1, 3},
        {L"Vessel-Volume", 4, 1, 1, 4}, {L"", 5, 1, 1, 5},
        {L"kg", kNotSet, 18, 0, 0},     {L"no such unit", kNotSet, 18, 0, 0},
    };
    qxm::RecordingMessageHandler messages;
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(InternalToUser(c.unit, c.value, c.mw, c.density), c.expected)
            << qxm::toUtf8(c.unit) << " " << c.value;
    EXPECT_TRUE(messages.empty());
}

TEST(UnitConversion, UnknownUnitsShowTheirMessage) {
    qxm::RecordingMessageHandler messages;
    EXPECT_EQ(UserToInternal(L"furlong", 5, 1, 1), 5);
    EXPECT_EQ(InternalToUser(L"% max", 50, 1, 1), 0.0);
    EXPECT_EQ(InternalToUser(L"furlong", 5, 1, 1), 0.0);
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.texts()[0], kToInternalMessage + L"furlong\"");
    EXPECT_EQ(messages.texts()[1], kToUserMessage + L"% max\"");
    EXPECT_EQ(messages.texts()[2], kToUserMessage + L"furlong\"");
}

// A name users commonly write, which the table spells otherwise, is answered with the
// table's spelling in every conversion's message; the value is not converted through it.
TEST(UnitConversion, UnknownUnitsNameTheTablesClosestSpellings) {
    qxm::RecordingMessageHandler messages;
    EXPECT_EQ(UserToInternal(L"kg/m3", 1000, 18, 0), 1000);
    EXPECT_EQ(InternalToUser(L"J/mol-K", 5, 18, 0), 0.0);
    EXPECT_EQ(qxm::ResolvedUnit(L"degC").toInternal(25, 0, 0), 25);
    EXPECT_EQ(qxm::ResolvedUnit(L"kmol/m3").toUser(2, 0, 0), 0.0);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::wstring>{
                  kToInternalMessage + L"kg/m3\"; did you mean kg/Cubic m?",
                  kToUserMessage + L"J/mol-K\"; did you mean J/kmole-K or KJ/kmole-K?",
                  kToInternalMessage + L"degC\"; did you mean C?",
                  kToUserMessage + L"kmol/m3\"; did you mean kmole/Cubic m?"}));
}

TEST(UnitConversion, EveryRowRoundTrips) {
    for (const auto& row : qxm::UnitTable::instance().rows()) {
        const std::wstring unit(row.name);
        const double internal = UserToInternal(unit, 3.7, 18.02, 55.3);
        EXPECT_NEAR(InternalToUser(unit, internal, 18.02, 55.3), 3.7, 1e-9) << qxm::toUtf8(unit);
    }
}

TEST(UnitConversion, AnySpellingOfAUnitConvertsAlike) {
    const double expected = UserToInternal(L"kg/h", 7, 18.02, 0);
    for (const wchar_t* spelling : {L"KG/H", L"kg/H", L"Kg/h"})
        EXPECT_EQ(UserToInternal(spelling, 7, 18.02, 0), expected);
}

TEST(UnitConversion, NonFiniteValuesFlowThroughWithoutMessages) {
    qxm::RecordingMessageHandler messages;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(UserToInternal(L"C", std::nan(""), 0, 0)));
    EXPECT_EQ(UserToInternal(L"bar", inf, 0, 0), inf);
    EXPECT_TRUE(std::isnan(InternalToUser(L"kg", 1, std::nan(""), 0)));
    EXPECT_EQ(UserToInternal(L"kg", 1, std::nan(""), 0), 1);  // NaN is not > 0
    EXPECT_TRUE(messages.empty());
}

class FixedHost : public qxm::HostContext {
public:
    explicit FixedHost(double atmosphere) : atmosphere_(atmosphere) {}
    qxm::Database* projectDB() override { return nullptr; }
    std::wstring materialsDBPath() override { return {}; }
    qxm::StepDatabases stepDatabases() override { return {}; }
    double atmosphericPressure() override { return atmosphere_; }

private:
    double atmosphere_;
};

TEST(UnitConversion, GaugeUnitsUseTheHostsAtmosphericPressure) {
    FixedHost host(95000);
    qxm::registerHostContext(&host);
    EXPECT_DOUBLE_EQ(UserToInternal(L"psig", 0, 1, 1), 95000);
    EXPECT_DOUBLE_EQ(UserToInternal(L"bar(g)", 1, 1, 1), 195000);
    EXPECT_DOUBLE_EQ(InternalToUser(L"kg/sqcm(g)", 95000, 1, 1), 0);
    EXPECT_NEAR(InternalToUser(L"in-water(g)", 95000 + 249.0889, 1, 1), 1, 1e-12);
    EXPECT_DOUBLE_EQ(UserToInternal(L"psia", 1, 1, 1), 6894.7573);
    qxm::registerHostContext(nullptr);
    EXPECT_DOUBLE_EQ(UserToInternal(L"psig", 0, 1, 1), 101325);
}

// A unit resolved before the host changes its atmosphere follows the host.
TEST(ResolvedUnit, GaugeUnitsReadTheAtmosphereAtEachConversion) {
    const qxm::ResolvedUnit psig(L"psig");
    const qxm::ResolvedUnit barGauge(L"BAR(G)");
    EXPECT_EQ(psig.toInternal(0, 1, 1), qxm::kStandardAtmosphere);
    FixedHost host(95000);
    qxm::registerHostContext(&host);
    EXPECT_EQ(psig.toInternal(0, 1, 1), 95000);
    EXPECT_EQ(barGauge.toUser(195000, 1, 1), 1);
    EXPECT_EQ(qxm::ResolvedUnit(L"kPa(g)").toUser(96000, 1, 1),
              InternalToUser(L"kPa(g)", 96000, 1, 1));
    qxm::registerHostContext(nullptr);
    EXPECT_EQ(psig.toInternal(0, 1, 1), qxm::kStandardAtmosphere);
}

}  // namespace
