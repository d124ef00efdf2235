// qxmat over a project folder: init makes the sample project, and the commands read it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

class QxmatProject : public ::testing::Test {
protected:
    void SetUp() override {
        const CommandRun init = runQxmat("init '" + folder.string() + "'");
        ASSERT_EQ(init.status, 0) << init.output;
    }
    CommandRun run(const std::string& command, const std::string& arguments = "") const {
        return runQxmat(command + " --project '" + folder.string() + "' " + arguments);
    }
    qxm::test::TempDir dir;
    const std::filesystem::path folder = dir.file("sample project");
};

TEST_F(QxmatProject, InitLaysOutTheDatabasesAsTheConnectionManagerFindsThem) {
    for (const char* file : {"project.db", "materials.db", "results.db", "steps/step1.db"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
}

TEST_F(QxmatProject, InitRefusesAFolderThatIsNotEmpty) {
    const auto before = std::filesystem::last_write_time(folder / "materials.db");
    const CommandRun again = runQxmat("init '" + folder.string() + "'");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("is not an empty folder"), std::string::npos) << again.output;
    EXPECT_EQ(std::filesystem::last_write_time(folder / "materials.db"), before);

    const auto file = dir.file("a file");
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(runQxmat("init '" + file.string() + "'").status, 1);
    const auto empty = dir.file("empty");
    std::filesystem::create_directory(empty);
    EXPECT_EQ(runQxmat("init '" + empty.string() + "'").status, 0) << "an empty folder is fine";
}

TEST_F(QxmatProject, MaterialsListsEveryMaterialWithItsKindAndComponents) {
    const CommandRun list = run("materials");
    ASSERT_EQ(list.status, 0) << list.output;
    for (const char* line :
         {"    1  Water                     PureComp         itself\n",
          "   19  Process water             PureComp         the data of Water (1)\n",
          "   20  Aqueous ethanol           Mixture          Water 60 kg Liquid, Ethanol 40 kg "
          "Liquid\n",
          "   25  Yeast cells               Cell             Water 0.7 kg Cell1, Dry cell mass "
          "0.3 kg Cell1\n"})
        EXPECT_NE(list.output.find(line), std::string::npos) << line << list.output;
}

TEST_F(QxmatProject, AFolderWithoutAProjectIsRefused) {
    const struct {
        std::string folder;
        const char* message;
    } cases[] = {{dir.file("missing").string(), "no project folder"},
                 {dir.path().string(), "holds no project: project.db is missing"}};
    for (const auto& c : cases) {
        const CommandRun list = runQxmat("materials --project '" + c.folder + "'");
        EXPECT_EQ(list.status, 1) << c.folder;
        EXPECT_NE(list.output.find(c.message), std::string::npos) << list.output;
    }
}

// The number of rows of a results table, all of them or those a filter keeps.
int rowsOf(const std::filesystem::path& results, const std::wstring& table,
           const std::wstring& filter = L"") {
    qxm::Database db;
    db.Open(qxm::ConnectString::make(results.wstring(), L""), true);
    qxm::Recordset rows(db);
    if (!filter.empty()) rows.SetFilter(filter);
    rows.Open(qxm::RecordsetType::Dynaset, table);
    int count = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) ++count;
    return count;
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(QxmatProject, PropsPrintsEveryPropertyOfAMaterialNamedByIdentifierOrName) {
    const CommandRun byName = run("props", "'aqueous ETHANOL' --T 25 --T-unit C");
    ASSERT_EQ(byName.status, 0) << byName.output;
    for (const char* expected : {"Material 20: Aqueous ethanol (Mixture)", "Properties at 298.15 K",
                                 "density", "heat capacity", "viscosity", "thermal conductivity",
                                 "liquid vapour pressure", "Transfer properties", "LIQUID1"})
        EXPECT_NE(byName.output.find(expected), std::string::npos) << expected << byName.output;
    EXPECT_EQ(run("props", "20 --T 25 --T-unit C").output, byName.output);

    for (const char* refused :
         {"1 --T 25 --T-unit bar", "1 --P-unit K", "\"Brine'; DROP\"", "'Wässrig'", "0"}) {
        const CommandRun wrong = run("props", refused);
        EXPECT_EQ(wrong.status, 2) << refused << "\n" << wrong.output;
    }

    const CommandRun cells = run("props", "'Yeast cells'");
    ASSERT_EQ(cells.status, 0) << cells.output;
    EXPECT_NE(cells.output.find("CELL1"), std::string::npos) << cells.output;
}

TEST_F(QxmatProject, TableGoesThroughTheRangeInTheUnitsAsked) {
    const CommandRun table =
        run("table", "Water density --from 15 --to 35 --step 10 --T-unit C --unit 'kg/Cubic m'");
    ASSERT_EQ(table.status, 0) << table.output;
    EXPECT_NE(table.output.find("Temperature [C]  Density [kg/Cubic m]\n"), std::string::npos)
        << table.output;
    const auto row = table.output.find("\n            25  ");
    ASSERT_NE(row, std::string::npos) << table.output;
    EXPECT_NEAR(std::stod(table.output.substr(row + 17)), 997.05, 15) << "water at 25 C";
    EXPECT_NE(table.output.find("\n            35  "), std::string::npos) << table.output;
}

// Text as PLplot's SVG device writes it: each character as a hexadecimal reference.
std::string svgText(const std::string& text) {
    std::string references;
    for (unsigned char c : text) {
        char reference[16];
        std::snprintf(reference, sizeof reference, "&#x%x;", c);
        references += reference;
    }
    return references;
}

TEST_F(QxmatProject, TablePlotsAnSvgWithLabelledAxes) {
    const auto plot = dir.file("viscosity.svg");
    const CommandRun table =
        run("table", "2 VISCOSITY --from 280 --to 340 --step 5 --plot '" + plot.string() + "'");
    ASSERT_EQ(table.status, 0) << table.output;
    const std::string svg = contentsOf(plot);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    for (const char* label : {"Temperature [K]", "Viscosity [cp]", "Ethanol"})
        EXPECT_NE(svg.find(svgText(label)), std::string::npos) << label;
}

TEST_F(QxmatProject, TableRefusesWhatMakesNoTable) {
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"Water enthalpy --from 300 --to 400 --step 10", 2, "no property \"enthalpy\""},
        {"Water density --from 300 --to 400 --step 10 --unit bar", 2, "is not a unit of Density"},
        {"Water density --from 400 --to 300 --step 10", 2, "--to must not be below --from"},
        {"Water density --from 300 --to 400 --step 0.001", 2,
         "would have 100001 rows, more than the limit of 10001 rows"},
        {"Water density --from 300 --to 400 --step 1e-300", 2, "more than the limit of 10001 rows"},
        {"Water density --from 300 --to 400 --step 10 --T-unit kg", 2,
         "--T-unit takes a unit of K, not \"kg\""},
        {"Water density --from -300 --to 400 --step 10", 2, "--from must be above 0 K"},
        {"Unobtainium density --from 300 --to 400 --step 10", 2, "no material \"Unobtainium\""},
        {"Water density --from 300 --to 400 --step 10 --plot '" +
             dir.file("no folder/plot.svg").string() + "'",
         1, "cannot write"},
    };
    for (const auto& c : cases) {
        const CommandRun table = run("table", c.arguments);
        EXPECT_EQ(table.status, c.status) << c.arguments << "\n" << table.output;
        EXPECT_NE(table.output.find(c.message), std::string::npos) << table.output;
    }
}

