#include <gtest/gtest.h>

#include <filesystem>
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
        {"frobnicate --help", "qxmat: unknown command \"frobnicate\"", "Run qxmat --help"},
        {"db frobnicate --help", "qxmat db: unknown command \"frobnicate\"", "Run qxmat db --help"},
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

// An option given twice is refused, whichever it is (a flag, a text, a number, an
// identifier) and whichever command takes it, before anything of the command is done. List
// options (--component, --only) gather their values instead.
TEST(QxmatUsage, AnOptionGivenTwiceIsAUsageError) {
    const qxm::test::TempDir dir;
    const std::string created = dir.file("made.db").string();
    const struct {
        std::string arguments;
        const char* option;
    } cases[] = {
        {"convert 1 kg kmole --mw 18 --mw 18", "--mw"},
        {"db create materials " + created + " --sample --sample", "--sample"},
        {"db create materials " + created + " --force --force", "--force"},
        {"db copy a.db " + created + " --force --force", "--force"},
        {"component 1 --db a.db --db b.db", "--db"},
        {"component 1 --T 300 --T 310", "--T"},
        {"get 1 --db a.db --db a.db", "--db"},
        {"set 1 TCrit --null --null", "--null"},
        {"import chemsep f.xml --db " + created + " --dry-run --dry-run", "--dry-run"},
        {"import chemsep f.xml --db " + created + " --first-id 5 --first-id 6", "--first-id"},
        {"mixture --component 1:1:kmol:LIQUID1 --model Ideal --model Rackett", "--model"},
        {"materials --project a --project b", "--project"},
        {"props 1 --T-unit K --T-unit C", "--T-unit"},
        {"table 1 density --from 300 --to 310 --step 1 --unit cp --unit cp", "--unit"},
        {"report 1 --out a.txt --out b.txt", "--out"},
        {"results 1 --owner Stream --id 1 --id 2", "--id"},
        {"flash --package WATERALC --package WATERALC --component WATER:1", "--package"},
        {"flash --component WATER:1 --three-phase --three-phase", "--three-phase"},
        {"activity 1 --henry --henry", "--henry"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runQxmat(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, std::string(c.option) + " is given 2 times")) << c.arguments << "\n"
                                                                           << run.output;
        EXPECT_TRUE(has(run, "--help for more information")) << c.arguments << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(created));
    EXPECT_EQ(runQxmat("convert 1 kg kmole --mw 18").status, 0);
}

// A unit that is no temperature's is one message, whichever command and option take it.
TEST(QxmatUsage, ATemperatureUnitOfAnotherQuantityIsOneMessage) {
    const qxm::test::TempDir dir;
    const std::string folder = dir.file("p").string();
    ASSERT_EQ(runQxmat("init '" + folder + "'").status, 0);
    const std::string project = "--project '" + folder + "'";
    for (const std::string& arguments :
         {std::string("component 1 --T 300 --T-unit kg"),
          std::string("mixture --component 1:1:kmol:LIQUID1 --T-unit kg"),
          "props 1 --T 300 --T-unit kg " + project,
          "table 1 density --from 300 --to 310 --step 1 --T-unit kg " + project}) {
        const CommandRun run = runQxmat(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        const std::size_t first = run.output.find("\"kg\"");
        ASSERT_NE(first, std::string::npos) << arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("\"kg\"", first + 1), std::string::npos) << arguments << "\n"
                                                                           << run.output;
    }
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
        {"component ''", "ID: a material identifier, name or CAS code is needed"},
        {"component -999999999", "ID: -999999999 is the library's mark for \"not set\""},
        {"component 2 --T nan", "--T: \"nan\" is not a finite number"},
        {"component 2 --T ''", "--T: a number is needed"},
        {"get 4294967296", "MATERIAL: \"4294967296\" is not a whole number"},
        {"set 1.5 TCrit 1", "MATERIAL: \"1.5\" is not a whole number"},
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
