#include <string>

#include "ComponentFixture.h"
#include "ExternalSystemFixture.h"
#include "ReferenceComponents.h"

namespace qxm::test {
namespace {

using QxmatExternal = ExternalSystemTest;

TEST_F(QxmatExternal, FlashAndActivityPrintTheServersResults) {
    const auto flash = runQxmat(
        "flash --package WATERALC --component WATER:0.7 --component BUTANOL:0.3 --three-phase");
    EXPECT_EQ(flash.status, 0) << flash.output;
    EXPECT_NE(flash.output.find("Liquid2 fraction"), std::string::npos) << flash.output;
    EXPECT_NE(flash.output.find("BUTANOL"), std::string::npos) << flash.output;

    const auto activity =
        runQxmat("activity --package WATERALC --component ETHANOL:0 --component WATER:1");
    EXPECT_EQ(activity.status, 0) << activity.output;
    EXPECT_NE(activity.output.find("ETHANOL   4.557"), std::string::npos) << activity.output;
}

TEST_F(QxmatExternal, BadInputAndNoInstallationAreErrors) {
    EXPECT_EQ(runQxmat("activity --package WATERALC --component WATER").status, 2);
    EXPECT_EQ(runQxmat("activity --package WATERALC --component WATER:1.5").status, 2);
    install(QXM_QXTHERMO, "2.0");
    const auto run = runQxmat("flash --package WATERALC --component WATER:1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.output.find("not installed: the registry file " + dir_.file("registry.txt").string() +
                        " (registry.file) has no "
                        "orvtop under [SOFTWARE\\Tellmar\\OvexSystem\\1.0\\vexa]"),
        std::string::npos)
        << run.output;
    const auto unset = runQxmat("flash --package WATERALC --component WATER:1",
                                std::string(Configuration::kEnvironmentVariable) + "=");
    EXPECT_EQ(unset.status, 1);
    EXPECT_NE(unset.output.find("not installed: set registry.file in the configuration file"),
              std::string::npos)
        << unset.output;
}

TEST_F(QxmatExternal, ResultsThatAreNotFiniteExitOneAndPrintNoNumbers) {
    const struct {
        const char* command;
        const char* T;
    } cases[] = {
        {"flash", "1e6"},       {"flash --three-phase", "1e6"},
        {"flash", "1e-300"},    {"flash --three-phase", "1e-300"},
        {"activity", "1e-300"},
    };
    for (const auto& c : cases) {
        const auto run = runQxmat(std::string(c.command) +
                                  " --package WATERALC --component WATER:0.7 --component "
                                  "ETHANOL:0.3 --T " +
                                  c.T);
        EXPECT_EQ(run.status, 1) << c.command << " " << c.T << ": " << run.output;
        EXPECT_EQ(run.output, "qxmat: the external property system gave no result\n")
            << c.command << " " << c.T;
    }
}

// A materials database with water (1) and 1-butanol (2), whose name is too long for the
// system: the commands give it the system's name with --external-name.
class QxmatMaterial : public ExternalSystemTest {
protected:
    QxmatMaterial() {
        db_.write(water(1));
        ComponentRows butanol(2, L"1-Butanol");
        butanol.constant(property::kMolecularWeight, 74.1216);
        db_.write(butanol);
    }
    CommandRun onMaterial(const std::string& command, const std::string& options = "") {
        return runQxmat(
            command + " --package WATERALC --db " + db_.schema().materialsFile().string() +
            " --component 1:0.7:kmole:LIQUID1 --component 2:0.3:kmole:LIQUID1 " + options);
    }
    // The value after a component's name in the block under a heading.
    static double valueIn(const std::string& output, const std::string& heading,
                          const std::string& name) {
        const auto block = output.find(heading + "\n");
        const auto line = output.find("  " + name + " ", block);
        if (block == std::string::npos || line == std::string::npos) return -1;
        return std::stod(output.substr(line + name.size() + 2));
    }

