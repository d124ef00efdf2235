#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "ChemSepEquations.h"
#include "ComponentFixture.h"
#include "ImportedMaterials.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/WideString.h"

// Both public ChemSep files imported into one new materials database: every compound's
// correlations, computed through the component handle, equal the ChemSep equations
// evaluated here from the file's coefficients.
namespace {

using chemsep_test::materialsByCasCode;

const std::filesystem::path kChemSep = std::filesystem::path(QXM_SHARED_DATA_DIR) / "chemsep";
const char* const kFiles[] = {"chemsep1.xml", "chemsep2.xml"};

using Property = double (*)(PureComponent&, double);

// A correlation of the file that the library computes: the property it gives and the
// phase the component is asked in. In order of preference where two give one property.
struct Checked {
    const char* element;
    int equation;
    PHASE phase;
    Property property;
    const char* group;  // correlations that fill the same property
};

double density(PureComponent& c, double T) {
    return c.getDensity(T, LIQUID1, 101325);
}
double vaporPressure(PureComponent& c, double T) {
    return c.getVaporPressure(T);
}
double heatOfVaporization(PureComponent& c, double T) {
    return c.getHeatOfVaporization(T);
}
double heatCapacity(PureComponent& c, double T) {
    return c.getHeatCapacity(T);
}
double viscosity(PureComponent& c, double T) {
    return c.getViscosity(T);
}
double conductivity(PureComponent& c, double T) {
    return c.getThermalConductivity(T);
}

const Checked kChecked[] = {
    {"LiquidDensity", 105, LIQUID1, density, "density"},
    {"VaporPressure", 101, LIQUID1, vaporPressure, "pressure"},
    {"VaporPressure", 10, LIQUID1, vaporPressure, "pressure"},
    {"AntoineVaporPressure", 10, LIQUID1, vaporPressure, "pressure"},
    {"HeatOfVaporization", 106, LIQUID1, heatOfVaporization, "vaporisation"},
    {"HeatOfVaporization", 100, LIQUID1, heatOfVaporization, "vaporisation"},
    {"LiquidHeatCapacityCp", 100, LIQUID1, heatCapacity, "liquid cp"},
    {"IdealGasHeatCapacityCp", 100, VAPOR, heatCapacity, "gas cp"},
    {"IdealGasHeatCapacityCp", 107, VAPOR, heatCapacity, "gas cp"},
    {"RPPHeatCapacityCp", 100, VAPOR, heatCapacity, "gas cp"},
    {"LiquidViscosity", 101, LIQUID1, viscosity, "liquid mu"},
    {"VaporViscosity", 102, VAPOR, viscosity, "gas mu"},
    {"VaporViscosity", 100, VAPOR, viscosity, "gas mu"},
    {"LiquidThermalConductivity", 100, LIQUID1, conductivity, "liquid k"},
    {"VaporThermalConductivity", 102, VAPOR, conductivity, "gas k"},
    {"VaporThermalConductivity", 100, VAPOR, conductivity, "gas k"},
};

bool checksElement(const char* element, double equation) {
    for (const Checked& c : kChecked)
        if (std::strcmp(c.element, element) == 0 && c.equation == equation) return true;
    return false;
}

double valueOf(const pugi::xml_node& node) {
    return node.attribute("value").as_double();
}

class ChemSepFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kFiles)
            if (!std::filesystem::exists(kChemSep / name))
                GTEST_SKIP() << "the ChemSep files are not at " << kChemSep;
    }

    // Checks each correlation the library computes at temperatures inside its range;
    // returns how many values were compared.
    int checkCompound(const pugi::xml_node& compound, long id) {
        const std::string name = compound.child("CompoundID").attribute("value").as_string();
        const double Tc = valueOf(compound.child("CriticalTemperature"));
        PureComponent component(id);
        EXPECT_EQ(component.getMolecularWeight(), valueOf(compound.child("MolecularWeight")))
            << name;
        EXPECT_EQ(component.getCriticalTemperature(), Tc) << name;
        std::map<std::string, bool> filled;
        int compared = 0;
        for (const Checked& c : kChecked) {
            const pugi::xml_node node = compound.child(c.element);
            if (!node) continue;
            // RPP's polynomial has a set of its own, used where the ideal-gas one is empty.
            const bool polynomial = std::strcmp(c.element, "RPPHeatCapacityCp") == 0;
            if (polynomial ? !polynomialStandsIn_.contains(name) : filled[c.group]) continue;
            if (valueOf(node.child("eqno")) != c.equation) {
                // Another equation of the element, stored exactly or refitted, or left out:
                // the group is not checked here from a later element.
                if (!checksElement(c.element, valueOf(node.child("eqno")))) filled[c.group] = true;
                continue;
            }
            if (c.equation == 106 && !(Tc > 5 && Tc < 2000)) continue;
            filled[c.group] = true;
            const chemsep_test::Coefficients k{valueOf(node.child("A")), valueOf(node.child("B")),
                                               valueOf(node.child("C")), valueOf(node.child("D")),
                                               valueOf(node.child("E"))};
            const double Tmin = valueOf(node.child("Tmin")), Tmax = valueOf(node.child("Tmax"));
            component.setPHASE(c.phase);
            for (double f : {0.05, 0.35, 0.65, 0.95}) {
                const double T = Tmin + f * (Tmax - Tmin);
                const double expected = chemsep_test::equation(c.equation, k, T, Tc);
                if (!std::isfinite(expected)) continue;  // outside the equation's domain
                EXPECT_PRED2(chemsep_test::agrees, c.property(component, T), expected)
                    << name << " " << c.element << " " << c.equation << " at " << T << " K";
                ++compared;
            }
        }
        return compared;
    }

    // The compounds for which the ideal-gas polynomial stands in.
    std::set<std::string> polynomialStandsIn_;
    qxm::test::MaterialsDatabase db_;
};

TEST_F(ChemSepFiles, EveryImportedCorrelationComputesWhatTheFileSays) {
    std::map<std::wstring, pugi::xml_node> byCasCode;  // the last file's compound wins
    pugi::xml_document documents[std::size(kFiles)];
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        const qxm::ChemSepImportSummary summary =
            qxm::ChemSepImporter().importFile(kChemSep / kFiles[i]);
        EXPECT_EQ(summary.skipped, 0) << kFiles[i];
        for (const auto& [kind, refits] : summary.correlationsRefitted)
            EXPECT_LE(refits.largestDeviation, 1e-3) << qxm::toUtf8(kind);
        for (const qxm::ChemSepStandIn& s : summary.standIns)
            if (s.property == L"ideal-gas heat capacity" &&
                s.standIn.find(L"polynomial") != std::wstring::npos)
                polynomialStandsIn_.insert(qxm::toUtf8(s.compound));
        ASSERT_TRUE(documents[i].load_file((kChemSep / kFiles[i]).c_str()));
        for (const pugi::xml_node& c : documents[i].child("compounds").children("compound"))
            byCasCode[qxm::fromUtf8(c.child("CAS").attribute("value").as_string())] = c;
    }
    const std::map<std::wstring, long> ids = materialsByCasCode();
    ASSERT_EQ(ids.size(), byCasCode.size());
    int compared = 0;
    for (const auto& [cas, compound] : byCasCode) compared += checkCompound(compound, ids.at(cas));
    EXPECT_GT(compared, 0);
}

}  // namespace
