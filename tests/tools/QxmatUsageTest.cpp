#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

bool has(const CommandRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// Every usage error exits 2 with the parser's (or the option's) message and a pointer to
// the command's --help; nothing of the command's work is printed.
TEST(QxmatUsage, UsageErrorsExitTwoWithTheMessageAndAPointerToHelp) {
    const struct {
        const char* arguments;
        const char* message;
        const char* help;
    } cases[] = {
        {"frobnicate", "qxmat: unknown command \"frobnicate\"", "Run qxmat --help"},
        {"db frobnicate", "qxmat db: unknown command \"frobnicate\"", "Run qxmat db --help"},
        {"", "A subcommand is required", "Run qxmat --help"},
        {"convert 5 C", "TO_UNIT is required", "Run qxmat convert --help"},
        {"convert 5 C F extra", "not expected: extra", "Run qxmat convert --help"},
        {"convert --kelvin 5 C F", "--kelvin", "Run qxmat convert --help"},
        {"convert 5 C F --mw 1 --mw 2", "--mw", "Run qxmat convert --help"},
        {"units a b", "not expected: b", "Run qxmat units --help"},
        {"db create materials", "FILE is required", "Run qxmat db create --help"},
        {"component", "ID is required", "Run qxmat component --help"},
        {"set 10", "FIELD is required", "Run qxmat set --help"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, c.message)) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, c.help)) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(runQxmat("convert --help").status, 0);
}

// A value its option refuses is a usage error that names the option: empty, not a number
// (in any locale's spelling but the C one), not finite, the not-set mark 1e35, or out of
// the option's range.
TEST(QxmatUsage, RefusesValuesNamingTheOption) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"convert '' C K", "VALUE: a number is needed"},
        {"convert abc C F", "VALUE: \"abc\" is not a number"},
        {"convert 1,5 kg lb", "VALUE: \"1,5\" is not a number"},
        {"convert +5 C F", "VALUE: \"+5\" is not a number"},
        {"convert 1e400 C F", "VALUE: \"1e400\" is not a number"},
        {"convert nan C F", "VALUE: \"nan\" is not a finite number"},
        {"convert inf C K", "VALUE: \"inf\" is not a finite number"},
        {"convert -- -inf C K", "VALUE: \"-inf\" is not a finite number"},
        {"convert 1e35 C K", "VALUE: \"1e35\" is the library's mark for \"not set\""},
        {"convert 1.0e+35 C K", "VALUE: \"1.0e+35\" is the library's mark"},
        {"convert 100 kg lbmole --mw 0", "--mw: 0 is not greater than 0"},
        {"convert 100 kg lbmole --mw=-5", "--mw: -5 is not greater than 0"},
        {"convert 100 kg lbmole --mw nan", "--mw: \"nan\" is not a finite number"},
        {"convert 100 kg lbmole --mw ''", "--mw: a number is needed"},
        {"convert 1 liter kmole --density 0", "--density: 0 is not greater than 0"},
        {"convert 1 liter kmole --density 1e35", "--density: \"1e35\" is the library's mark"},
        {"component 2147483648", "ID: \"2147483648\" is not a whole number"},
        {"component 9223372036854775808", "ID: \"9223372036854775808\" is not a whole number"},
        {"component -2147483649", "ID: \"-2147483649\" is not a whole number"},
        {"component 1.5", "ID: \"1.5\" is not a whole number"},
        {"component ''", "ID: \"\" is not a whole number"},
        {"component -999999999", "ID: -999999999 is the library's mark for \"not set\""},
        {"component 2 --T nan", "--T: \"nan\" is not a finite number"},
        {"component 2 --T ''", "--T: a number is needed"},
        {"get 4294967296", "MATERIAL: \"4294967296\" is not a whole number"},
        {"set x TCrit 1", "MATERIAL: \"x\" is not a whole number"},
        {"import chemsep f.xml --db m.db --first-id 0", "--first-id: \"0\" is not a whole number"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, c.message)) << c.arguments << "\n" << run.output;
    }
}

// The parser takes "-inf" or "-.5" for an option; the message says so and how to give it,
// and a value after -- reads as a value.
TEST(QxmatUsage, ANegativeNumberTheParserTakesForAnOptionIsExplained) {
    for (const char* arguments : {"convert -inf C K", "convert -.5 C F", "convert -nan C F"}) {
        const CommandRun run = runQxmat(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(has(run, "reads as an option; write -- before the values")) << run.output;
    }
    EXPECT_EQ(runQxmat("convert -- -.5 C F").output, "-0.5 C = 31.1 F\n");
    EXPECT_EQ(runQxmat("convert -40 C F").output, "-40 C = -40 F\n");
    EXPECT_EQ(runQxmat("convert --mw 18.02 -- -.5 kg kmole").status, 0);
}

// A result with no faithful number is a failure of the work (exit 1), never "inf" or the
// not-set mark read back as a value.
TEST(QxmatUsage, AResultBeyondTheNumbersIsAFailure) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"convert 1e308 C F", "1e+308 C in F is beyond the range of numbers"},
        {"convert 1e308 kg g", "is beyond the range of numbers"},
        {"convert 1e29 kg mg", "comes to 1e+35, the library's mark for \"not set\""},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, c.message)) << c.arguments << "\n" << run.output;
        EXPECT_FALSE(has(run, "inf") || has(run, " = ")) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(runQxmat("convert 1e300 C K").status, 0);
}

}  // namespace
