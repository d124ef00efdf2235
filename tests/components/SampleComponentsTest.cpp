// The sample materials database: its components load with the numbers of their source, and
// `qxmat component` shows them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "ComponentFixture.h"
#include "TestSupport.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

using Data = PureComponentData;

// The sample materials loaded into a fresh materials database.
class SampleComponents : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with an empty
    // database. The single transaction makes the whole sample visible at once.
    void SetUp() override {
        const std::string_view sample = qxm::DatabaseSchema::sample(qxm::DatabaseKind::Materials);
        ASSERT_FALSE(sample.empty()) << "the library was built without data/sample/materials.sql";
        db.schema().execute(L"BEGIN;\n" + qxm::fromUtf8(sample) + L"\nCOMMIT;");
    }
    qxm::test::MaterialsDatabase db;
};

// One compound of the ChemSep database: its scalar values and the coefficients of its
// correlations, by tag.
class ChemSepCompound {
public:
    // Searches the file as plain text, so the two spaces before value must match it exactly. The
    // closing quote after the name stops a longer name with the same beginning from matching. A
    // missing file and an unknown name both give nullopt. The text kept runs from the compound's
    // name to its closing tag, so later lookups can't stray into the next compound.
    static std::optional<ChemSepCompound> find(const std::string& name) {
        const std::filesystem::path file =
            std::filesystem::path(QXM_SHARED_DATA_DIR) / "chemsep" / "chemsep1.xml";
        std::ifstream in(file);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const std::size_t at = all.find("<CompoundID name=\"Name\"  value=\"" + name + "\"");
        if (at == std::string::npos) return std::nullopt;
        return ChemSepCompound(all.substr(at, all.find("</compound>", at) - at));
    }

    // The space after the tag ends its name: a search for "<A " can't stop at "<AcentricityFactor
    // ".
    double value(const std::string& tag) const { return valueIn(text_, "<" + tag + " "); }
    // A coefficient ("A" ... "E", "Tmin", "Tmax", "eqno") of a correlation.
    double coefficient(const std::string& tag, const std::string& name) const {
        // Cutting the text at the closing tag matters because the correlations reuse the names A
        // to E. The correlation must be present, since substr throws std::out_of_range when begin
        // is npos.
        const std::size_t begin = text_.find("<" + tag + " ");
        const std::size_t end = text_.find("</" + tag + ">", begin);
        return valueIn(text_.substr(begin, end - begin), "<" + name + " ");
    }

private:
    explicit ChemSepCompound(std::string text) : text_(std::move(text)) {}
    // An absent tag gives kNotSet, so a coefficient missing from the source is expected to be
    // unset in the loaded data as well. The 7 is the length of value=" and moves to the first
    // character of the number, which ends at the next quote.
    static double valueIn(const std::string& text, const std::string& opening) {
        const std::size_t tag = text.find(opening);
        if (tag == std::string::npos) return qxm::kNotSet;
        const std::size_t value = text.find("value=\"", tag) + 7;
        return std::stod(text.substr(value, text.find('"', value) - value));
    }
    std::string text_;
};

TEST_F(SampleComponents, CarryTheNumbersOfChemSep) {
    const struct {
        long id;
        const char* name;
        PHASE phase;
    } components[] = {{1, "Water", LIQUID1}, {2, "Ethanol", LIQUID1}, {3, "Nitrogen", VAPOR}};
    for (const auto& c : components) {
        const std::optional<ChemSepCompound> source = ChemSepCompound::find(c.name);
        // Skipping leaves the whole test, not just this compound, and happens for a missing file
        // as well as a missing name.
        if (!source) GTEST_SKIP() << "the ChemSep data are not at " << QXM_SHARED_DATA_DIR;
        SCOPED_TRACE(c.name);
        const auto d = std::make_unique<Data>(c.id);
        EXPECT_EQ(d->getCommonName(), qxm::fromUtf8(c.name));
        EXPECT_EQ(d->getPHASE(), c.phase);
        // Exact equality holds only if the sample stores the source's numbers without converting
        // units or rounding.
        EXPECT_EQ(d->getMolecularWeight(), source->value("MolecularWeight"));
        EXPECT_EQ(d->getTCrit(), source->value("CriticalTemperature"));
        EXPECT_EQ(d->getPCrit(), source->value("CriticalPressure"));
        EXPECT_EQ(d->getVCrit(), source->value("CriticalVolume"));
        EXPECT_EQ(d->getZCrit(), source->value("CriticalCompressibility"));
        EXPECT_EQ(d->getTBoil(), source->value("NormalBoilingPointTemperature"));
        EXPECT_EQ(d->getTFreeze(), source->value("NormalMeltingPointTemperature"));
        EXPECT_EQ(d->getAcentricFact(), source->value("AcentricityFactor"));

        // DIPPR 101 as the extended Antoine equation: A, B, 0, 0, C, D, E, Tmin, Tmax.
        const int antoineIndex[] = {0, 1, 4, 5, 6, 7, 8};
        const char* dippr[] = {"A", "B", "C", "D", "E", "Tmin", "Tmax"};
        // Only the Antoine parameters need the index table. For i = 2, coefficient C is compared
        // with getAntParam(4) but with getDHVLParam(2), since the other three correlations keep
        // the source's order.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(d->getAntParam(antoineIndex[i]),
                      source->coefficient("VaporPressure", dippr[i]))
                << dippr[i];
            EXPECT_EQ(d->getDHVLParam(i), source->coefficient("HeatOfVaporization", dippr[i]))
                << dippr[i];
            EXPECT_EQ(d->getCPIdealGasParam(i), source->coefficient("RPPHeatCapacityCp", dippr[i]))
                << dippr[i];
            EXPECT_EQ(d->getMuLDIP(i), source->coefficient("LiquidViscosity", dippr[i]))
                << dippr[i];
        }
        // These are the two terms DIPPR 101 lacks. They must be 0 rather than kNotSet, so that the
        // extended form reduces to ln P = A + B/T + C ln T + D T^E.
        EXPECT_EQ(d->getAntParam(2), 0);
        EXPECT_EQ(d->getAntParam(3), 0);
        EXPECT_EQ(d->getAntUOM(Data::UOM_PROPERTY), L"Pa");
        EXPECT_EQ(d->getMuVDIP(1), source->coefficient("VaporViscosity", "B"));
        EXPECT_EQ(d->getKVDIP(3), source->coefficient("VaporThermalConductivity", "D"));
    }
}

