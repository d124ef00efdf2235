#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// qxmat component on a materials database made from the schema, holding material 2.
class QxmatComponent : public ::testing::Test {
protected:
    QxmatComponent() {
        db.addMaterial(2, L"Ethanol", 1, L"", L"EtOH");
        db.setProperty(2, 1, 46.07);
    }
    CommandRun component(const std::string& arguments, const std::string& file) {
        return runQxmat("component " + arguments + " --db '" + file + "'");
    }
    std::string file() const { return db.materialsFile().string(); }

    // What a refusal gives: one message, exit 1, and none of the defaults of a host.
    static void expectRefused(const CommandRun& run, const std::string& message,
                              const std::string& what) {
        EXPECT_EQ(run.status, 1) << what << "\n" << run.output;
        EXPECT_EQ(occurrences(run.output, message), 1u) << what << "\n" << run.output;
        EXPECT_EQ(occurrences(run.output, "\n"), 1u) << what << "\n" << run.output;
        EXPECT_EQ(run.output.find("WATER"), std::string::npos) << what << "\n" << run.output;
    }

    qxm::test::SchemaDatabase db;
};

TEST_F(QxmatComponent, AnUnknownIdentifierIsAFailureNotTheDefaults) {
    ASSERT_EQ(component("2", file()).status, 0);
    for (const char* id : {"99", "0", "-1", "2147483647", "-2147483648"})
        expectRefused(component(id, file()), std::string("material ") + id + " is not in", id);
}

TEST_F(QxmatComponent, AFileThatIsNoMaterialsDatabaseIsAFailure) {
    const std::string text = db.dir() / "text.db";
    std::ofstream(text) << "not a database at all, only some text that is long enough";
    const std::string empty = db.dir() / "empty.db";
    std::ofstream{empty};
    const std::string other = db.dir() / "other.db";
    qxm::Database::Create(qxm::fromUtf8(other), L"CREATE TABLE Other (a INTEGER)");
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {text, "file is not a database"},
        {empty, "no table or query"},
        {other, "no table or query"},
        {(db.dir() / "missing.db").string(), "no materials database at"},
        {"", "no materials database at \"\""},
    };
    for (const auto& c : cases) expectRefused(component("2", c.file), c.message, c.file);
}

// Another process reading the file sees it locked for the whole busy timeout.
TEST_F(QxmatComponent, ALockedDatabaseIsOneMessage) {
    qxm::Database locker;
    locker.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    locker.Execute(L"BEGIN EXCLUSIVE");
    expectRefused(component("2", file()), "database is locked", "locked");
    locker.Execute(L"ROLLBACK");
    EXPECT_EQ(component("2", file()).status, 0);
}

// A temperature at or below 0 K, after conversion from its unit, is refused naming --T.
TEST_F(QxmatComponent, RefusesATemperatureAtOrBelowAbsoluteZero) {
    for (const char* temperature :
         {"--T 0", "--T -5", "--T -300 --T-unit C", "--T -273.15 --T-unit C",
          "--T -459.67 --T-unit F", "--T -1e308 --T-unit C"}) {
        const CommandRun run = component(temperature + std::string(" 2"), file());
        EXPECT_EQ(run.status, 2) << temperature << "\n" << run.output;
        EXPECT_NE(run.output.find("--T: "), std::string::npos) << temperature << run.output;
        EXPECT_NE(run.output.find("is at or below 0 K"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Component"), std::string::npos) << run.output;
    }
    EXPECT_EQ(component("2 --T -273 --T-unit C", file()).status, 0);
}

// The line below a property's value: the line of the property in the output, and the next.
std::string sourceLineOf(const std::string& output, const std::string& property) {
    const auto at = output.find("\n  " + property + " ");
    if (at == std::string::npos) return "no line for " + property;
    const auto next = output.find('\n', at + 1) + 1;
    return output.substr(next, output.find('\n', next) - next);
}

// Each property says where its value came from, on the line below it: the correlation and
// its range, past that range, a fixed value, an estimate, or plainly the library's default.
TEST_F(QxmatComponent, EveryPropertySaysWhereItsValueComesFrom) {
    const double cp[] = {102640, -139.63, -0.030341, 0.0020386, 0, 159, 390};
    for (int i = 0; i < 7; ++i) db.setProperty(2, 94 + i, cp[i]);
    db.setProperty(2, 507, 100);                 // the liquid heat capacity's form
    db.setProperty(2, 166, 0.0011, L"N-s/sqm");  // a fixed viscosity
    const struct {
        const char* temperature;
        const char* property;
        const char* line;
    } cases[] = {
        {"300", "heat capacity", "    from DIPPR 100 (fitted 159-390 K)"},
        {"450", "heat capacity", "    from DIPPR 100 extrapolated past 159-390 K"},
        {"300", "vapour pressure", "    from library default 0 Pa"},
        {"300", "heat of vaporisation", "    from library default 43871504.46 J/kmole"},
        {"300", "density", "    from Rackett estimate"},
        {"300", "viscosity", "    from fixed value stored for the component"},
        {"300", "thermal conductivity", "    from Sato-Riedel estimate"},
    };
    for (const auto& c : cases) {
        const CommandRun run = component(std::string("2 --T ") + c.temperature, file());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(sourceLineOf(run.output, c.property), c.line) << c.temperature << run.output;
    }
    // The value lines keep their columns.
    const CommandRun run = component("2 --T 300", file());
    EXPECT_NE(run.output.find("\n  viscosity                         0.0011 N-s/sqm"),
              std::string::npos)
        << run.output;
}

}  // namespace
