#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChemSepEquations.h"
#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using chemsep_test::agrees;
using chemsep_test::equation;

const std::filesystem::path kFixture =
    std::filesystem::path(__FILE__).parent_path() / "data" / "compounds.xml";

std::string fixtureText() {
    std::ifstream in(kFixture);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file of one compound with the fields every compound needs, then body.
std::string oneCompound(const std::string& name, const std::string& cas, const std::string& body) {
    return "<compounds library=\"ChemSep v8.3\"><compound><CompoundID value=\"" + name +
           "\"/><CAS value=\"" + cas + "\"/>" + body + "</compound></compounds>";
}
const std::string kMolecularWeight = R"(<MolecularWeight units="kg/kmol" value="10"/>)";

struct MasterRow {
    long id;
    std::wstring name, alias, cas, dataSource;
    long type;
};

std::vector<MasterRow> masterRows() {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    std::vector<MasterRow> rows;
    if (!common->OpenSet(-1, L"", L"")) return rows;
    for (; !common->IsEOF(); common->MoveNext())
        rows.push_back({common->GetMaterialID(), common->GetMaterialName(), common->GetAlias(),
                        common->GetCASCode(), common->GetDataSource(),
                        common->GetMaterialTypeID()});
    common->CloseSet();
    return rows;
}

long idOf(const std::wstring& name) {
    for (const MasterRow& row : masterRows())
        if (row.name == name) return row.id;
    return -1;
}

// Every property row of the database, as text, for before-and-after comparisons.
std::string allRows(const std::wstring& path) {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    qxm::Database db;
    db.Open(qxm::ConnectString::make(path, L""));
    qxm::Recordset rows(db);
    rows.Open(qxm::RecordsetType::Dynaset, L"ActualMaterialProperty");
    std::vector<std::string> lines;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::string line;
        for (int f = 0; f < rows.GetFieldCount(); ++f)
            line += rows.IsFieldNull(f) ? std::string("null|")
                    : f == 2            ? std::to_string(rows.GetDouble(f)) + "|"
                    : f == 3 || f == 4  ? qxm::toUtf8(rows.GetText(f)) + "|"
                                        : std::to_string(rows.GetLong(f)) + "|";
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string text = std::to_string(masterRows().size()) + " materials\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string fmt(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

qxm::ChemSepImportSummary importWith(const std::string& xml, qxm::ChemSepImportOptions o = {}) {
    return qxm::ChemSepImporter(std::move(o)).importText(xml, L"test.xml");
}

class ChemSepImport : public ::testing::Test {
protected:
    qxm::test::MaterialsDatabase db_;
};

TEST_F(ChemSepImport, WritesMasterRowsAndPhasesFromTheBoilingAndMeltingPoints) {
    const qxm::ChemSepImportSummary summary = qxm::ChemSepImporter().importFile(kFixture);
    EXPECT_EQ(summary.added, 3);
    EXPECT_TRUE(summary.problems.empty());
    const std::vector<MasterRow> rows = masterRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, L"Alpha");
    EXPECT_EQ(rows[0].alias, L"CH3CH2OH");
    EXPECT_EQ(rows[0].cas, L"111-11-1");
    EXPECT_EQ(rows[0].dataSource, L"ChemSep 9.1");
    EXPECT_EQ(rows[0].type, 1);  // "PureComp"
    EXPECT_EQ(PureComponent(1).getPHASE(), LIQUID1);
    EXPECT_EQ(PureComponent(2).getPHASE(), VAPOR);
    EXPECT_EQ(PureComponent(3).getPHASE(), SOLID);
    EXPECT_EQ(summary.formulasNotRead, 1);  // Gamma's "Qq2"
}

TEST_F(ChemSepImport, ConstantsAndAtomsAreStoredInTheLibrarysUnits) {
    qxm::ChemSepImporter().importFile(kFixture);
    auto data = db_.load(1);
    EXPECT_EQ(data->getMolecularWeight(), 46);
    EXPECT_EQ(data->getCriticalTemperature(), 500);
    EXPECT_EQ(data->getCriticalPressure(), 5e6);
    EXPECT_EQ(data->getCriticalMolarVolume(), 0.2);
    EXPECT_EQ(data->getRackettCriticalCompressibility(), 0.25);  // from Zc, as loading does
    EXPECT_EQ(data->getBoilingPoint(), 350);
    EXPECT_EQ(data->getFreezingPoint(), 160);
    EXPECT_EQ(data->getAcentricFact(), 0.6);
    EXPECT_DOUBLE_EQ(data->getDipoleMoment(), 5.64e-30 / 3.33564e-30);  // debye
    EXPECT_EQ(data->getDHForm(), -2.3e8);
    const short atoms[] = {6, 1, 8};  // Hill order: C2 H6 O
    const double counts[] = {2, 6, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data->getAtomNo(i), atoms[i]) << i;
        EXPECT_EQ(data->getNoAtom(i), counts[i]) << i;
    }
    auto beta = db_.load(2);
    EXPECT_EQ(beta->getAtomNo(0), 18);  // Ar, N, O
    EXPECT_DOUBLE_EQ(beta->getNoAtom(1), 2 * 0.781);
}