// The NIST-JANAF heat capacity of solid sodium chloride, Cp = A + B t + C t^2 + D t^3 + E / t^2
// in J/mol-K with t = T / 1000 K, in J/kmol-K.
double shomateSaltHeatCapacity(double T) {
    // The fit takes T in thousands of kelvin, and the outer 1000 turns mol into kmol. At 400 K, t
    // is 0.4, the bracket is about 52.386 and the result about 52386. T must not be 0 because of
    // the last term.
    const double t = T / 1000;
    return 1000 *
           (50.72389 + 6.672267 * t - 2.517167 * t * t + 10.15934 * t * t * t - 0.200675 / (t * t));
}

TEST_F(SampleComponents, SodiumChlorideIsASolidWithFixedDensityAndInorganicRanges) {
    Data salt(4);
    EXPECT_EQ(salt.getCommonName(), L"Sodium chloride");
    EXPECT_EQ(salt.getPHASE(), SOLID);
    EXPECT_EQ(salt.getMolecularWeight(), 58.443);
    // Density is per kmol: the mass density over the molecular weight gives about 37.04.
    EXPECT_DOUBLE_EQ(salt.getDensity(298.15, 101325), 2165 / 58.443);
    // The handbook value is rounded, hence the tolerance of 5; the formula above gives about 50501
    // at this temperature. The loop below compares with the formula itself and allows only 0.06.
    EXPECT_NEAR(salt.getHeatCapacity(298.15), 50500, 5) << "the handbook value";
    for (double T : {400.0, 800.0, 1050.0})
        EXPECT_NEAR(salt.getHeatCapacity(T), shomateSaltHeatCapacity(T), 1e-6 * 60000) << T;
    // The atoms are identified by atomic number, sodium first and then chlorine.
    EXPECT_EQ(salt.getAtomNo(0), 11);
    EXPECT_EQ(salt.getAtomNo(1), 17);
}

TEST_F(SampleComponents, QxmatShowsAComponentInInternalAndUserUnits) {
    // The command opens the database by its path, so it sees the sample that SetUp has already
    // committed.
    const std::string file = db.schema().materialsFile().string();
    const CommandRun run = runQxmat("component 2 --T 25 --T-unit C --db '" + file + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // The texts fix the conversion both ways: 25 C goes in and is shown as 298.15 K, while 513.92
    // K comes out as 513.92 - 273.15 = 240.77 C. The column spacing is part of the match.
    for (const char* expected :
         {"Component 2: Ethanol (alias EtOH), phase LIQUID1",
          "critical temperature              513.92 K                    240.77 C",
          "Properties at 298.15 K", "density ", "kg/Cubic m"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST_F(SampleComponents, QxmatRejectsBadArguments) {
    const std::string file = db.schema().materialsFile().string();
    // Status 2 marks an argument that can't be used, here a pressure unit given for a temperature.
    // Status 1 marks well-formed arguments whose database or material isn't found.
    const struct {
        std::string arguments;
        const char* message;
        int status;
    } cases[] = {
        {"component 2 --T 25 --T-unit bar --db '" + file + "'", "is not a unit of temperature", 2},
        {"component 2 --db '" + file + ".missing'", "no materials database at", 1},
        {"component 99 --db '" + file + "'", "material 99 is not in", 1},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
}

}  // namespace
