#include <gtest/gtest.h>

#include <string>

#include "DecimalCommaLocale.h"
#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

TEST(QxmatConvert, ConvertsThroughTheInternalUnit) {
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"convert 25 C F", "25 C = 77 F\n"},
        {"convert 100 kg lbmole --mw 18.02", "100 kg = 12.23430897 lbmole\n"},
        {"convert 0 psig Pa", "0 psig = 101325 Pa\n"},
        {"convert 1 LITER ml", "1 LITER = 1000 ml\n"},
        {"convert 1 'USD/lb' 'USD/kg'", "1 USD/lb = 2.2046226 USD/kg\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.output, c.expected) << c.arguments;
    }
}

TEST(QxmatConvert, NumbersReadAndPrintTheSameInADecimalCommaLocale) {
    qxm::test::DecimalCommaLocale german;
    if (!german.available()) GTEST_SKIP() << "no de_DE locale can be built here";
    const CommandRun run = runQxmat("convert 100 kg lbmole --mw 18.02", german.environment());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "100 kg = 12.23430897 lbmole\n");
    EXPECT_NE(runQxmat("convert 1,5 kg lb", german.environment()).status, 0);
}

TEST(QxmatConvert, RejectsWhatCannotBeConverted) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"convert 3 furlong C", "unknown unit \"furlong\""},
        {"convert 3 kg C", "measure different quantities"},
        {"convert 3 kg kmole", "needs --mw"},
        {"convert 3 liter kmole", "needs --density"},
        {"convert 3 '' C", "unknown unit \"\""},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
    }
    EXPECT_NE(runQxmat("convert abc C F").status, 0);
}

TEST(QxmatUnits, ListsTheTableByDimension) {
    const CommandRun all = runQxmat("units");
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.output.find("Temperature (internal K)\n  C "), std::string::npos);
    const CommandRun gauge = runQxmat("units psig");
    EXPECT_NE(gauge.output.find("psig"), std::string::npos);
    EXPECT_NE(gauge.output.find("atmospheric pressure"), std::string::npos);
    EXPECT_EQ(gauge.output.find("kPa"), std::string::npos);
    EXPECT_EQ(runQxmat("units zzzz").status, 1);
}

}  // namespace