TEST_F(QxmatProject, ReportWritesTheCompositionWithCrLfLines) {
    const CommandRun report = run("report", "22");
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_EQ(report.output.find("        "), 0u) << report.output;
    for (const char* expected : {"Phase:", "Liquid1\r\n", "Solid\r\n", "Sodium chloride"})
        EXPECT_NE(report.output.find(expected), std::string::npos) << expected;

    const auto out = dir.file("brine.txt");
    ASSERT_EQ(run("report", "22 --out '" + out.string() + "'").status, 0);
    EXPECT_EQ(contentsOf(out), report.output);
    EXPECT_EQ(run("report", "22 --out '" + dir.file("no folder/r.txt").string() + "'").status, 1);
}

TEST_F(QxmatProject, ResultsWritesThePhasesComponentsAndSizesOfAMaterial) {
    const CommandRun results = run("results", "'Brine with salt crystals' --owner stream --id 7");
    ASSERT_EQ(results.status, 0) << results.output;
    EXPECT_NE(results.output.find("Liquid1, Solid"), std::string::npos) << results.output;
    const auto file = folder / "results.db";
    EXPECT_EQ(rowsOf(file, L"ThermodynamicPhase", L"[StreamID] = 7"), 2);
    EXPECT_EQ(rowsOf(file, L"PhaseComponents"), 2);
    EXPECT_EQ(rowsOf(file, L"SizeDistribution"), 4) << "the crystals' four intervals";

    EXPECT_EQ(run("results", "22 --owner Steam --id 7").status, 2) << "no such owner kind";
    EXPECT_EQ(run("results", "22 --owner Stream --id 7 --size-unit kg").status, 2);
    std::filesystem::remove(file);
    const CommandRun missing = run("results", "22 --owner Stream --id 8");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no results database"), std::string::npos) << missing.output;
}

}  // namespace