// Each correlation through the component handle against the ChemSep equation.
TEST_F(ChemSepImport, TheLibraryComputesWhatEachEquationSays) {
    qxm::ChemSepImporter().importFile(kFixture);
    const struct {
        long id;
        PHASE phase;
        double (*property)(PureComponent&, double);
        int equation;
        chemsep_test::Coefficients k;
        double T;
    } cases[] = {
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getDensity(T, LIQUID1, 1e5); },
         105,
         {1.3, 0.25, 500, 0.22},
         300},
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getVaporPressure(T); },
         101,
         {74, -7000, -7.3, 4.2e-6, 2},
         320},
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getHeatOfVaporization(T); },
         106,
         {5.6e7, 0.3, 0.1, -0.2, 0.05},
         400},
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
         100,
         {100000, -100, 0.5},
         300},
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getViscosity(T); },
         101,
         {7.9, 1200, -2.5},
         300},
        {1,
         VAPOR,
         [](PureComponent& c, double T) { return c.getViscosity(T); },
         102,
         {1.06e-7, 0.8, 52.7},
         500},
        {1,
         LIQUID1,
         [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
         100,
         {0.25, -0.00028},
         300},
        {1,
         VAPOR,
         [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
         102,
         {-0.01, 0.65, -7300},
         500},
        {2,
         VAPOR,
         [](PureComponent& c, double T) { return c.getVaporPressure(T); },
         10,
         {20.7, 765, 4.7},
         100},
        {2,
         VAPOR,
         [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
         107,
         {29000, 8600, 1700, 100, 900},
         300},
    };
    for (const auto& c : cases) {
        PureComponent component(c.id);
        component.setPHASE(c.phase);
        const double expected = equation(c.equation, c.k, c.T, 500);
        EXPECT_PRED2(agrees, c.property(component, c.T), expected) << "equation " << c.equation;
    }
}

TEST_F(ChemSepImport, SummaryCountsCorrelationsByPropertyAndSkippedOnesByReason) {
    const qxm::ChemSepImportSummary s = qxm::ChemSepImporter().importFile(kFixture);
    EXPECT_EQ(s.correlationsImported.at(L"liquid density, equation 105"), 1);
    EXPECT_EQ(s.correlationsImported.at(L"vapour pressure, equation 101"), 1);
    EXPECT_EQ(s.correlationsImported.at(L"vapour pressure, equation 10"), 1);
    EXPECT_EQ(s.correlationsImported.at(L"ideal-gas heat capacity, equation 107"), 1);
    EXPECT_EQ(s.correlationsImported.at(L"ideal-gas heat capacity, equation 5 as DIPPR 100"), 1);
    // Alpha's equation 16 is refitted into the ideal-gas inorganic ranges, which the library
    // reaches only while the ideal-gas polynomial is empty: RPP's correlation stays out.
    EXPECT_EQ(s.correlationsSkipped.at(
                  L"RPPHeatCapacityCp equation 100: the ideal-gas heat-capacity polynomial holds "
                  L"the refit of IdealGasHeatCapacityCp equation 16"),
              1);
    EXPECT_EQ(s.correlationsImported.at(L"vapour viscosity, equation 2 as DIPPR 100"), 1);
    EXPECT_EQ(s.correlationsImported.at(L"surface tension, equation 106"), 1);
    EXPECT_EQ(
        s.correlationsSkipped.at(L"AntoineVaporPressure equation 10: the vapour pressure comes "
                                 L"from VaporPressure"),
        1);
    EXPECT_EQ(
        s.correlationsSkipped.at(L"SecondVirialCoefficient: not a property the library keeps"), 1);
    EXPECT_NE(s.text().find(L"3 compounds imported: 3 added, 0 updated; 0 skipped."),
              std::wstring::npos);
    // Stored, not computed: the surface tension keeps its form's number.
    auto alpha = db_.load(1);
    EXPECT_EQ(alpha->getSurfTensParam(0), 0.06);
    EXPECT_EQ(alpha->getSurfTensUOM(PureComponentData::UOM_PROPERTY), L"N/m");
}

// The value ChemSep's equation gives at T.
using ChemSepValue = double (*)(const double* k, double T);
double polynomial(const double* k, double T) {
    return k[0] + T * (k[1] + T * (k[2] + T * (k[3] + T * k[4])));
}

// Polynomials of every degree and the exponential forms with an exact equivalent are stored
// as the library's own form: coefficients as written, the value as ChemSep's equation.
TEST_F(ChemSepImport, ExactConversionsKeepTheFilesCoefficients) {
    const struct {
        const char* element;
        const char* unit;  // as the format writes it
        int equation;
        double k[5];
        PHASE phase;
        double (*property)(PureComponent&, double);
        double (*stored)(PureComponentData&, int);  // the set's parameter i
        ChemSepValue chemsep;
    } cases[] = {
        {"LiquidHeatCapacityCp",
         "J/kmol/K",
         3,
         {90000, -40, 0.2},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
         [](PureComponentData& d, int i) { return d.getCPLiqParam(i); },
         polynomial},
        {"IdealGasHeatCapacityCp",
         "J/kmol/K",
         1,
         {33000},
         VAPOR,
         [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
         [](PureComponentData& d, int i) { return d.getCPIdealGasParam(i); },
         polynomial},
        {"RPPHeatCapacityCp",
         "J/kmol/K",
         4,
         {30000, 12, 0.05, -2e-5},
         VAPOR,
         [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
         [](PureComponentData& d, int i) { return d.getCPIGParam(i); },
         polynomial},
        {"LiquidThermalConductivity",
         "W/m/K",
         2,
         {0.2, -0.0003},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
         [](PureComponentData& d, int i) { return d.getKLDIP(i); },
         polynomial},
        {"VaporThermalConductivity",
         "W/m/K",
         4,
         {0.001, 6e-5, 1e-8, -2e-12},
         VAPOR,
         [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
         [](PureComponentData& d, int i) { return d.getKVDIP(i); },
         polynomial},
        {"HeatOfVaporization",
         "J/kmol",
         100,
         {4e7, -2e4, 5, 0.01},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getHeatOfVaporization(T); },
         [](PureComponentData& d, int i) { return d.getDHVLParam(i); },
         polynomial},
        {"SolidDensity",
         "kmol/m3",
         2,
         {14, -0.01},
         SOLID,
         nullptr,
         [](PureComponentData& d, int i) { return d.getSolDensParam(i); },
         polynomial},
        {"SolidHeatCapacityCp",
         "J/kmol/K",
         5,
         {2e4, 300, -0.5, 1e-4, -1e-8},
         SOLID,
         nullptr,
         [](PureComponentData& d, int i) { return d.getCPSolParam(i); },
         polynomial},
        // exp(A + B T) as DIPPR 101 with D T^E = B T.
        {"LiquidViscosityRPS",
         "Pa.s",
         12,
         {-6, -0.01},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getViscosity(T); },
         nullptr,
         [](const double* k, double T) { return std::exp(k[0] + k[1] * T); }},
        // A + exp(B/T + C + D T + E T^2) without A as the extended vapour-pressure equation.
        {"VaporPressure",
         "Pa",
         16,
         {0, -4000, 22, -0.004, 2e-6},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getVaporPressure(T); },
         nullptr,
         [](const double* k, double T) {
             return k[0] + std::exp(k[1] / T + k[2] + k[3] * T + k[4] * T * T);
         }},
        // exp(A - B/(T + C)) without C as DIPPR 101.
        {"LiquidViscosity",
         "Pa.s",
         10,
         {-10, -900},
         LIQUID1,
         [](PureComponent& c, double T) { return c.getViscosity(T); },
         nullptr,
         [](const double* k, double T) { return std::exp(k[0] - k[1] / T); }},
    };
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (const auto& c : cases) {
        std::string body = kMolecularWeight + "<" + c.element + " units=\"" + c.unit +
                           "\"><eqno value=\"" + std::to_string(c.equation) + "\"/>";
        for (int i = 0; i < 5; ++i)
            if (c.k[i] != 0 || i == 0)
                body += "<" + std::string(names[i]) + " value=\"" + fmt(c.k[i]) + "\"/>";
        body += R"(<Tmin units="K" value="250"/><Tmax units="K" value="450"/></)" +
                std::string(c.element) + ">";
        const qxm::ChemSepImportSummary s = importWith(oneCompound(c.element, "1-1-1", body));
        ASSERT_EQ(s.imported(), 1) << c.element;
        EXPECT_TRUE(s.correlationsRefitted.empty()) << c.element;
        auto data = db_.load(idOf(qxm::fromUtf8(c.element)));
        for (int i = 0; c.stored && i < 5; ++i)
            EXPECT_EQ(c.stored(*data, i), c.k[i]) << c.element << " coefficient " << i;
        if (!c.property) continue;
        PureComponent component(idOf(qxm::fromUtf8(c.element)));
        component.setPHASE(c.phase);
        for (double T : {260.0, 333.3, 440.0})
            EXPECT_PRED2(agrees, c.property(component, T), c.chemsep(c.k, T))
                << c.element << " equation " << c.equation << " at " << T;
    }
}

// Equation 16 has no exact equivalent: refitted within 0.1 % over the correlation's range,
// the deviation recorded in the selector row of the set and counted in the summary.
TEST_F(ChemSepImport, ARefitIsStoredWithItsDeviation) {
    const qxm::ChemSepImportSummary s = qxm::ChemSepImporter().importFile(kFixture);
    const long beta = idOf(L"Beta");
    const auto refit = std::find_if(
        s.correlationsRefitted.begin(), s.correlationsRefitted.end(),
        [](const auto& r) { return r.first.starts_with(L"liquid heat capacity, equation 16 as"); });
    ASSERT_NE(refit, s.correlationsRefitted.end());
    EXPECT_EQ(refit->second.count, 1);
    EXPECT_LE(refit->second.largestDeviation, 1e-3);
    EXPECT_NE(s.text().find(L"Correlations refitted"), std::wstring::npos);

    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    ASSERT_TRUE(rows->OpenSet(beta, 507, L"", L""));  // the liquid heat-capacity selector
    const std::wstring note = rows->GetTextValue();
    rows->CloseSet();
    EXPECT_TRUE(
        note.starts_with(L"liquid heat capacity: ChemSep LiquidHeatCapacityCp equation 16 "
                         L"refitted as DIPPR"))
        << qxm::toUtf8(note);
    EXPECT_NE(note.find(L"largest deviation"), std::wstring::npos);

    PureComponent component(beta);
    component.setPHASE(LIQUID1);
    const double k[] = {52000, -35, 8.1, 0.021, -2.1e-5};
    auto data = db_.load(beta);
    const double tMin = data->getCPLiqParam(5), tMax = data->getCPLiqParam(6);
    for (double f : {0.0, 0.3, 0.7, 1.0}) {
        const double T = tMin + f * (tMax - tMin);
        const double chemsep = k[0] + std::exp(k[1] / T + k[2] + k[3] * T + k[4] * T * T);
        EXPECT_NEAR(component.getHeatCapacity(T) / chemsep, 1, 1e-3) << T;
    }
}

// A correlation no form fits within 0.1 % is left out with the best deviation as its reason,
// and the property that then takes the library's default is listed with it.
TEST_F(ChemSepImport, ABadRefitIsSkippedWithItsReason) {
    const std::string steep = kMolecularWeight + R"(
        <IdealGasHeatCapacityCp units="J/kmol/K"><eqno value="16"/><A value="40000"/>
        <B value="-700"/><C value="0"/><E value="2E-05"/>
        <Tmin units="K" value="100"/><Tmax units="K" value="1500"/></IdealGasHeatCapacityCp>)";
    const qxm::ChemSepImportSummary s = importWith(oneCompound("Steep", "1-1-1", steep));
    EXPECT_TRUE(s.correlationsRefitted.empty());
    EXPECT_EQ(
        s.correlationsSkipped.at(L"IdealGasHeatCapacityCp equation 16: no refit within 0.1 %"), 1);
    const auto cp = std::find_if(s.standIns.begin(), s.standIns.end(), [](const auto& u) {
        return u.property == L"ideal-gas heat capacity";
    });
    ASSERT_NE(cp, s.standIns.end());
    EXPECT_EQ(cp->compound, L"Steep");
    EXPECT_EQ(cp->standIn, L"the library's default, 75337.21 J/kmole-K");
    EXPECT_NE(cp->reason.find(L"over 100-1500 K, deviates by up to"), std::wstring::npos)
        << qxm::toUtf8(cp->reason);
    EXPECT_TRUE(qxm::isNotSet(db_.load(idOf(L"Steep"))->getCPIdealGasParam(0)));
}

