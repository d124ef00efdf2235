#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/CAmbientConditions.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::ComponentRows;
using qxm::test::MaterialsDatabase;
using Data = PureComponentData;

constexpr double kNotSet = 1e35;

class Loading : public ::testing::Test {
protected:
    std::unique_ptr<Data> load(long materialID) { return std::make_unique<Data>(materialID); }
    std::unique_ptr<Data> load(const ComponentRows& rows) {
        db.write(rows);
        return load(rows.materialID());
    }

    MaterialsDatabase db;
};

TEST_F(Loading, AMaterialWithoutRowsLoadsAsWater) {
    const auto water = load(42);
    EXPECT_EQ(water->getComponentID(), 42);
    EXPECT_EQ(water->getCommonName(), L"WATER");
    EXPECT_EQ(water->getAlias(), L"WATER");
    EXPECT_EQ(water->getOvexName(), L"");
    EXPECT_EQ(water->getMolecularWeight(), 18.02);
    EXPECT_EQ(water->getBoilingPoint(), 373.15);
    EXPECT_EQ(water->getCriticalTemperature(), 647.1);
    EXPECT_EQ(water->getCriticalPressure(), 2.206e7);
    EXPECT_DOUBLE_EQ(water->getCriticalMolarVolume(), 0.05595);
    EXPECT_EQ(water->getCriticalCompressibility(), 0.229);
    EXPECT_EQ(water->getRackettCriticalCompressibility(), 0.2432);
    EXPECT_EQ(water->getPHASE(), LIQUID1);
    EXPECT_EQ(water->getFreezingPoint(), kNotSet);
    EXPECT_EQ(water->getBTUContent(), 0);
    EXPECT_EQ(water->getBOD(), 0);
    EXPECT_EQ(water->getNitrogen(), 0);
    EXPECT_EQ(water->getAtomNo(0), 13825);
    EXPECT_EQ(water->getNoAtom(0), kNotSet);
    EXPECT_FALSE(water->getLookupParams());
    EXPECT_EQ(water->getRegulatoryCategories().getSize(), 0);
    EXPECT_FALSE(water->checkForVaporPressureEquationParameters());
}

