#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ChemSepEquations.h"
#include "ComponentFixture.h"
#include "ImportedMaterials.h"
#include "qxmaterial/components/PropertySource.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

// An imported ChemSep file checked against the file itself: every correlation the library
// computes from it, through the component handle in the property's phase, gives what
// ChemSep's own equation gives from the file's coefficients, evaluated here on its own.
// A correlation the library evaluates as written agrees to the last bits; a refitted one
// within 0.1 %. The correlations the import leaves out are counted, not compared.
namespace {

using chemsep_test::materialsByCasCode;

using Coefficients = std::array<double, 5>;  // A to E; a missing one is 0

// ChemSep's temperature equations by their number in the file (T in K, Tc the compound's
// critical temperature). None for a number not known here, nor outside the form's domain.
std::optional<double> chemsepEquation(int number, const Coefficients& k, double T, double Tc) {
    const double value = chemsep_test::equation(number, {k[0], k[1], k[2], k[3], k[4]}, T, Tc);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool isChemSepEquation(int number) {
    return chemsepEquation(number, {1, 1, 1, 1, 1}, 0.5, 1).has_value();
}

const std::set<int> kPolynomials{1, 2, 3, 4, 5, 100};

std::set<int> polynomialsAnd(std::initializer_list<int> others) {
    std::set<int> forms = kPolynomials;
    forms.insert(others);
    return forms;
}

// A property the library computes: the file's correlations for it, in the order in which
// the library prefers them where the import keeps more than one, and which of ChemSep's
// equations the library evaluates for it as written.
struct Property {
    const char* name;
    PHASE phase;
    double (*value)(PureComponent&, double);
    qxm::PropertySource (*source)(PureComponent&, double);
    std::vector<std::string> elements;
    std::set<int> exactForms;
};

const Property kProperties[] = {
    {"liquid heat capacity",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
     [](PureComponent& c, double T) { return c.getHeatCapacitySource(T); },
     {"LiquidHeatCapacityCp"},
     kPolynomials},
    {"ideal-gas heat capacity",
     VAPOR,
     [](PureComponent& c, double T) { return c.getHeatCapacity(T); },
     [](PureComponent& c, double T) { return c.getHeatCapacitySource(T); },
     {"IdealGasHeatCapacityCp", "RPPHeatCapacityCp"},
     polynomialsAnd({107})},
    {"liquid density",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getDensity(T, LIQUID1, 101325); },
     [](PureComponent& c, double T) { return c.getDensitySource(T, LIQUID1, 101325); },
     {"LiquidDensity"},
     polynomialsAnd({105})},
    {"vapour pressure",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getVaporPressure(T); },
     [](PureComponent& c, double T) { return c.getVaporPressureSource(T); },
     {"VaporPressure", "AntoineVaporPressure"},
     {10, 101}},
    {"heat of vaporisation",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getHeatOfVaporization(T); },
     [](PureComponent& c, double T) { return c.getHeatOfVaporizationSource(T); },
     {"HeatOfVaporization"},
     polynomialsAnd({106})},
    // exp(A) and exp(A + B T) are DIPPR 101 with the other terms 0 (D T^E with E = 1).
    {"liquid viscosity",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getViscosity(T); },
     [](PureComponent& c, double T) { return c.getViscositySource(T); },
     {"LiquidViscosity", "LiquidViscosityRPS"},
     polynomialsAnd({101, 11, 12})},
    {"vapour viscosity",
     VAPOR,
     [](PureComponent& c, double T) { return c.getViscosity(T); },
     [](PureComponent& c, double T) { return c.getViscositySource(T); },
     {"VaporViscosity"},
     polynomialsAnd({102})},
    {"liquid thermal conductivity",
     LIQUID1,
     [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
     [](PureComponent& c, double T) { return c.getThermalConductivitySource(T); },
     {"LiquidThermalConductivity"},
     kPolynomials},
    {"vapour thermal conductivity",
     VAPOR,
     [](PureComponent& c, double T) { return c.getThermalConductivity(T); },
     [](PureComponent& c, double T) { return c.getThermalConductivitySource(T); },
     {"VaporThermalConductivity"},
     polynomialsAnd({102})},
};

constexpr double kExactTolerance = 1e-12;
constexpr double kRefitTolerance = 1e-3;
// Where in each correlation's range it is compared: five points, just inside the bounds.
constexpr double kFractions[] = {0.01, 0.25, 0.5, 0.75, 0.99};