// Per compound, each property the library computes without a correlation, and the
// estimate that stands in where the compound's constants allow one.
TEST_F(ChemSepImport, TheSummaryCountsWhatTakesAnEstimateOrTheDefault) {
    const qxm::ChemSepImportSummary s = qxm::ChemSepImporter().importFile(kFixture);
    std::set<std::wstring> lines;
    for (const auto& u : s.standIns)
        lines.insert(u.compound + L"|" + u.property + L"|" + u.standIn);
    const wchar_t* expected[] = {
        L"Beta|liquid density|the Rackett estimate from the critical constants",
        L"Beta|liquid viscosity|the library's default, 0.00092 N-s/sqm",
        L"Gamma|vapour thermal conductivity|the Eucken estimate from the vapour viscosity and "
        L"heat capacity",
        L"Gamma|liquid density|the library's default, the density of water",  // no Tc
        L"Gamma|vapour pressure|the library's default, 0 Pa",
    };
    for (const wchar_t* line : expected) EXPECT_TRUE(lines.contains(line)) << qxm::toUtf8(line);
    EXPECT_EQ(s.standInsByProperty.at(L"vapour pressure: the library's default, 0 Pa"), 1);

    const std::wstring report = s.standInReport();
    EXPECT_TRUE(report.starts_with(L"compound\tproperty\treason\n"));
    EXPECT_NE(report.find(L"Gamma\tvapour pressure\tthe library's default, 0 Pa: the file has no "
                          L"correlation for it\n"),
              std::wstring::npos)
        << qxm::toUtf8(report);
    EXPECT_EQ(std::count(report.begin(), report.end(), L'\n'),
              static_cast<long>(s.standIns.size()) + 1);
}