// Each default of the shared table, and the sets and elements that have none.
TEST_F(Loading, MissingParametersTakeTheSharedDefaults) {
    const auto d = load(42);
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"liquid density A", d->getLiqDensParam(0), kNotSet},
        {"liquid density B", d->getLiqDensParam(1), 0},
        {"liquid density Tc", d->getLiqDensParam(2), kNotSet},
        {"liquid density Tmin", d->getLiqDensParam(5), 0},
        {"liquid density Tmax", d->getLiqDensParam(6), 1000},
        {"vapour pressure B", d->getAntParam(1), kNotSet},
        {"vapour pressure p2", d->getAntParam(2), 0},
        {"vapour pressure Tmin", d->getAntParam(7), 0},
        {"vapour pressure Tmax", d->getAntParam(8), 1000},
        {"heat of vaporisation Tmax", d->getDHVLParam(6), 1000},
        {"liquid heat capacity E", d->getCPLiqParam(4), 0},
        {"ideal-gas heat capacity Tmax", d->getCPIdealGasParam(6), 1000},
        {"solid molar volume B", d->getVSolParam(1), 0},
        {"solid polynomial lower bound", d->getCPSPO1Param(6), 0},
        {"solid polynomial upper bound", d->getCPSPO1Param(7), 1000},
        {"ideal-gas polynomial upper bound (index 6)", d->getCPIGParam(6), 1000},
        {"ideal-gas polynomial lower bound (index 7)", d->getCPIGParam(7), 0},
        {"ideal-gas polynomial low-temperature term", d->getCPIGParam(8), kNotSet},
        {"Watson reference temperature", d->getDHVLWTParam(1), kNotSet},
        {"Watson exponent", d->getDHVLWTParam(2), 0.38},
        {"Watson element 4", d->getDHVLWTParam(4), 0},
        {"liquid viscosity Tmax", d->getMuLDIP(6), 1000},
        {"vapour viscosity Tmin", d->getMuVDIP(5), 0},
        {"liquid conductivity Tmax", d->getKLDIP(6), 1000},
        {"vapour conductivity C", d->getKVDIP(2), 0},
        {"solid density B", d->getSolDensParam(1), kNotSet},
        {"solid heat capacity B", d->getCPSolParam(1), kNotSet},
        {"surface tension B", d->getSurfTensParam(1), kNotSet},
        {"water solubility B", d->getWatSolParam(1), kNotSet},
        {"sublimation B", d->getSolAntParam(1), kNotSet},
        {"ideal-gas inorganic 2, upper bound", d->getIdealGasInorganicParam(2, 1), kNotSet},
        {"ideal-gas inorganic 2, element 2", d->getIdealGasInorganicParam(2, 2), kNotSet},
        {"ideal-gas inorganic 2, element 3", d->getIdealGasInorganicParam(2, 3), 0},
        {"liquid inorganic 1, element 9", d->getLiquidInorganicParam(1, 9), 0},
        {"solid inorganic 6, element 0", d->getSolidInorganicParam(6, 0), kNotSet},
        {"solid inorganic 6, element 9", d->getSolidInorganicParam(6, 9), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

TEST_F(Loading, MissingUnitsTakeTheDefaultUnits) {
    const auto d = load(42);
    using P = Data::PropVarType;
    struct Case {
        const char* what;
        std::wstring unit;
        std::wstring expected;
    };
    const Case cases[] = {
        {"liquid density", d->getLiqDensUOM(P::UOM_PROPERTY), L"kg/Cubic m"},
        {"vapour pressure", d->getAntUOM(P::UOM_PROPERTY), L"Pa"},
        {"vapour pressure T", d->getAntUOM(P::UOM_TEMPERATURE), L"K"},
        {"heat of vaporisation", d->getDHVLUOM(P::UOM_PROPERTY), L"J/kmole"},
        {"Watson", d->getDHVLWTUOM(P::UOM_PROPERTY), L"J/kmole"},
        {"liquid heat capacity", d->getCPLiqUOM(P::UOM_PROPERTY), L"J/kmole-K"},
        {"ideal-gas heat capacity", d->getCPIdealGasUOM(P::UOM_PROPERTY), L"J/kmole-K"},
        {"ideal-gas polynomial", d->getCPIGUOM(P::UOM_PROPERTY), L"J/kmole-K"},
        {"solid polynomial T", d->getCPSPO1UOM(P::UOM_TEMPERATURE), L"K"},
        {"solid molar volume", d->getVSolUOM(P::UOM_PROPERTY), L"Cubic m/kmole"},
        {"liquid viscosity", d->getMuLUOM(P::UOM_PROPERTY), L"N-s/sqm"},
        {"vapour viscosity T", d->getMuVUOM(P::UOM_TEMPERATURE), L"K"},
        {"liquid conductivity", d->getKLUOM(P::UOM_PROPERTY), L"watt/m-K"},
        {"vapour conductivity", d->getKVUOM(P::UOM_PROPERTY), L"watt/m-K"},
        {"solid density: none", d->getSolDensUOM(P::UOM_PROPERTY), L""},
        {"solid heat capacity: none", d->getCPSolUOM(P::UOM_TEMPERATURE), L""},
        {"surface tension: none", d->getSurfTensUOM(P::UOM_PROPERTY), L""},
        {"sublimation: none", d->getSolAntUOM(P::UOM_PROPERTY), L""},
        {"water solubility: none", d->getWatSolUOM(), L""},
        {"inorganic temperature", d->getSolidInorganicUOM(6, Data::INORGANIC_TEMPERATURE), L"K"},
        {"inorganic energy", d->getIdealGasInorganicUOM(0, Data::INORGANIC_ENERGY), L"J/kmole"},
        {"inorganic entropy", d->getLiquidInorganicUOM(1, Data::INORGANIC_ENTROPY), L"J/kmole-K"},
        {"inorganic heat capacity", d->getSolidInorganicUOM(0, Data::INORGANIC_HEAT_CAPACITY),
         L"J/kmole-K"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.unit, c.expected) << c.what;
}

TEST_F(Loading, ConstantsAreConvertedToInternalUnits) {
    ComponentRows rows(10, L"ETHANOL", L"EtOH");
    rows.constant(1, 46.07)
        .constant(31, 240.77, L"C")   // 513.92 K
        .constant(32, 61.48, L"bar")  // 6.148e6 Pa
        .constant(35, 351.44, L"K")
        .constant(36, 159.05)           // no unit: as stored
        .constant(71, 2440, L"J/kg-K")  // per mass to per mole
        .constant(113, 789.3, L"kg/Cubic m")
        .constant(34, 0.24)
        .constant(372, 0.649, L"C")  // never converted
        .constant(65, 1.5)
        .constant(119, 1.6, L"C");  // parameters stay as stored
    const auto d = load(rows);
    EXPECT_EQ(d->getCommonName(), L"ETHANOL");
    EXPECT_EQ(d->getOvexName(), L"ETHANOL");
    EXPECT_EQ(d->getAlias(), L"EtOH");
    EXPECT_DOUBLE_EQ(d->getTCrit(), 513.92);
    EXPECT_DOUBLE_EQ(d->getPCrit(), 6.148e6);
    EXPECT_EQ(d->getTBoil(), 351.44);
    EXPECT_EQ(d->getTFreeze(), 159.05);
    EXPECT_DOUBLE_EQ(d->getVCrit(), 46.07 * 0.05595 / 18.02);
    EXPECT_EQ(d->getZCrit(), 0.24);
    EXPECT_EQ(d->getRKTZRA(), 0.24);  // the stored critical compressibility
    EXPECT_EQ(d->getAcentricFact(), 0.649);
    EXPECT_EQ(d->getBOD(), 1.5);
    EXPECT_EQ(d->getLiqDensParam(0), 1.6);
}

// Fixed values have no accessors of their own: the property calculations return them.
TEST_F(Loading, FixedValuesAreConvertedMassBasedOnesWithTheMolecularWeight) {
    ComponentRows rows(10, L"ETHANOL");
    rows.constant(1, 46.07)
        .constant(71, 2.44, L"KJ/kg-K")
        .constant(113, 789.3, L"kg/Cubic m")
        .constant(114, 920, L"kg/Cubic m")
        .constant(149, 838, L"KJ/kg")
        .constant(137, 5.95, L"kPa")
        .constant(166, 1.07, L"cp")
        .constant(185, 0.167, L"watt/m-K");
    const auto d = load(rows);
    EXPECT_DOUBLE_EQ(d->getHeatCapacity(350), 2440 * 46.07);
    EXPECT_DOUBLE_EQ(d->getDensity(300, LIQUID1, 101325), 789.3 / 46.07);
    EXPECT_DOUBLE_EQ(d->getDensity(300, SOLID, 101325), 920 / 46.07);
    EXPECT_DOUBLE_EQ(d->getHeatOfVaporization(300), 838000 * 46.07);
    EXPECT_DOUBLE_EQ(d->getVaporPressure(300), 5950);
    EXPECT_DOUBLE_EQ(d->getViscosity(300), 0.00107);
    EXPECT_DOUBLE_EQ(d->getThermalConductivity(300), 0.167);
}

// A stored fixed heat capacity of zero means "none": the cache seeded at load must not
// answer it back at the ambient temperature.
TEST_F(Loading, ANonPositiveFixedHeatCapacityIsNotCached) {
    CAmbientConditions::Instance()->setAmbient(298.0, 101325);
    for (double fixed : {0.0, -5.0}) {
        ComponentRows rows(10, L"X");
        rows.constant(71, fixed, L"J/kmole-K");
        const auto d = load(rows);
        EXPECT_EQ(d->getHeatCapacity(298.0), 75337.21) << fixed;
    }
}

TEST_F(Loading, ANullValueIsAMissingRow) {
    ComponentRows rows(10, L"NULLS");
    rows.nullRow(1).nullRow(31).nullRow(35).nullRow(64).nullRow(34).nullRow(120).nullRow(38);
    const auto d = load(rows);
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
    EXPECT_EQ(d->getTCrit(), 647.1);
    EXPECT_EQ(d->getTBoil(), 373.15);
    EXPECT_EQ(d->getZCrit(), 0.229);
    EXPECT_EQ(d->getRKTZRA(), 0.2432);
    EXPECT_EQ(d->getLiqDensParam(1), 0);
    EXPECT_EQ(d->getAtomNo(0), 13825);
}

TEST_F(Loading, StoredCriticalCompressibilityStandsInForTheRackettFactor) {
    ComponentRows rows(10, L"X");
    rows.constant(34, 0.25);
    EXPECT_EQ(load(rows)->getRKTZRA(), 0.25);

    rows.constant(64, 0.27);
    EXPECT_EQ(load(rows)->getRKTZRA(), 0.27);
}

TEST_F(Loading, AnUnknownUnitIsShownAndTheValueKeptAsStored) {
    ComponentRows rows(10, L"X");
    rows.constant(31, 500, L"furlongs").constant(1, 30, L"furlongs");
    db.write(rows);
    qxm::RecordingMessageHandler messages;
    const auto d = load(10);
    EXPECT_EQ(d->getTCrit(), 500);
    EXPECT_EQ(d->getMolecularWeight(), 30);  // never converted, so never reported
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              L"Could not convert user units to internal units.  Unit String = \"furlongs\"");
}

// Every row read would fail the same way: the engine's message is shown once per record
// set, not once per property.
TEST_F(Loading, AMissingDatabaseIsReportedOnceAndGivesTheDefaults) {
    std::filesystem::remove(db.schema().materialsFile());
    qxm::RecordingMessageHandler messages;
    const auto d = load(10);
    EXPECT_EQ(d->getCommonName(), L"WATER");
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
    EXPECT_EQ(d->getRKTZRA(), 0.2432);
    EXPECT_LE(messages.texts().size(), 2u);
    EXPECT_FALSE(messages.empty());
}

TEST_F(Loading, RedirectionReadsPropertiesFromAnotherComponent) {
    ComponentRows target(77, L"TARGET");
    target.constant(1, 58.44).text(30, L"Solid").constant(31, 3400);
    db.write(target);
    ComponentRows redirected(5, L"BRINE", L"B");
    redirected.redirectTo(77).constant(1, 99);
    const auto d = load(redirected);
    EXPECT_EQ(d->getComponentID(), 77);
    EXPECT_EQ(d->getCommonName(), L"BRINE");
    EXPECT_EQ(d->getAlias(), L"B");
    EXPECT_EQ(d->getMolecularWeight(), 58.44);
    EXPECT_EQ(d->getPHASE(), SOLID);
    EXPECT_EQ(d->getTCrit(), 3400);
}

TEST_F(Loading, RedirectionToNothingGivesTheDefaults) {
    struct Case {
        const char* what;
        long target;
    };
    for (const Case& c :
         {Case{"a missing material", 999}, Case{"itself", 5}, Case{"every material", -1}}) {
        ComponentRows other(6, L"OTHER");
        other.constant(1, 44);
        db.write(other);
        ComponentRows rows(5, L"SELF");
        rows.redirectTo(c.target).constant(1, c.target == 5 ? 30 : 99);
        const auto d = load(rows);
        EXPECT_EQ(d->getComponentID(), c.target) << c.what;
        EXPECT_EQ(d->getCommonName(), L"SELF") << c.what;
        EXPECT_EQ(d->getMolecularWeight(), c.target == 5 ? 30 : 18.02) << c.what;
    }
}

TEST_F(Loading, MaterialIdentifierMinusOneIsNoMaterial) {
    ComponentRows first(1, L"FIRST");
    first.constant(1, 44);
    db.write(first);
    const auto d = load(-1);
    EXPECT_EQ(d->getComponentID(), -1);
    EXPECT_EQ(d->getCommonName(), L"WATER");
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
}

TEST_F(Loading, PropertyRowsWithoutAMasterRowStillLoad) {
    ComponentRows rows(8);
    rows.withoutMasterRow().constant(1, 28.01);
    const auto d = load(rows);
    EXPECT_EQ(d->getComponentID(), 8);
    EXPECT_EQ(d->getCommonName(), L"WATER");
    EXPECT_EQ(d->getMolecularWeight(), 28.01);
}

TEST_F(Loading, PhaseTextsInAnyCase) {
    struct Case {
        const wchar_t* text;
        PHASE expected;
    };
    const Case cases[] = {
        {L"gas", VAPOR},      {L"Gas", VAPOR},       {L"GAS", VAPOR},       {L"vapor", VAPOR},
        {L"Liquid", LIQUID1}, {L"liquid1", LIQUID1}, {L"Liquid2", LIQUID2}, {L"solid", SOLID},
        {L"", LIQUID1},       {L"CELL1", LIQUID1},  // not a stored phase: the phase stays as it was
    };
    for (const Case& c : cases) {
        ComponentRows rows(10, L"X");
        rows.text(30, c.text);
        EXPECT_EQ(load(rows)->getPHASE(), c.expected)
            << "phase text \"" << qxm::toUtf8(c.text) << "\"";
    }
}

TEST_F(Loading, AnUnknownPhaseKeepsThePhaseOnReload) {
    ComponentRows rows(10, L"X");
    rows.text(30, L"CELL2");
    const auto d = load(rows);
    d->setPHASE(VAPOR);
    d->updateFromDatabase();
    EXPECT_EQ(d->getPHASE(), VAPOR);
    EXPECT_EQ(d->getPhase(), L"VAPOR");
    d->setPHASE(CELL2);
    EXPECT_EQ(d->getPhase(), L"SOLID");
    d->setPHASE(LIQUID2);
    EXPECT_EQ(d->getPhase(), L"LIQUID2");
}

TEST_F(Loading, TextsPreferTheTextColumnThenTheUnitColumn) {
    ComponentRows rows(10, L"X");
    rows.unit(148, L"C")    // unit row: [ValueUOM] only
        .text(147, L"kPa")  // unit in [TextValue]
        .text(4, L"VOC")
        .text(6, L"HAP")
        .unit(7, L"unit text")  // a category from [ValueUOM]
        .nullRow(126);          // empty: the default unit
    const auto d = load(rows);
    EXPECT_EQ(d->getAntUOM(Data::UOM_TEMPERATURE), L"C");
    EXPECT_EQ(d->getAntUOM(Data::UOM_PROPERTY), L"kPa");
    EXPECT_EQ(d->getLiqDensUOM(Data::UOM_PROPERTY), L"kg/Cubic m");
    const Array<std::wstring> categories = d->getRegulatoryCategories();
    ASSERT_EQ(categories.getSize(), 3);
    EXPECT_EQ(categories[0], L"VOC");
    EXPECT_EQ(categories[1], L"HAP");
    EXPECT_EQ(categories[2], L"unit text");
}

TEST_F(Loading, AtomNumbersAreSixteenBitIntegers) {
    ComponentRows rows(10, L"X");
    rows.integer(38, 6).integer(39, 70000).constant(40, 8).constant(48, 2).constant(49, 6);
    const auto d = load(rows);
    EXPECT_EQ(d->getAtomNo(0), 6);
    EXPECT_EQ(d->getAtomNo(1), static_cast<short>(70000 - 65536));
    EXPECT_EQ(d->getAtomNo(2), 13825);  // a double is not an atom number
    EXPECT_EQ(d->getAtomNo(10), 13825);
    EXPECT_EQ(d->getNoAtom(0), 2);
    EXPECT_EQ(d->getNoAtom(1), 6);
    EXPECT_EQ(d->getNoAtom(-1), kNotSet);
}

TEST_F(Loading, RuntimeLookupNeedsExactlyTrue) {
    ComponentRows rows(10, L"X");
    EXPECT_FALSE(load(rows.runtimeParamLookup(L"true"))->getLookupParams());
    EXPECT_TRUE(load(rows.runtimeParamLookup(L"True"))->getLookupParams());
}

TEST_F(Loading, ParameterAccessorsKeepToTheirSets) {
    ComponentRows rows(10, L"X");
    rows.parameterSet(81, {1, 2, 3, 4, 5, 6, 200, 1500, 300, 0, 1}, 92, {L"J/kmole-K", L"C"})
        .parameterSet(138, {10, 20, 30, 40, 50, 60, 70, 80, 90}, 147, {L"Pa", L"F"})
        .parameterSet(218, {100, 200, 1, 2, 3, 4, 5, 6, 7, 8}, 228,
                      {L"C", L"J/kmole", L"KJ/kmole-K", L"kcal/kmole-K"})
        .selector(503, 116)
        .selector(514, 16);
    const auto d = load(rows);
    EXPECT_EQ(d->getCPIGParam(6), 1500);  // stored under 88
    EXPECT_EQ(d->getCPIGParam(7), 200);   // stored under 87
    EXPECT_EQ(d->getCPIGParam(10), 1);
    EXPECT_EQ(d->getCPIGParam(11), kNotSet);
    EXPECT_EQ(d->getCPIGParam(-1), kNotSet);
    EXPECT_EQ(d->getCPIGUOM(Data::UOM_TEMPERATURE), L"C");
    EXPECT_EQ(d->getAntParam(8), 90);
    EXPECT_EQ(d->getAntParam(9), kNotSet);
    EXPECT_EQ(d->getAntUOM(static_cast<Data::PropVarType>(2)), L"");
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 0), 100);
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 9), 8);
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 10), kNotSet);
    EXPECT_EQ(d->getIdealGasInorganicParam(3, 0), kNotSet);
    EXPECT_EQ(d->getIdealGasInorganicUOM(1, Data::INORGANIC_HEAT_CAPACITY), L"kcal/kmole-K");
    EXPECT_EQ(d->getIdealGasInorganicUOM(0, Data::INORGANIC_TEMPERATURE), L"K");
    EXPECT_EQ(d->getSolidInorganicUOM(7, Data::INORGANIC_TEMPERATURE), L"");
    EXPECT_EQ(d->getSolidInorganicUOM(0, static_cast<Data::InorganicVarType>(4)), L"");
    EXPECT_EQ(d->getLiquidInorganicParam(2, 0), kNotSet);
    EXPECT_EQ(d->getSurfTensParam(7), kNotSet);
    EXPECT_EQ(d->getSolAntParam(5), kNotSet);
    EXPECT_EQ(d->getWatSolParam(5), kNotSet);
}