double valueOf(const pugi::xml_node& node) {
    return node.attribute("value").as_double();
}

struct Correlation {
    std::string element;
    int equation = 0;
    Coefficients k{};
    double tMin = 0, tMax = 0;
};

Correlation readCorrelation(const pugi::xml_node& node) {
    Correlation c{node.name(), static_cast<int>(valueOf(node.child("eqno")))};
    for (int i = 0; i < 5; ++i) c.k[i] = valueOf(node.child(std::string(1, char('A' + i)).c_str()));
    c.tMin = valueOf(node.child("Tmin"));
    c.tMax = valueOf(node.child("Tmax"));
    return c;
}

// A compound of the file as the import reported on it.
struct Compound {
    pugi::xml_node node;
    bool imported = true;
    std::set<std::string> skipped;  // elements of the correlations left out
};

// Whether the import's reason for leaving out a correlation ("Element equation 16: ...",
// "Element: ...") is about the element.
bool isAbout(const std::wstring& reason, const std::string& element) {
    const std::wstring name = qxm::fromUtf8(element);
    return reason.rfind(name, 0) == 0 && reason.size() > name.size() &&
           (reason[name.size()] == L' ' || reason[name.size()] == L':');
}

// What the import does with the compound alone, in a dry run.
Compound reportOn(const pugi::xml_node& node, const char* library) {
    pugi::xml_document one;
    pugi::xml_node root = one.append_child("compounds");
    root.append_attribute("library") = library;
    root.append_copy(node);
    std::ostringstream text;
    one.save(text);
    qxm::ChemSepImportOptions dryRun;
    dryRun.dryRun = true;
    const qxm::ChemSepImportSummary summary =
        qxm::ChemSepImporter(dryRun).importText(text.str(), L"one compound");
    Compound compound{node, summary.imported() == 1, {}};
    for (const Property& property : kProperties)
        for (const std::string& element : property.elements)
            for (const auto& [reason, count] : summary.correlationsSkipped)
                if (isAbout(reason, element)) compound.skipped.insert(element);
    return compound;
}

// The largest deviation found for one kind of correlation, and where.
struct Worst {
    int compounds = 0;
    double deviation = 0;
    std::string where;
};

// What a validation run saw, by element and equation ("LiquidHeatCapacityCp 16").
struct Tally {
    int compared = 0;
    std::map<std::string, int> skipped;
    std::map<std::string, int> unknownEquation;
    std::map<std::string, Worst> failed;

    void print(const std::string& what) const {
        std::cout << what << ": " << compared << " correlations compared\n";
        const auto list = [](const char* title, const std::map<std::string, int>& counts) {
            int total = 0;
            for (const auto& entry : counts) total += entry.second;
            std::cout << "  " << total << " " << title << "\n";
            for (const auto& [kind, n] : counts) std::cout << "    " << n << "  " << kind << "\n";
        };
        list("left out by the import, not compared", skipped);
        list("of an equation this check does not evaluate", unknownEquation);
        for (const auto& [kind, worst] : failed)
            std::cout << "  different: " << kind << " in " << worst.compounds
                      << " compounds, worst " << worst.deviation * 100 << " % (" << worst.where
                      << ")\n";
    }
};

std::string kindOf(const Correlation& c) {
    return c.element + " " + std::to_string(c.equation);
}

double relativeDeviation(double library, double expected) {
    if (library == expected) return 0;
    return expected == 0 ? INFINITY : std::abs(library / expected - 1);
}

// Compares the component's property with the file's correlation at the five points.
void compare(PureComponent& component, const Property& property, const Correlation& c,
             const std::string& name, double Tc, Tally& tally) {
    const double tolerance =
        property.exactForms.contains(c.equation) ? kExactTolerance : kRefitTolerance;
    component.setPHASE(property.phase);
    double worst = 0;
    std::ostringstream where;
    where << std::setprecision(10);
    // A refit covers the part of the range the import kept it over (the liquid's correlations
    // that reach the critical temperature end below it): the fitted range the component tells.
    double tMin = c.tMin, tMax = c.tMax;
    if (tolerance == kRefitTolerance) {
        const qxm::PropertySource source = property.source(component, (c.tMin + c.tMax) / 2);
        if (source.hasRange() && source.highest < tMax) tMax = source.highest;
    }
    for (double fraction : kFractions) {
        const double T = tMin + fraction * (tMax - tMin);
        const std::optional<double> expected = chemsepEquation(c.equation, c.k, T, Tc);
        if (!expected) continue;  // outside the form's domain
        const double library = property.value(component, T);
        const double deviation = relativeDeviation(library, *expected);
        if (deviation > worst || std::isnan(deviation)) {
            worst = std::isnan(deviation) ? INFINITY : deviation;
            where.str("");
            where << name << ": " << property.name << " (" << c.element << " equation "
                  << c.equation << ") at " << T << " K: library " << library << ", ChemSep "
                  << *expected;
        }
    }
    ++tally.compared;
    if (worst <= tolerance) return;
    ADD_FAILURE() << where.str() << " (relative deviation " << worst << ", allowed " << tolerance
                  << ")";
    Worst& kind = tally.failed[kindOf(c)];
    ++kind.compounds;
    if (worst > kind.deviation) kind = {kind.compounds, worst, where.str()};
}

