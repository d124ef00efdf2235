/*
 * Stores materials in a test database, loads PureComponentData from them and checks what the
 * getters return. Most tests take one path: ComponentRows collects property rows under numeric
 * identifiers, db.load writes them and returns the loaded data, and the getters are compared with
 * stored, converted or default values. Tests that need several materials, or a message handler in
 * place before loading, call db.write first and load by identifier afterwards. A missing number
 * reads as kNotSet, or kNotSetShort for atom numbers, unless a default exists; many defaults are
 * those of water.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::ComponentRows;
using qxm::test::MaterialsDatabase;
using Data = PureComponentData;
using qxm::kNotSet;
using qxm::kNotSetShort;

// gtest builds a new fixture for each test, so each has its own database object and the tests can
// reuse identifiers such as 10.
class Loading : public ::testing::Test {
protected:
    MaterialsDatabase db;
};

// Nothing was written for 42. An unknown identifier is no error: the load succeeds, keeps the
// identifier and fills in water's name and constants.
TEST_F(Loading, AMaterialWithoutRowsLoadsAsWater) {
    const auto water = db.load(42);
    EXPECT_EQ(water->getComponentID(), 42);
    EXPECT_EQ(water->getCommonName(), L"WATER");
    EXPECT_EQ(water->getAlias(), L"WATER");
    EXPECT_EQ(water->getOvexName(), L"");
    EXPECT_EQ(water->getMolecularWeight(), 18.02);
    EXPECT_EQ(water->getBoilingPoint(), 373.15);
    EXPECT_EQ(water->getCriticalTemperature(), 647.1);
    EXPECT_EQ(water->getCriticalPressure(), 2.206e7);
    // The default critical volume is scaled by the molecular weight, here 18.02 * 0.05595 / 18.02,
    // so rounding may leave it a last digit away from 0.05595.
    EXPECT_DOUBLE_EQ(water->getCriticalMolarVolume(), 0.05595);
    EXPECT_EQ(water->getCriticalCompressibility(), 0.229);
    // Not the 0.229 above: only a stored critical compressibility stands in for the Rackett
    // factor, never the default one.
    EXPECT_EQ(water->getRackettCriticalCompressibility(), 0.2432);
    EXPECT_EQ(water->getPHASE(), LIQUID1);
    EXPECT_EQ(water->getFreezingPoint(), kNotSet);
    EXPECT_EQ(water->getBTUContent(), 0);
    EXPECT_EQ(water->getBOD(), 0);
    EXPECT_EQ(water->getNitrogen(), 0);
    // Atom numbers are shorts and have a marker of their own, while the atom counts are doubles
    // and use kNotSet.
    EXPECT_EQ(water->getAtomNo(0), kNotSetShort);
    EXPECT_EQ(water->getNoAtom(0), kNotSet);
    EXPECT_FALSE(water->getLookupParams());
    EXPECT_EQ(water->getRegulatoryCategories().getSize(), 0);
    // The defaults leave the first vapour pressure coefficients not set, so a material without
    // rows does not count as having an equation.
    EXPECT_FALSE(water->checkForVaporPressureEquationParameters());
}

// Every entry of the shared default table, set by set and element by element, and every
// element that has none; one index past each set is outside it.
TEST_F(Loading, MissingParametersTakeTheSharedDefaults) {
    const auto d = db.load(42);
    constexpr double N = kNotSet;
    // The first coefficient has no default, which marks the correlation as absent; the other
    // coefficients are 0 and the range runs from 0 to 1000.
    const std::vector<double> sevenParameters = {N, 0, 0, 0, 0, 0, 1000};
    const std::vector<double> inorganic = {N, N, N, 0, 0, 0, 0, 0, 0, 0};
    // One parameter set behind one accessor. The length of the expected list also states the size
    // of the set, since the loop below probes the index just past it.
    struct Case {
        std::string what;
        std::function<double(int)> get;
        std::vector<double> expected;  // by accessor index
    };
    std::vector<Case> cases = {
        {"solid density", [&](int i) { return d->getSolDensParam(i); }, {N, N, N, N, N, N, N}},
        {"liquid density", [&](int i) { return d->getLiqDensParam(i); }, {N, 0, N, 0, 0, 0, 1000}},
        {"vapour pressure",
         [&](int i) { return d->getAntParam(i); },
         {N, N, 0, 0, 0, 0, 0, 0, 1000}},
        {"heat of vaporisation", [&](int i) { return d->getDHVLParam(i); }, sevenParameters},
        {"solid heat capacity", [&](int i) { return d->getCPSolParam(i); }, {N, N, N, N, N, N, N}},
        {"liquid heat capacity", [&](int i) { return d->getCPLiqParam(i); }, sevenParameters},
        {"ideal-gas heat capacity", [&](int i) { return d->getCPIdealGasParam(i); },
         sevenParameters},
        {"solid molar volume", [&](int i) { return d->getVSolParam(i); }, sevenParameters},
        {"solid polynomial",
         [&](int i) { return d->getCPSPO1Param(i); },
         {N, 0, 0, 0, 0, 0, 0, 1000}},
        // Index 6 reads the upper bound (88), index 7 the lower bound (87).
        {"ideal-gas polynomial",
         [&](int i) { return d->getCPIGParam(i); },
         {N, 0, 0, 0, 0, 0, 1000, 0, N, N, N}},
        {"Watson", [&](int i) { return d->getDHVLWTParam(i); }, {N, N, 0.38, 0, 0}},
        {"liquid viscosity", [&](int i) { return d->getMuLDIP(i); }, sevenParameters},
        {"vapour viscosity", [&](int i) { return d->getMuVDIP(i); }, sevenParameters},
        {"liquid conductivity", [&](int i) { return d->getKLDIP(i); }, sevenParameters},
        {"vapour conductivity", [&](int i) { return d->getKVDIP(i); }, sevenParameters},
        {"surface tension", [&](int i) { return d->getSurfTensParam(i); }, {N, N, N, N, N, N, N}},
        {"sublimation", [&](int i) { return d->getSolAntParam(i); }, {N, N, N, N, N}},
        {"water solubility", [&](int i) { return d->getWatSolParam(i); }, {N, N, N, N, N}},
        {"number of atoms", [&](int i) { return d->getNoAtom(i); }, std::vector<double>(10, N)},
    };
    // s is captured by value because these lambdas run only after the loop has ended; d can be
    // captured by reference, as it lives until the end of the test.
    for (int s = 0; s < 3; ++s)
        cases.push_back({"ideal-gas inorganic " + std::to_string(s),
                         [&, s](int i) { return d->getIdealGasInorganicParam(s, i); }, inorganic});
    for (int s = 0; s < 2; ++s)
        cases.push_back({"liquid inorganic " + std::to_string(s),
                         [&, s](int i) { return d->getLiquidInorganicParam(s, i); }, inorganic});
    for (int s = 0; s < 7; ++s)
        cases.push_back({"solid inorganic " + std::to_string(s),
                         [&, s](int i) { return d->getSolidInorganicParam(s, i); }, inorganic});

    int defaulted = 0;
    for (const Case& c : cases) {
        const int size = static_cast<int>(c.expected.size());
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(c.get(i), c.expected[i]) << c.what << ", index " << i;
            // Counts the entries that do have a default, for the total checked at the end.
            if (c.expected[i] != N) ++defaulted;
        }
        EXPECT_EQ(c.get(size), N) << c.what << ", one past the set";
    }

    // Constants: the table's own entries, and those without one.
    const std::pair<const char*, std::pair<double, double>> constants[] = {
        {"molecular weight", {d->getMolecularWeight(), 18.02}},
        {"boiling point", {d->getTBoil(), 373.15}},
        {"BOD", {d->getBOD(), 0}},
        {"COD", {d->getCOD(), 0}},
        {"ThOD", {d->getThOD(), 0}},
        {"TOC", {d->getTOC(), 0}},
        {"nitrogen", {d->getNitrogen(), 0}},
        {"freezing point", {d->getTFreeze(), N}},
        {"void fraction", {d->getVoidFraction(), N}},
        {"enthalpy of formation", {d->getDHForm(), N}},
        {"Gibbs energy of formation", {d->getDGForm(), N}},
        {"acentric factor", {d->getAcentricFact(), N}},
        {"dipole moment", {d->getDipoleMoment(), N}},
        {"specific gravity", {d->getSG(), N}},
        {"API gravity", {d->getAPI(), N}},
        {"heat of combustion", {d->getHCom(), N}},
        {"standard liquid volume", {d->getVLStd(), N}},
        {"liquid volume at Tb", {d->getVLAtTB(), N}},
        {"heat of vaporisation at Tb", {d->getDHVLAtTB(), N}},
        {"solid enthalpy of formation", {d->getDHFormSolid(), N}},
        {"solid Gibbs energy of formation", {d->getDGFormSolid(), N}},
    };
    // Unlike the sets above, these values were already read when the array was built, so the loop
    // only compares them.
    for (const auto& [what, values] : constants) {
        EXPECT_EQ(values.first, values.second) << what;
        if (values.second != N) ++defaulted;
    }
    // The correlation sets give 77 entries, the twelve inorganic ranges 7 each, or 84, and the
    // constants 7: the molecular weight, the boiling point and five zeros. 77 + 84 + 7 = 168, so
    // dropping an expectation from the lists above is noticed.
    EXPECT_EQ(defaulted, 168) << "entries of the default table checked above";
}

// Both units of every set, the regulatory categories, and the four units of every inorganic
// range.
TEST_F(Loading, MissingUnitsTakeTheDefaultUnits) {
    const auto d = db.load(42);
    using Get = std::wstring (Data::*)(Data::PropVarType) const;
    struct Case {
        const char* what;
        Get get;
        std::wstring property, temperature;
    };
    const Case cases[] = {
        {"solid density", &Data::getSolDensUOM, L"", L""},
        {"liquid density", &Data::getLiqDensUOM, L"kg/Cubic m", L"K"},
        {"vapour pressure", &Data::getAntUOM, L"Pa", L"K"},
        {"heat of vaporisation", &Data::getDHVLUOM, L"J/kmole", L"K"},
        {"solid heat capacity", &Data::getCPSolUOM, L"", L""},
        {"liquid heat capacity", &Data::getCPLiqUOM, L"J/kmole-K", L"K"},
        {"ideal-gas heat capacity", &Data::getCPIdealGasUOM, L"J/kmole-K", L"K"},
        {"solid molar volume", &Data::getVSolUOM, L"Cubic m/kmole", L"K"},
        {"solid polynomial", &Data::getCPSPO1UOM, L"J/kmole-K", L"K"},
        {"ideal-gas polynomial", &Data::getCPIGUOM, L"J/kmole-K", L"K"},
        {"Watson", &Data::getDHVLWTUOM, L"J/kmole", L"K"},
        {"liquid viscosity", &Data::getMuLUOM, L"N-s/sqm", L"K"},
        {"vapour viscosity", &Data::getMuVUOM, L"N-s/sqm", L"K"},
        {"liquid conductivity", &Data::getKLUOM, L"watt/m-K", L"K"},
        {"vapour conductivity", &Data::getKVUOM, L"watt/m-K", L"K"},
        {"surface tension", &Data::getSurfTensUOM, L"", L""},
        {"sublimation", &Data::getSolAntUOM, L"", L""},
    };
    for (const Case& c : cases) {
        // The parentheses are needed because a call binds tighter than .*; the expression
        // dereferences d, picks the member function and then calls it.
        EXPECT_EQ((*d.*c.get)(Data::UOM_PROPERTY), c.property) << c.what;
        EXPECT_EQ((*d.*c.get)(Data::UOM_TEMPERATURE), c.temperature) << c.what;
    }
    EXPECT_EQ(d->getWatSolUOM(), L"");
    EXPECT_EQ(d->getRegulatoryCategories().getSize(), 0);

    using GetInorganic = std::wstring (Data::*)(int, Data::InorganicVarType) const;
    // Pairs each accessor with its number of temperature ranges, which limits the loop over s
    // below.
    const std::pair<GetInorganic, int> inorganic[] = {{&Data::getIdealGasInorganicUOM, 3},
                                                      {&Data::getLiquidInorganicUOM, 2},
                                                      {&Data::getSolidInorganicUOM, 7}};
    // Indexed by the numeric value of InorganicVarType, with the temperature at 0 and the heat
    // capacity at 3. Reordering that enumeration would break the cast in the loop.
    const wchar_t* units[] = {L"K", L"J/kmole", L"J/kmole-K", L"J/kmole-K"};
    for (const auto& [get, sets] : inorganic)
        for (int s = 0; s < sets; ++s)
            for (int u = 0; u < 4; ++u)
                EXPECT_EQ((*d.*get)(s, static_cast<Data::InorganicVarType>(u)), units[u])
                    << "set " << s << " of " << sets << ", unit " << u;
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
    const auto d = db.load(rows);
    EXPECT_EQ(d->getCommonName(), L"ETHANOL");
    EXPECT_EQ(d->getOvexName(), L"ETHANOL");
    EXPECT_EQ(d->getAlias(), L"EtOH");
    EXPECT_DOUBLE_EQ(d->getTCrit(), 513.92);
    EXPECT_DOUBLE_EQ(d->getPCrit(), 6.148e6);
    EXPECT_EQ(d->getTBoil(), 351.44);
    EXPECT_EQ(d->getTFreeze(), 159.05);
    // No row 33 is stored, so the volume is water's default scaled by the molecular weight: 46.07
    // * 0.05595 / 18.02 = 0.143.
    EXPECT_DOUBLE_EQ(d->getVCrit(), 46.07 * 0.05595 / 18.02);
    EXPECT_EQ(d->getZCrit(), 0.24);
    EXPECT_EQ(d->getRKTZRA(), 0.24);  // the stored critical compressibility
    EXPECT_EQ(d->getAcentricFact(), 0.649);
    EXPECT_EQ(d->getBOD(), 1.5);
    EXPECT_EQ(d->getLiqDensParam(0), 1.6);
}

// Which identifiers convert from the row's unit, and that none of them uses the molecular
// weight: a per-mass unit on 70 converts as for a molecular weight of 1. Every other
// constant keeps its value whatever unit the row names.
TEST_F(Loading, EachConstantIsConvertedOrKeptByItsIdentifier) {
    // A constant stored with a unit, and the value its getter should return: the converted one or
    // the stored one unchanged.
    struct Case {
        long id;
        double stored;
        const wchar_t* unit;
        double (Data::*get)() const;
        double expected;
    };
    // The first six entries convert, for example 60 Cc/gmole to 0.06 and 212 F to 373.15 K. The
    // others keep their number even under a unit that could be converted: 33 and 385 both name
    // Cc/gmole, yet only 33 changes.
    const Case cases[] = {
        {31, 100, L"C", &Data::getTCrit, 373.15},
        {32, 2, L"bar", &Data::getPCrit, 2e5},
        {33, 60, L"Cc/gmole", &Data::getVCrit, 0.06},
        {35, 212, L"F", &Data::getTBoil, 373.15},
        {36, -10, L"C", &Data::getTFreeze, 263.15},
        {70, 2.5, L"KJ/kg", &Data::getBTUContent, 2500},
        {34, 0.25, L"C", &Data::getZCrit, 0.25},
        {64, 0.26, L"C", &Data::getRKTZRA, 0.26},
        {65, 1, L"KJ/kg", &Data::getBOD, 1},
        {66, 2, L"KJ/kg", &Data::getCOD, 2},
        {67, 3, L"KJ/kg", &Data::getThOD, 3},
        {68, 4, L"KJ/kg", &Data::getTOC, 4},
        {69, 5, L"KJ/kg", &Data::getNitrogen, 5},
        {116, 0.4, L"percent", &Data::getVoidFraction, 0.4},
        {58, -235, L"KJ/kg", &Data::getDHForm, -235},
        {59, -168, L"KJ/kg", &Data::getDGForm, -168},
        {61, -1235, L"KJ/kg", &Data::getHCom, -1235},
        {63, 38.6, L"KJ/kg", &Data::getDHVLAtTB, 38.6},
        {372, 0.64, L"C", &Data::getAcentricFact, 0.64},
        {375, 1.69, L"C", &Data::getDipoleMoment, 1.69},
        {376, 0.79, L"C", &Data::getSG, 0.79},
        {377, 47, L"C", &Data::getAPI, 47},
        {385, 0.0585, L"Cc/gmole", &Data::getVLStd, 0.0585},
        {391, 0.0626, L"Cc/gmole", &Data::getVLAtTB, 0.0626},
        {396, -277, L"KJ/kg", &Data::getDHFormSolid, -277},
        {397, -174, L"KJ/kg", &Data::getDGFormSolid, -174},
    };
    ComponentRows rows(10, L"ETHANOL");
    // The weight is deliberately not 1. If the conversion of 70 used it, the result would be 2500
    // * 46.07 = 115175 instead of 2500.
    rows.constant(1, 46.07, L"g");  // the molecular weight is never converted
    // All constants go into one material and one load, so the test also shows that they do not
    // disturb one another.
    for (const Case& c : cases) rows.constant(c.id, c.stored, c.unit);
    const auto d = db.load(rows);
    EXPECT_EQ(d->getMolecularWeight(), 46.07);
    for (const Case& c : cases) EXPECT_DOUBLE_EQ((*d.*c.get)(), c.expected) << "property " << c.id;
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
    const auto d = db.load(rows);
    // KJ to J gives 2440 per kg, and the molecular weight turns that into 112410.8 J/kmole-K.
    EXPECT_DOUBLE_EQ(d->getHeatCapacity(350), 2440 * 46.07);
    // Density goes the other way and is divided by the weight: 789.3 kg per cubic metre becomes
    // 17.13 kmole. The phase argument picks the row, 113 for the liquid here and 114 for the solid
    // below.
    EXPECT_DOUBLE_EQ(d->getDensity(300, LIQUID1, 101325), 789.3 / 46.07);
    EXPECT_DOUBLE_EQ(d->getDensity(300, SOLID, 101325), 920 / 46.07);
    EXPECT_DOUBLE_EQ(d->getHeatOfVaporization(300), 838000 * 46.07);
    EXPECT_DOUBLE_EQ(d->getVaporPressure(300), 5950);
    // Viscosity, vapour pressure and conductivity have no mass basis, so only the unit's factor
    // applies: 1.07 cp is 0.00107 N-s/sqm.
    EXPECT_DOUBLE_EQ(d->getViscosity(300), 0.00107);
    EXPECT_DOUBLE_EQ(d->getThermalConductivity(300), 0.167);
}

// A stored fixed heat capacity of zero means "none": the cache seeded at load must not
// answer it back at the ambient temperature.
TEST_F(Loading, ANonPositiveFixedHeatCapacityIsNotCached) {
    // Must be set before the load and must equal the temperature asked for below, because the
    // cache is seeded for the ambient temperature. At any other temperature the test would miss a
    // wrongly cached value.
    CAmbientConditions::Instance()->setAmbient(298.0, 101325);
    for (double fixed : {0.0, -5.0}) {
        ComponentRows rows(10, L"X");
        rows.constant(71, fixed, L"J/kmole-K");
        const auto d = db.load(rows);
        // The value returned when there is neither a usable fixed value nor a correlation; a
        // cached 0 or -5 would show up here instead.
        EXPECT_EQ(d->getHeatCapacity(298.0), 75337.21) << fixed;
    }
}

TEST_F(Loading, ANullValueIsAMissingRow) {
    ComponentRows rows(10, L"NULLS");
    // Both 64 and 34 are null, so the Rackett factor has nothing to borrow and falls to its own
    // default. 120 is the second liquid density parameter, whose default is 0, and 38 is the first
    // atom number.
    rows.nullRow(1).nullRow(31).nullRow(35).nullRow(64).nullRow(34).nullRow(120).nullRow(38);
    const auto d = db.load(rows);
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
    EXPECT_EQ(d->getTCrit(), 647.1);
    EXPECT_EQ(d->getTBoil(), 373.15);
    EXPECT_EQ(d->getZCrit(), 0.229);
    EXPECT_EQ(d->getRKTZRA(), 0.2432);
    EXPECT_EQ(d->getLiqDensParam(1), 0);
    EXPECT_EQ(d->getAtomNo(0), kNotSetShort);
}

TEST_F(Loading, StoredCriticalCompressibilityStandsInForTheRackettFactor) {
    ComponentRows rows(10, L"X");
    rows.constant(34, 0.25);
    EXPECT_EQ(db.load(rows)->getRKTZRA(), 0.25);

    rows.constant(64, 0.27);
    EXPECT_EQ(db.load(rows)->getRKTZRA(), 0.27);
}

// Water is recognised by its critical temperature, critical pressure and Rackett factor, each
// within a relative 0.001. It shows in the Rackett liquid density, which for water is scaled
// to the molecular weight: twice water's molecular weight halves the density of water only.
TEST_F(Loading, WaterIsRecognisedByItsCriticalConstants) {
    struct Case {
        const char* what;
        double tCrit, pCrit, rackett;  // kNotSet: no row
        bool water;
    };
    // The relative differences lie on both sides of 0.001: 647.0 is off by 0.00015 and 648.0 by
    // 0.0014; 2.207e7 by 0.00045 and 2.2e7 by 0.0027; 0.2433 by 0.0004 and 0.2440 by 0.0033.
    // Constants marked kNotSet fall back to water's, so a single one out of tolerance is enough to
    // lose the recognition.
    const Case cases[] = {
        {"no rows: water's fallbacks", kNotSet, kNotSet, kNotSet, true},
        {"critical temperature within the tolerance", 647.0, kNotSet, kNotSet, true},
        {"critical temperature outside it", 648.0, kNotSet, kNotSet, false},
        {"critical pressure within", kNotSet, 2.207e7, kNotSet, true},
        {"critical pressure outside", kNotSet, 2.2e7, kNotSet, false},
        {"Rackett factor within", kNotSet, kNotSet, 0.2433, true},
        {"Rackett factor outside", kNotSet, kNotSet, 0.2440, false},
    };
    for (const Case& c : cases) {
        double density[2] = {};
        const double molecularWeights[2] = {18.02, 36.04};
        for (int i = 0; i < 2; ++i) {
            // Two materials, 10 and 11, differ only in their molecular weight, so any change in
            // density comes from the weight alone.
            ComponentRows rows(10 + i, L"X");
            rows.constant(1, molecularWeights[i]);
            if (c.tCrit != kNotSet) rows.constant(31, c.tCrit, L"K");
            if (c.pCrit != kNotSet) rows.constant(32, c.pCrit, L"Pa");
            if (c.rackett != kNotSet) rows.constant(64, c.rackett);
            density[i] = db.load(rows)->getDensity(300, LIQUID1, 101325);
        }
        // The ratio cancels the density itself, so the test needs no absolute Rackett value: 18.02
        // / 36.04 = 0.5 where water is recognised, and 1 where the weight plays no part.
        EXPECT_DOUBLE_EQ(density[1] / density[0], c.water ? 0.5 : 1.0) << c.what;
    }
}

TEST_F(Loading, AnUnknownUnitIsShownAndTheValueKeptAsStored) {
    ComponentRows rows(10, L"X");
    rows.constant(31, 500, L"furlongs").constant(1, 30, L"furlongs");
    // Written before the handler exists, so that the messages counted below come from the load
    // alone.
    db.write(rows);
    qxm::RecordingMessageHandler messages;
    const auto d = db.load(10);
    EXPECT_EQ(d->getTCrit(), 500);
    EXPECT_EQ(d->getMolecularWeight(), 30);  // never converted, so never reported
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              L"Could not convert user units to internal units.  Unit String = \"furlongs\"");
}

// Every row read would fail the same way: the engine's message is shown once per record
// set, not once per property.
TEST_F(Loading, AMissingDatabaseIsReportedOnceAndGivesTheDefaults) {
    // The file goes away after the fixture has set it up, so the load meets a database that cannot
    // be opened.
    std::filesystem::remove(db.schema().materialsFile());
    qxm::RecordingMessageHandler messages;
    const auto d = db.load(10);
    EXPECT_EQ(d->getCommonName(), L"WATER");
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
    EXPECT_EQ(d->getRKTZRA(), 0.2432);
    // Together with the check that something was shown, this allows one or two messages; a message
    // for each property would run far past that.
    EXPECT_LE(messages.texts().size(), 2u);
    EXPECT_FALSE(messages.empty());
}

TEST_F(Loading, RedirectionReadsPropertiesFromAnotherComponent) {
    ComponentRows target(77, L"TARGET");
    target.constant(1, 58.44).text(30, L"Solid").constant(31, 3400).constant(34, 0.26);
    db.write(target);
    ComponentRows redirected(5, L"BRINE", L"B");
    // The weight 99 and the compressibility 0.3 are decoys: once a redirection is stored, the
    // component's own property rows must not be read.
    redirected.redirectTo(77).constant(1, 99).constant(34, 0.3);
    const auto d = db.load(redirected);
    // The identifier becomes the target's, while the common name and the alias stay those of the
    // redirecting component.
    EXPECT_EQ(d->getComponentID(), 77);
    EXPECT_EQ(d->getCommonName(), L"BRINE");
    EXPECT_EQ(d->getAlias(), L"B");
    EXPECT_EQ(d->getMolecularWeight(), 58.44);
    EXPECT_EQ(d->getPHASE(), SOLID);
    EXPECT_EQ(d->getTCrit(), 3400);
    EXPECT_EQ(d->getZCrit(), 0.26);
    EXPECT_EQ(d->getRKTZRA(), 0.26);  // the Rackett fallback reads the target's row too
}

TEST_F(Loading, RedirectionToNothingGivesTheDefaults) {
    struct Case {
        const char* what;
        long target;
    };
    for (const Case& c :
         {Case{"a missing material", 999}, Case{"itself", 5}, Case{"every material", -1}}) {
        // A second material with weight 44 is present so that a target of -1, if it were taken to
        // match any material, would return 44 instead of the default.
        ComponentRows other(6, L"OTHER");
        other.constant(1, 44);
        db.write(other);
        ComponentRows rows(5, L"SELF");
        // Redirected to itself, the component reads its own weight of 30. For the other targets
        // its own row holds 99, which must not appear, as those loads end with the default 18.02.
        rows.redirectTo(c.target).constant(1, c.target == 5 ? 30 : 99);
        const auto d = db.load(rows);
        // The target's identifier is taken over even when nothing is stored under it.
        EXPECT_EQ(d->getComponentID(), c.target) << c.what;
        EXPECT_EQ(d->getCommonName(), L"SELF") << c.what;
        EXPECT_EQ(d->getMolecularWeight(), c.target == 5 ? 30 : 18.02) << c.what;
    }
}

TEST_F(Loading, MaterialIdentifierMinusOneIsNoMaterial) {
    // Gives the database a row that a load of -1 would find if it treated the identifier as a
    // wildcard.
    ComponentRows first(1, L"FIRST");
    first.constant(1, 44);
    db.write(first);
    const auto d = db.load(-1);
    EXPECT_EQ(d->getComponentID(), -1);
    EXPECT_EQ(d->getCommonName(), L"WATER");
    EXPECT_EQ(d->getMolecularWeight(), 18.02);
}

// The name and the properties are read independently: without a master row the name falls to the
// default, yet the stored weight is still used.
TEST_F(Loading, PropertyRowsWithoutAMasterRowStillLoad) {
    ComponentRows rows(8);
    rows.withoutMasterRow().constant(1, 28.01);
    const auto d = db.load(rows);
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
        // New data starts in LIQUID1, so for the last two texts this cannot tell a phase left
        // alone from one reset to LIQUID1; the next test does that by reloading.
        EXPECT_EQ(db.load(rows)->getPHASE(), c.expected)
            << "phase text \"" << qxm::toUtf8(c.text) << "\"";
    }
}

TEST_F(Loading, AnUnknownPhaseKeepsThePhaseOnReload) {
    for (const wchar_t* text : {L"CELL1", L"CELL2", L"Liquid 1"}) {
        ComponentRows rows(10, L"X");
        rows.text(30, text);
        const auto d = db.load(rows);
        // Moves the phase away from its starting value, so that a reload which reset it to LIQUID1
        // would be caught.
        d->setPHASE(VAPOR);
        d->updateFromDatabase();
        EXPECT_EQ(d->getPHASE(), VAPOR) << qxm::toUtf8(text);
        EXPECT_EQ(d->getPhase(), L"VAPOR");
    }
    Data d;
    // The cell phases have no name of their own here: getPhase answers SOLID for both.
    const std::pair<PHASE, const wchar_t*> names[] = {{LIQUID1, L"LIQUID1"}, {LIQUID2, L"LIQUID2"},
                                                      {VAPOR, L"VAPOR"},     {SOLID, L"SOLID"},
                                                      {CELL1, L"SOLID"},     {CELL2, L"SOLID"}};
    for (const auto& [phase, name] : names) {
        d.setPHASE(phase);
        EXPECT_EQ(d.getPhase(), name) << "phase " << phase;
    }
}

// Unlike the other texts, the phase is read from [TextValue] alone.
TEST_F(Loading, ThePhaseIgnoresTheUnitColumn) {
    ComponentRows rows(10, L"X");
    // Only the unit column holds the text. If the phase fell back to it as other texts do, the
    // result would be VAPOR.
    rows.unit(30, L"Vapor");
    EXPECT_EQ(db.load(rows)->getPHASE(), LIQUID1);
}

TEST_F(Loading, TextsPreferTheTextColumnThenTheUnitColumn) {
    ComponentRows rows(10, L"X");
    rows.unit(148, L"C")    // unit row: [ValueUOM] only
        .text(147, L"kPa")  // unit in [TextValue]
        .text(4, L"VOC")
        .text(6, L"HAP")
        .unit(7, L"unit text")  // a category from [ValueUOM]
        .nullRow(126);          // empty: the default unit
    const auto d = db.load(rows);
    EXPECT_EQ(d->getAntUOM(Data::UOM_TEMPERATURE), L"C");
    EXPECT_EQ(d->getAntUOM(Data::UOM_PROPERTY), L"kPa");
    EXPECT_EQ(d->getLiqDensUOM(Data::UOM_PROPERTY), L"kg/Cubic m");
    const Array<std::wstring> categories = d->getRegulatoryCategories();
    // Identifiers 4, 6 and 7 are stored and 5 is not: the list closes the gap and keeps the order
    // of the identifiers.
    ASSERT_EQ(categories.getSize(), 3);
    EXPECT_EQ(categories[0], L"VOC");
    EXPECT_EQ(categories[1], L"HAP");
    EXPECT_EQ(categories[2], L"unit text");
}

TEST_F(Loading, AtomNumbersAreSixteenBitIntegers) {
    ComponentRows rows(10, L"X");
    rows.integer(38, 6).integer(39, 70000).constant(40, 8).constant(48, 2).constant(49, 6);
    const auto d = db.load(rows);
    EXPECT_EQ(d->getAtomNo(0), 6);
    // The stored integer is cut to its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(d->getAtomNo(1), static_cast<short>(70000 - 65536));
    EXPECT_EQ(d->getAtomNo(2), kNotSetShort);  // a double is not an atom number
    EXPECT_EQ(d->getAtomNo(10), kNotSetShort);
    EXPECT_EQ(d->getNoAtom(0), 2);
    EXPECT_EQ(d->getNoAtom(1), 6);
    // An index below the set is refused just like one past its end.
    EXPECT_EQ(d->getNoAtom(-1), kNotSet);
}

TEST_F(Loading, RuntimeLookupNeedsExactlyTrue) {
    ComponentRows rows(10, L"X");
    EXPECT_FALSE(db.load(rows.runtimeParamLookup(L"true"))->getLookupParams());
    // The comparison is case-sensitive. The builder call replaces the flag written for the first
    // load.
    EXPECT_TRUE(db.load(rows.runtimeParamLookup(L"True"))->getLookupParams());
}

TEST_F(Loading, ParameterAccessorsKeepToTheirSets) {
    ComponentRows rows(10, L"X");
    // Parameters take consecutive identifiers from 81 and the units follow from 92, so the seventh
    // value, 200, lies under 87 and the eighth, 1500, under 88. The accessor swaps these two,
    // which is what the first checks below show.
    rows.parameterSet(81, {1, 2, 3, 4, 5, 6, 200, 1500, 300, 0, 1}, 92, {L"J/kmole-K", L"C"})
        .parameterSet(138, {10, 20, 30, 40, 50, 60, 70, 80, 90}, 147, {L"Pa", L"F"})
        .parameterSet(218, {100, 200, 1, 2, 3, 4, 5, 6, 7, 8}, 228,
                      {L"C", L"J/kmole", L"KJ/kmole-K", L"kcal/kmole-K"})
        .selector(503, 116)
        .selector(514, 16);
    const auto d = db.load(rows);
    EXPECT_EQ(d->getCPIGParam(6), 1500);  // stored under 88
    EXPECT_EQ(d->getCPIGParam(7), 200);   // stored under 87
    EXPECT_EQ(d->getCPIGParam(10), 1);
    EXPECT_EQ(d->getCPIGParam(11), kNotSet);
    EXPECT_EQ(d->getCPIGParam(-1), kNotSet);
    EXPECT_EQ(d->getCPIGUOM(Data::UOM_TEMPERATURE), L"C");
    EXPECT_EQ(d->getAntParam(8), 90);
    EXPECT_EQ(d->getAntParam(9), kNotSet);
    EXPECT_EQ(d->getAntUOM(static_cast<Data::PropVarType>(2)), L"");
    // The rows from 218 belong to the second of the three ideal-gas ranges, so range index 1 reads
    // them and index 3 is out of bounds.
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 0), 100);
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 9), 8);
    EXPECT_EQ(d->getIdealGasInorganicParam(1, 10), kNotSet);
    EXPECT_EQ(d->getIdealGasInorganicParam(3, 0), kNotSet);
    EXPECT_EQ(d->getIdealGasInorganicUOM(1, Data::INORGANIC_HEAT_CAPACITY), L"kcal/kmole-K");
    // The first range has no rows here and keeps its default unit, although the second one names
    // its own.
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
    // The answer is true only for an exact, upper-case C or F, with a B coefficient stored and no
    // fixed vapour pressure; each of the false cases breaks one of these conditions.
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
        const auto d = db.load(rows);
        EXPECT_EQ(d->checkForNonAbsoluteTemperatureUnits(), c.expected) << c.what;
        // Holds in each case, also without B: the first coefficient alone is enough for this
        // check, though not for the one above.
        EXPECT_TRUE(d->checkForVaporPressureEquationParameters()) << c.what;
    }
}

TEST_F(Loading, CellPhasesHaveNoNonAbsoluteVapourPressureUnits) {
    ComponentRows rows(10, L"X");
    rows.constant(138, 20).constant(139, -3000).unit(148, L"C");
    const auto d = db.load(rows);
    EXPECT_TRUE(d->checkForNonAbsoluteTemperatureUnits());
    // No reload follows: the check looks at the current phase each time it is called, so changing
    // the phase changes the answer.
    d->setPHASE(CELL1);
    EXPECT_FALSE(d->checkForNonAbsoluteTemperatureUnits());
}

TEST_F(Loading, UpdateFromDatabaseReadsTheRowsAgain) {
    ComponentRows rows(10, L"X");
    rows.constant(1, 30).text(4, L"VOC");
    const auto d = db.load(rows);
    // A change made only in memory, which the reload must overwrite with the stored name.
    d->setCommonName(L"RENAMED");
    rows.constant(1, 40).text(4, L"");
    db.write(rows);
    // The category list is rebuilt, not appended to, so the VOC of the first load must not
    // survive.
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
    // Materials 1 and 3 have different identifiers but the same name and compare equal; 1 and 2
    // differ only in letter case and do not.
    EXPECT_EQ(*db.load(1) == *db.load(3), 1);
    EXPECT_EQ(*db.load(1) == *db.load(2), 0);
}

}  // namespace