TEST_F(ChemSepImport, ReimportUpdatesInPlaceByCasCode) {
    qxm::ChemSepImporter().importFile(kFixture);
    const std::string once = allRows(db_.path());
    const qxm::ChemSepImportSummary again = qxm::ChemSepImporter().importFile(kFixture);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updated, 3);
    EXPECT_EQ(allRows(db_.path()), once);

    // A compound whose file lost a correlation and changed a constant keeps its identifier.
    std::string changed = fixtureText();
    changed.replace(changed.find("value=\"46\""), 10, "value=\"47\"");
    const auto start = changed.find("<LiquidDensity");
    changed.erase(start, changed.find("</LiquidDensity>") + 16 - start);
    importWith(changed);
    EXPECT_EQ(idOf(L"Alpha"), 1);
    auto alpha = db_.load(1);
    EXPECT_EQ(alpha->getMolecularWeight(), 47);
    EXPECT_EQ(alpha->getLiqDensParam(0), qxm::kNotSet);
}

TEST_F(ChemSepImport, NewIdentifiersFollowTheLargestOrTheFirstGivenPastUsedOnes) {
    db_.schema().addMaterial(40, L"Existing");
    importWith(oneCompound("One", "1-1-1", kMolecularWeight));
    EXPECT_EQ(idOf(L"One"), 41);

    db_.schema().addMaterial(101, L"Taken");
    qxm::ChemSepImportOptions o;
    o.firstID = 100;
    importWith(fixtureText(), o);
    EXPECT_EQ(idOf(L"Alpha"), 100);
    EXPECT_EQ(idOf(L"Beta"), 102);
    EXPECT_EQ(idOf(L"Gamma"), 103);
}

