#include "ExternalSystemFixture.h"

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
    EXPECT_NE(run.output.find("not installed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qxm::test