void checkCompound(const Compound& compound, long id, Tally& tally) {
    const std::string name = compound.node.child("CompoundID").attribute("value").as_string();
    const double Tc = valueOf(compound.node.child("CriticalTemperature"));
    PureComponent component(id);
    for (const Property& property : kProperties) {
        std::optional<Correlation> used;  // the first the import kept
        for (const std::string& element : property.elements) {
            const pugi::xml_node node = compound.node.child(element.c_str());
            if (!node) continue;
            const Correlation c = readCorrelation(node);
            if (compound.skipped.contains(element))
                ++tally.skipped[kindOf(c)];
            else if (!used)
                used = c;
        }
        if (!used) continue;
        if (!isChemSepEquation(used->equation))
            ++tally.unknownEquation[kindOf(*used)];
        else
            compare(component, property, *used, name, Tc, tally);
    }
}

class ChemSepValidation : public ::testing::Test {
protected:
    // Imports the files in order into the fresh database, as one user would one after the
    // other, and checks every compound that the import keeps from them.
    Tally importAndCheck(const std::vector<std::filesystem::path>& files) {
        std::map<std::wstring, Compound> byCasCode;  // of the last file holding the code
        std::vector<pugi::xml_document> documents(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(documents[i].load_file(files[i].c_str())) << files[i];
            const pugi::xml_node root = documents[i].child("compounds");
            std::set<std::wstring> seen;  // within a file the first compound of a code counts
            for (const pugi::xml_node& node : root.children("compound")) {
                const std::wstring cas =
                    qxm::fromUtf8(node.child("CAS").attribute("value").value());
                if (seen.insert(cas).second)
                    byCasCode.insert_or_assign(cas,
                                               reportOn(node, root.attribute("library").value()));
            }
        }
        for (const std::filesystem::path& file : files) qxm::ChemSepImporter().importFile(file);

        const std::map<std::wstring, long> ids = materialsByCasCode();
        Tally tally;
        for (const auto& [cas, compound] : byCasCode) {
            if (!compound.imported) continue;
            const auto id = ids.find(cas);
            if (id == ids.end())
                ADD_FAILURE() << "no material of CAS code " << qxm::toUtf8(cas);
            else
                checkCompound(compound, id->second, tally);
        }
        EXPECT_TRUE(messages_.empty()) << qxm::toUtf8(messages_.texts().front());
        return tally;
    }

    qxm::RecordingMessageHandler messages_;
    qxm::test::MaterialsDatabase db_;
};

TEST_F(ChemSepValidation, TheProjectsFixtureGivesWhatChemSepsEquationsGive) {
    const Tally tally =
        importAndCheck({std::filesystem::path(__FILE__).parent_path() / "data" / "compounds.xml"});
    tally.print("compounds.xml");
    EXPECT_GT(tally.compared, 0);
}

// The public ChemSep files, where QXM_CHEMSEP_DIR says or beside the checkout.
TEST_F(ChemSepValidation, ThePublicFilesGiveWhatChemSepsEquationsGive) {
    const char* dir = std::getenv("QXM_CHEMSEP_DIR");
    const std::filesystem::path chemsep =
        dir && *dir ? std::filesystem::path(dir)
                    : std::filesystem::path(QXM_SHARED_DATA_DIR) / "chemsep";
    const std::vector<std::filesystem::path> files{chemsep / "chemsep1.xml",
                                                   chemsep / "chemsep2.xml"};
    for (const std::filesystem::path& file : files)
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "the ChemSep files are not at " << chemsep;
    const Tally tally = importAndCheck(files);
    tally.print("chemsep1.xml and chemsep2.xml");
    EXPECT_GT(tally.compared, 0);
}

}  // namespace