TEST_F(ChemSepImport, OnlyAndDryRun) {
    qxm::ChemSepImportOptions only;
    only.only = {L"beta", L"Delta"};
    const qxm::ChemSepImportSummary some = importWith(fixtureText(), only);
    EXPECT_EQ(some.added, 1);
    EXPECT_EQ(idOf(L"Beta"), 1);
    ASSERT_EQ(some.problems.size(), 1u);
    EXPECT_EQ(some.problems[0], L"No compound is named \"Delta\" in test.xml.");

    const std::string before = allRows(db_.path());
    qxm::ChemSepImportOptions dry;
    dry.dryRun = true;
    std::size_t progressed = 0;
    dry.progress = [&](std::size_t done, std::size_t total) {
        progressed = done;
        EXPECT_EQ(total, 3u);
    };
    const qxm::ChemSepImportSummary preview = importWith(fixtureText(), dry);
    EXPECT_EQ(preview.added, 2);
    EXPECT_EQ(preview.updated, 1);
    EXPECT_EQ(progressed, 3u);
    EXPECT_NE(preview.text().find(L"would be imported"), std::wstring::npos);
    EXPECT_EQ(allRows(db_.path()), before);
}

// A compound with bad data is skipped with a message naming it and the field.
TEST_F(ChemSepImport, BadCompoundsAreSkippedAndTheRestImported) {
    const struct {
        std::string xml;
        std::wstring message;
    } cases[] = {
        {"<compound><CAS value=\"9-9-1\"/>" + kMolecularWeight + "</compound>",
         // after the three compounds of the fixture
         L"Compound 4 of the file: it has no CompoundID; the compound is skipped."},
        {"<compound><CompoundID value=\"NoMass\"/><CAS value=\"9-9-2\"/></compound>",
         L"Compound \"NoMass\": it has no MolecularWeight; the compound is skipped."},
        {"<compound><CompoundID value=\"NoCas\"/>" + kMolecularWeight + "</compound>",
         L"Compound \"NoCas\": it has no CAS; the compound is skipped."},
        {"<compound><CompoundID value=\"Word\"/><CAS value=\"9-9-3\"/>" + kMolecularWeight +
             "<CriticalTemperature units=\"K\" value=\"hot\"/></compound>",
         L"Compound \"Word\": CriticalTemperature \"hot\" is not a number; the compound is "
         L"skipped."},
        {"<compound><CompoundID value=\"Celsius\"/><CAS value=\"9-9-4\"/>" + kMolecularWeight +
             "<CriticalTemperature units=\"C\" value=\"100\"/></compound>",
         L"Compound \"Celsius\": CriticalTemperature is in \"C\", not in \"K\" as the format "
         L"writes it; the compound is skipped."},
        {"<compound><CompoundID value=\"NoA\"/><CAS value=\"9-9-5\"/>" + kMolecularWeight +
             "<LiquidViscosity units=\"Pa.s\"><eqno value=\"101\"/><B value=\"1\"/>"
             "<Tmin units=\"K\" value=\"1\"/><Tmax units=\"K\" value=\"2\"/></LiquidViscosity>"
             "</compound>",
         L"Compound \"NoA\": LiquidViscosity A is missing; the compound is skipped."},
        {"<compound><CompoundID value=\"Bound\"/><CAS value=\"9-9-6\"/>" + kMolecularWeight +
             "<LiquidViscosity units=\"Pa.s\"><eqno value=\"101\"/><A value=\"1\"/>"
             "<Tmin units=\"C\" value=\"1\"/><Tmax units=\"K\" value=\"2\"/></LiquidViscosity>"
             "</compound>",
         L"Compound \"Bound\": LiquidViscosity Tmin is in \"C\", not in \"K\" as the format "
         L"writes it; the compound is skipped."},
        {"<compound><CompoundID value=\"Twice\"/><CAS value=\"111-11-1\"/>" + kMolecularWeight +
             "</compound>",
         L"Compound \"Twice\": CAS code 111-11-1 is that of \"Alpha\" before it; the compound "
         L"is skipped."},
    };
    std::string xml = fixtureText();
    for (const auto& c : cases) xml.insert(xml.rfind("</compounds>"), c.xml);
    const qxm::ChemSepImportSummary summary = importWith(xml);
    EXPECT_EQ(summary.added, 3);
    EXPECT_EQ(summary.skipped, static_cast<int>(std::size(cases)));
    for (const auto& c : cases)
        EXPECT_NE(std::find(summary.problems.begin(), summary.problems.end(), c.message),
                  summary.problems.end())
            << qxm::toUtf8(c.message);
    EXPECT_EQ(masterRows().size(), 3u);
}

