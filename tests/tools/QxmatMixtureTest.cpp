#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SchemaDatabase.h"
#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

class QxmatMixture : public ::testing::Test {
protected:
    QxmatMixture() {
        EXPECT_EQ(runQxmat("db create materials " + db_.string() + " --sample").status, 0);
    }
    CommandRun mixture(const std::string& arguments) const {
        return runQxmat("mixture --db " + db_.string() + " " + arguments);
    }
    // The line of a property in the output of a command, from its name on.
    static std::string line(const std::string& output, const std::string& name) {
        const auto start = output.find("  " + name + " ");
        if (start == std::string::npos) return {};
        return output.substr(start, output.find('\n', start) - start);
    }

    qxm::test::TempDir dir_;
    std::filesystem::path db_ = dir_.file("materials.db");
};

TEST_F(QxmatMixture, PrintsPhasesMoleFractionsAndProperties) {
    const CommandRun run = mixture(
        "--component 1:0.7:kmole:LIQUID1 --component 2:0.3:kmole:liquid1 "
        "--component 3:28.0134:kg:GAS --T 25 --T-unit C --P 1 --P-unit atm");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("LIQUID1   0.5\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("VAPOR     0.5\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Water               0.35"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LIQUID1 0.7"), std::string::npos) << run.output;
    for (const char* property : {"density", "heat capacity", "viscosity", "thermal conductivity",
                                 "heat of vaporisation", "liquid vapour pressure"})
        EXPECT_FALSE(line(run.output, property).empty()) << property;
}

// A material of one liquid component has that component's liquid density.
TEST_F(QxmatMixture, OneComponentHasTheComponentsDensity) {
    const CommandRun material = mixture("--component 2:1:kmole:LIQUID1 --T 25 --T-unit C");
    const CommandRun component = runQxmat("component 2 --T 25 --T-unit C --db " + db_.string());
    ASSERT_EQ(material.status, 0) << material.output;
    ASSERT_FALSE(line(component.output, "density").empty()) << component.output;
    EXPECT_EQ(line(material.output, "density"), line(component.output, "density"));
}

// The first number of a property line: the value in the internal unit.
double valueOf(const std::string& line) {
    const auto digits = line.find_first_of("0123456789", line.find_first_not_of(' ') + 20);
    return std::stod(line.substr(digits));
}

// The ideal liquid-mixture density is the mole-fraction-weighted molar volume inverted.
TEST_F(QxmatMixture, TheIdealModelAddsTheComponentsMolarVolumes) {
    const CommandRun mixed =
        mixture("--component 1:1:kmole:LIQUID1 --component 2:3:kmole:LIQUID1 --T 25 --T-unit C");
    ASSERT_EQ(mixed.status, 0) << mixed.output;
    double densities[2] = {};
    for (int id : {1, 2}) {
        const CommandRun one =
            runQxmat("component " + std::to_string(id) + " --T 25 --T-unit C --db " + db_.string());
        densities[id - 1] = valueOf(line(one.output, "density"));
    }
    const double ideal = 1 / (0.25 / densities[0] + 0.75 / densities[1]);
    EXPECT_NEAR(valueOf(line(mixed.output, "density")), ideal, ideal * 1e-7);
    const CommandRun rackett = mixture(
        "--component 1:1:kmole:LIQUID1 --component 2:3:kmole:LIQUID1 --T 25 --T-unit C "
        "--model Rackett");
    ASSERT_EQ(rackett.status, 0) << rackett.output;
    EXPECT_NE(line(rackett.output, "density"), line(mixed.output, "density"));
    EXPECT_EQ(mixture("--component 1:1:kmole:LIQUID1 --model ideal").status, 2);
}

TEST_F(QxmatMixture, RefusesWhatItCannotBuild) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--component 99:1:kmole:LIQUID1", "no such material"},
        {"--component 1:1:zz:LIQUID1", "no unit of amount or mass"},
        {"--component 1:1:liter:LIQUID1", "no unit of amount or mass"},
        {"--component 1:1:kmole:PLASMA", "no phase"},
        {"--component 1:-1:kmole:LIQUID1", "no amount"},
        {"--component 1:1,5:kmole:LIQUID1", "no amount"},
        {"--component 1:1:kmole", "four fields"},
        {"--component x:1:kmole:LIQUID1", "no identifier"},
        {"--component 1:1:kmole:LIQUID1 --T-unit Pa", "not a unit of temperature"},
        {"--component 1:1:kmole:LIQUID1 --T -300 --T-unit C", "at or below 0 K"},
        {"--component 1:1:kmole:LIQUID1 --P 0", "above 0 Pa"},
    };
    for (const auto& c : cases) {
        const CommandRun run = mixture(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
    EXPECT_EQ(
        runQxmat("mixture --db " + dir_.file("none.db").string() + " --component 1:1:kmole:LIQUID1")
            .status,
        1);
}

}  // namespace
