// qxmat table over the sample project: every property, several materials and components,
// and plots in the format their file's extension names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

// The first bytes of a file: what tells its format.
std::string startOf(const std::filesystem::path& file, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string start(size, '\0');
    in.read(start.data(), static_cast<std::streamsize>(size));
    return start.substr(0, static_cast<std::size_t>(in.gcount()));
}

class QxmatTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(runQxmat("init '" + folder.string() + "'").status, 0); }
    CommandRun table(const std::string& arguments) const {
        return runQxmat("table --project '" + folder.string() + "' " + arguments);
    }
    static bool has(const CommandRun& run, const std::string& text) {
        return run.output.find(text) != std::string::npos;
    }
    qxm::test::TempDir dir;
    const std::filesystem::path folder = dir.file("project");
};

TEST_F(QxmatTable, TabulatesEveryPropertyOfAMaterialAndAComponent) {
    for (const char* property :
         {"density", "heat-capacity", "thermal-conductivity", "viscosity", "vapour-pressure",
          "vapor_pressure", "heat-of-vaporisation", "Heat of vaporization"}) {
        const CommandRun run =
            table(std::string("Water '") + property + "' --from 300 --to 310 --step 10");
        EXPECT_EQ(run.status, 0) << property << "\n" << run.output;
        const CommandRun component = table(std::string("'") + property +
                                           "' --component 64-17-5 --from 300 --to 310 --step 10");
        EXPECT_EQ(component.status, 0) << property << "\n" << component.output;
    }
}

TEST_F(QxmatTable, GivesAColumnPerMaterialAndProperty) {
    const CommandRun run = table(
        "Water density,vapour-pressure --material 2 --component Nitrogen --from 370 --to 375 "
        "--step 5 --format csv");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "T (K),Water density (kg/Cubic m),Water vapour pressure (kPa),"
              "Ethanol density (kg/Cubic m),Ethanol vapour pressure (kPa),"
              "Nitrogen density (kg/Cubic m),Nitrogen vapour pressure (kPa)");
    const CommandRun text = table(
        "Water vapour-pressure --material Ethanol --from 373.15 --to "
        "373.15 --step 1 --unit atm");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_TRUE(has(text, "Water: Vapour pressure [atm]  Ethanol: Vapour pressure [atm]"))
        << text.output;
    EXPECT_NEAR(std::stod(text.output.substr(text.output.find("\n") + 17)), 1.0, 0.02)
        << "water boils at 373.15 K";
}

TEST_F(QxmatTable, PlotsOneCurvePerMaterialInTheFormatOfTheExtension) {
    const struct {
        const char* file;
        std::string start;
    } formats[] = {{"vp.svg", "<?xml"}, {"vp.PNG", "\x89PNG"}, {"vp.pdf", "%PDF"}};
    for (const auto& f : formats) {
        const auto plot = dir.file(f.file);
        const CommandRun run = table(
            "vapour-pressure --material Water --material Ethanol --from "
            "280 --to 350 --step 10 --plot '" +
            plot.string() + "'");
        ASSERT_EQ(run.status, 0) << f.file << "\n" << run.output;
        EXPECT_EQ(startOf(plot, f.start.size()), f.start) << f.file;
    }
}

TEST_F(QxmatTable, RefusesWhatItCannotTabulateOrPlot) {
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"Water density --from 300 --to 310 --step 10 --plot '" + dir.file("p.gif").string() + "'",
         2, "a plot file ends in .svg, .png or .pdf"},
        {"Water density,viscosity --from 300 --to 310 --step 10 --plot '" +
             dir.file("p.svg").string() + "'",
         2, "--plot draws one property"},
        {"density --from 300 --to 310 --step 10", 2, "name a material"},
        {"Water density,enthalpy --from 300 --to 310 --step 10", 2, "no property \"enthalpy\""},
        {"density --component 'Aqueous ethanol' --from 300 --to 310 --step 10", 2,
         "not a pure component"},
        {"Water density --from 300 --to 310 --step 10 --unit kg/m3", 2, "did you mean kg/Cubic m?"},
    };
    for (const auto& c : cases) {
        const CommandRun run = table(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, c.message)) << c.arguments << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.gif")));
}

}  // namespace