TEST_F(ChemSepImport, FilesThatCannotBeImportedChangeNothing) {
    importWith(oneCompound("Kept", "1-1-1", kMolecularWeight));
    const std::string before = allRows(db_.path());
    const std::pair<std::string, std::wstring> cases[] = {
        {"<compounds><compound>", L"test.xml is not well-formed XML"},
        {"<materials/>",
         L"test.xml is not a ChemSep pure-component file: its root element is "
         L"<materials>, not <compounds>."},
        {"", L"test.xml is not well-formed XML"},
    };
    for (const auto& [xml, message] : cases) {
        try {
            importWith(xml);
            ADD_FAILURE() << xml;
        } catch (const qxm::ChemSepImportError& error) {
            EXPECT_EQ(error.text().rfind(message, 0), 0u) << qxm::toUtf8(error.text());
        }
    }
    EXPECT_THROW(qxm::ChemSepImporter().importFile(db_.schema().dir() / "missing.xml"),
                 qxm::ChemSepImportError);
    EXPECT_EQ(allRows(db_.path()), before);
}

TEST_F(ChemSepImport, AReadOnlyDatabaseChangesNothingAndSaysSo) {
    importWith(oneCompound("Kept", "1-1-1", kMolecularWeight));
    const std::string before = allRows(db_.path());
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    std::filesystem::permissions(db_.schema().materialsFile(), std::filesystem::perms::owner_read);
    try {
        qxm::ChemSepImporter().importFile(kFixture);
        ADD_FAILURE() << "imported into a read-only database";
    } catch (const qxm::ChemSepImportError& error) {
        EXPECT_NE(error.text().find(L"Nothing was changed."), std::wstring::npos);
        EXPECT_NE(error.text().find(L"readonly"), std::wstring::npos) << error.what();
    }
    std::filesystem::permissions(db_.schema().materialsFile(), std::filesystem::perms::owner_all);
    EXPECT_EQ(allRows(db_.path()), before);
}

}  // namespace