    MaterialsDatabase db_;
};

TEST_F(QxmatMaterial, ActivityRebuildsTheLiquidAndFlashSplitsIt) {
    const auto activity = onMaterial("activity", "--external-name 2:BUTANOL --henry");
    ASSERT_EQ(activity.status, 0) << activity.output;
    const double xWater = valueIn(activity.output, "Liquid1 mole fractions", "Water");
    EXPECT_GT(xWater, 0.9) << activity.output;  // the aqueous liquid of the split
    const double gWater = binaryNrtl(xWater, 1406.3287 / 298.15, 286.9028 / 298.15, 0.47).first;
    EXPECT_NEAR(valueIn(activity.output, "Activity coefficients", "Water"), gWater, 1e-4);
    EXPECT_GT(valueIn(activity.output, "Henry's constants (Pa)", "1-Butanol"), 0);

    const auto unflashed = onMaterial("activity", "--external-name 2:BUTANOL --no-flash");
    EXPECT_EQ(valueIn(unflashed.output, "Liquid1 mole fractions", "Water"), 0.7);

    const auto flash = onMaterial("flash", "--external-name 2:BUTANOL --three-phase");
    ASSERT_EQ(flash.status, 0) << flash.output;
    EXPECT_NEAR(valueIn(flash.output, "Liquid1 mole fractions", "Water"), xWater, 1e-5);
    EXPECT_GT(valueIn(flash.output, "Liquid2 mole fractions", "1-Butanol"), 0.25);
}

TEST_F(QxmatMaterial, AProjectsMaterialByIdentifierOrName) {
    const std::string project = dir_.file("project").string();
    ASSERT_EQ(runQxmat("init " + project).status, 0);
    // Aqueous ethanol, 40 % ethanol by mass, at its own 25 °C: one liquid.
    const auto activity = runQxmat("activity 20 --package WATERALC --project " + project);
    ASSERT_EQ(activity.status, 0) << activity.output;
    const double xEthanol = valueIn(activity.output, "Liquid1 mole fractions", "Ethanol");
    EXPECT_NEAR(xEthanol, (40 / 46.06844) / (40 / 46.06844 + 60 / 18.01528), 1e-5);
    const auto [gEthanol, gWater] =
        binaryNrtl(xEthanol, -0.8009 + 246.18 / 298.15, 3.4578 - 586.0809 / 298.15, 0.3);
    EXPECT_NEAR(valueIn(activity.output, "Activity coefficients", "Ethanol"), gEthanol, 1e-4);
    EXPECT_NEAR(valueIn(activity.output, "Activity coefficients", "Water"), gWater, 1e-4);

    const auto flash =
        runQxmat("flash 'aqueous ethanol' --package WATERALC --T 360 --project " + project);
    ASSERT_EQ(flash.status, 0) << flash.output;
    EXPECT_GT(valueIn(flash.output, "Vapour mole fractions", "Ethanol"), xEthanol);
    EXPECT_EQ(runQxmat("flash 99 --package WATERALC --project " + project).status, 2);
    EXPECT_EQ(
        runQxmat("flash 20 --package WATERALC --component WATER:1 --project " + project).status, 2);
}

TEST_F(QxmatMaterial, NamesTheSystemRefusesAndMixedFormsFail) {
    // "1-Butanol" has more than 8 characters: the system's message, no result.
    const auto refused = onMaterial("activity");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("CalcEquilibrium_ failed"), std::string::npos) << refused.output;
    EXPECT_EQ(onMaterial("flash", "--component WATER:0.5").status, 2);
    EXPECT_EQ(onMaterial("flash", "--external-name BUTANOL").status, 2);
    EXPECT_EQ(
        runQxmat("activity --package WATERALC --component WATER:1 --external-name 1:W").status, 2);
    EXPECT_EQ(onMaterial("activity", "--component 9:1:kmole:LIQUID1").status, 2);
    EXPECT_EQ(runQxmat("activity --package WATERALC").status, 2);  // no material
}

}  // namespace
}  // namespace qxm::test