TEST_F(Loading, NonAbsoluteVapourPressureUnits) {
    struct Case {
        const char* what;
        const wchar_t* unit;
        const wchar_t* phase;
        bool withB;
        bool fixed;
        bool expected;
    };
    const Case cases[] = {
        {"Celsius", L"C", L"Liquid1", true, false, true},
        {"Fahrenheit", L"F", L"Vapor", true, false, true},
        {"kelvin", L"K", L"Liquid1", true, false, false},
        {"lower-case c", L"c", L"Liquid1", true, false, false},
        {"no B", L"C", L"Liquid1", false, false, false},
        {"fixed vapour pressure", L"C", L"Liquid1", true, true, false},
    };
    for (const Case& c : cases) {
        ComponentRows rows(10, L"X");
        rows.constant(138, 20).unit(148, c.unit).text(30, c.phase);
        if (c.withB) rows.constant(139, -3000);
        if (c.fixed) rows.constant(137, 1000, L"Pa");
        const auto d = load(rows);
        EXPECT_EQ(d->checkForNonAbsoluteTemperatureUnits(), c.expected) << c.what;
        EXPECT_TRUE(d->checkForVaporPressureEquationParameters()) << c.what;
    }
}

TEST_F(Loading, CellPhasesHaveNoNonAbsoluteVapourPressureUnits) {
    ComponentRows rows(10, L"X");
    rows.constant(138, 20).constant(139, -3000).unit(148, L"C");
    const auto d = load(rows);
    EXPECT_TRUE(d->checkForNonAbsoluteTemperatureUnits());
    d->setPHASE(CELL1);
    EXPECT_FALSE(d->checkForNonAbsoluteTemperatureUnits());
}

TEST_F(Loading, UpdateFromDatabaseReadsTheRowsAgain) {
    ComponentRows rows(10, L"X");
    rows.constant(1, 30).text(4, L"VOC");
    const auto d = load(rows);
    d->setCommonName(L"RENAMED");
    rows.constant(1, 40).text(4, L"");
    db.write(rows);
    d->updateFromDatabase();
    EXPECT_EQ(d->getMolecularWeight(), 40);
    EXPECT_EQ(d->getCommonName(), L"X");
    EXPECT_EQ(d->getRegulatoryCategories().getSize(), 0);
}

TEST_F(Loading, EqualityComparesCommonNames) {
    ComponentRows a(1, L"Ethanol");
    ComponentRows b(2, L"ETHANOL");
    ComponentRows c(3, L"Ethanol");
    db.write(a);
    db.write(b);
    db.write(c);
    EXPECT_EQ(*load(1) == *load(3), 1);
    EXPECT_EQ(*load(1) == *load(2), 0);
}

}  // namespace