namespace {

// A liquid heat capacity that rises too steeply at low temperatures for the polynomial or
// DIPPR 114 within 0.1 % goes into the liquid's inorganic temperature range, which then gives
// the library ChemSep's value across the correlation's range, its ends included.
TEST_F(ChemSepImport, ASteepLiquidHeatCapacityGoesIntoTheInorganicRange) {
    const std::string steep = kMolecularWeight + R"(
        <LiquidHeatCapacityCp units="J/kmol/K"><eqno value="16"/><A value="70000"/>
        <B value="900"/><C value="-0.1"/><D value="0.03"/><E value="-2.5E-05"/>
        <Tmin units="K" value="160"/><Tmax units="K" value="400"/></LiquidHeatCapacityCp>)";
    const qxm::ChemSepImportSummary s = importWith(oneCompound("Steep", "1-1-1", steep));
    const auto refit = std::find_if(
        s.correlationsRefitted.begin(), s.correlationsRefitted.end(), [](const auto& r) {
            return r.first.find(L"inorganic temperature range") != std::wstring::npos;
        });
    ASSERT_NE(refit, s.correlationsRefitted.end()) << qxm::toUtf8(s.text());
    EXPECT_LE(refit->second.largestDeviation, 1e-3);

    PureComponent component(idOf(L"Steep"));
    component.setPHASE(LIQUID1);
    for (double T : {160.0, 230.0, 310.0, 400.0}) {
        const double chemsep = 70000 + std::exp(900 / T - 0.1 + 0.03 * T - 2.5e-5 * T * T);
        EXPECT_NEAR(component.getHeatCapacity(T) / chemsep, 1, 1e-3) << T;
    }
}

// An ideal-gas heat capacity that neither DIPPR 107 nor the polynomial follows within 0.1 %
// goes into the ideal-gas polynomial, in two pieces, in place of the file's RPP polynomial;
// the ideal-gas heat capacity then takes no stand-in, and a re-import that needs one piece
// leaves no low-temperature form behind.
TEST_F(ChemSepImport, AnIdealGasHeatCapacityGoesIntoThePolynomialInTwoPieces) {
    const auto compound = [](int tMin) {
        return kMolecularWeight + R"(
        <IdealGasHeatCapacityCp units="J/kmol/K"><eqno value="16"/><A value="30000"/>
        <B value="-1200"/><C value="10"/><D value="-0.0004"/><E value="-1.2E-08"/>
        <Tmin units="K" value=")" +
               std::to_string(tMin) + R"("/><Tmax units="K" value="1500"/>
        </IdealGasHeatCapacityCp>
        <RPPHeatCapacityCp units="J/kmol/K"><eqno value="4"/><A value="30000"/><B value="10"/>
        <C value="0.05"/><D value="-2E-05"/>
        <Tmin units="K" value="200"/><Tmax units="K" value="1000"/></RPPHeatCapacityCp>)";
    };
    const qxm::ChemSepImportSummary s = importWith(oneCompound("Split", "1-1-1", compound(50)));
    const auto refit = std::find_if(
        s.correlationsRefitted.begin(), s.correlationsRefitted.end(), [](const auto& r) {
            return r.first.starts_with(
                L"ideal-gas heat capacity, equation 16 as the ideal-gas "
                L"polynomial in two pieces, split at ");
        });
    ASSERT_NE(refit, s.correlationsRefitted.end()) << qxm::toUtf8(s.text());
    EXPECT_LE(refit->second.largestDeviation, 1e-3);
    EXPECT_EQ(s.correlationsSkipped.at(L"RPPHeatCapacityCp equation 4: the ideal-gas "
                                       L"heat-capacity polynomial holds the refit of "
                                       L"IdealGasHeatCapacityCp equation 16"),
              1);
    EXPECT_TRUE(std::none_of(s.standIns.begin(), s.standIns.end(), [](const auto& u) {
        return u.property == L"ideal-gas heat capacity";
    }));

    const long id = idOf(L"Split");
    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    ASSERT_TRUE(rows->OpenSet(id, 81, L"", L""));  // the polynomial's first coefficient
    const std::wstring note = rows->GetTextValue();
    rows->CloseSet();
    EXPECT_TRUE(
        note.starts_with(L"ideal-gas heat capacity: ChemSep IdealGasHeatCapacityCp "
                         L"equation 16 refitted as the ideal-gas polynomial in two "
                         L"pieces, split at "))
        << qxm::toUtf8(note);

    PureComponent component(id);
    component.setPHASE(VAPOR);
    for (double T : {50.0, 120.0, 299.0, 300.0, 301.0, 700.0, 1500.0}) {
        const double chemsep = 30000 + std::exp(-1200 / T + 10 - 4e-4 * T - 1.2e-8 * T * T);
        EXPECT_NEAR(component.getHeatCapacity(T) / chemsep, 1, 1e-3) << T;
    }

    EXPECT_FALSE(qxm::isNotSet(db_.load(id)->getCPIGParam(10)));  // the exponent
    importWith(oneCompound("Split", "1-1-1", compound(400)));
    const auto data = db_.load(id);
    for (int i : {8, 9, 10}) EXPECT_TRUE(qxm::isNotSet(data->getCPIGParam(i))) << i;
}

}  // namespace

namespace {

// A liquid density whose range runs past the critical temperature, where its equation 106
// falls to 0, is refitted over the largest part below Tc that a form follows, and says so.
TEST_F(ChemSepImport, ALiquidCorrelationReachingTheCriticalPointIsRefittedBelowIt) {
    const std::string density = kMolecularWeight + R"(
        <CriticalTemperature units="K" value="650"/>
        <LiquidDensity units="kmol/m3"><eqno value="106"/><A value="30"/><B value="-3"/>
        <C value="8"/><D value="-7.3"/><E value="2.7"/>
        <Tmin units="K" value="260"/><Tmax units="K" value="650.2"/></LiquidDensity>)";
    const qxm::ChemSepImportSummary s = importWith(oneCompound("Dense", "1-1-1", density));
    const auto refit = std::find_if(
        s.correlationsRefitted.begin(), s.correlationsRefitted.end(),
        [](const auto& r) { return r.first.starts_with(L"liquid density, equation 106 as"); });
    ASSERT_NE(refit, s.correlationsRefitted.end()) << qxm::toUtf8(s.text());

    const long id = idOf(L"Dense");
    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    ASSERT_TRUE(rows->OpenSet(id, qxm::property::kLiquidDensitySelector, L"", L""));
    const std::wstring note = rows->GetTextValue();
    rows->CloseSet();
    EXPECT_NE(note.find(L"of the file's 260-650.2 K, which reaches the critical temperature"),
              std::wstring::npos)
        << qxm::toUtf8(note);

    PureComponent component(id);
    const auto data = db_.load(id);
    const double tMax = data->getLiqDensParam(6);
    EXPECT_LT(tMax, 650 * 0.999);
    EXPECT_GE(tMax, 650 * 0.9);
    for (double T : {260.0, 400.0, tMax}) {
        const double r = T / 650;
        const double chemsep = 30 * std::pow(1 - r, -3 + 8 * r - 7.3 * r * r + 2.7 * r * r * r);
        EXPECT_NEAR(component.getDensity(T, LIQUID1, 101325) / chemsep, 1, 1e-3) << T;
    }
}

}  // namespace
