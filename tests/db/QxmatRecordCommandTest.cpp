#include <gtest/gtest.h>

#include <string>

#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

// qxmat get and set on a materials database made from the schema.
class QxmatRecordCommandTest : public ::testing::Test {
protected:
    QxmatRecordCommandTest() {
        db.addMaterial(10, L"Ethanol", 1, L"", L"EtOH");
        db.setProperty(10, 31, 513.92, L"K");
    }
    CommandRun run(const std::string& arguments) {
        return runQxmat(arguments + " --db '" + qxm::toUtf8(db.materialsPath()) + "'");
    }
    std::string get() { return run("get 10").output; }

    qxm::test::SchemaDatabase db;
};

TEST_F(QxmatRecordCommandTest, GetListsEveryRecordsMembersWithIdentifierValueAndUnit) {
    const CommandRun r = run("get 10");
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* line : {"Pure-component properties", "Thermodynamic properties",
                             "Transport properties", "Inorganic properties"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line;
    EXPECT_NE(r.output.find("Ethanol"), std::string::npos);
    EXPECT_NE(r.output.find("TCrit                                31  513.92 K"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("SolidRanges[6].Param[9]"), std::string::npos);
}

TEST_F(QxmatRecordCommandTest, SetWritesOneMemberAndNullClearsIt) {
    EXPECT_EQ(run("set 10 tcrit 250 C").status, 0);
    EXPECT_NE(get().find("31  250 C"), std::string::npos);
    EXPECT_EQ(run("set 10 'muLParam[6]' 1200").status, 0);
    EXPECT_NE(get().find("182  1200"), std::string::npos);
    const CommandRun cleared = run("set 10 TCrit --null");
    EXPECT_EQ(cleared.status, 0);
    EXPECT_EQ(cleared.output, "TCrit of material 10: not set\n") << "no unit with no value";
    EXPECT_NE(get().find("31  not set\n"), std::string::npos);
}

TEST_F(QxmatRecordCommandTest, GetShowsAValueThatIsNotSetWithoutItsUnit) {
    db.setProperty(10, 32, qxm::kNotSet, L"Pa");
    EXPECT_NE(get().find("32  not set\n"), std::string::npos) << get();
}

TEST_F(QxmatRecordCommandTest, BadInputIsAMessageAndWritesNothing) {
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"set 10 NoSuchField 1", 2, "no record has a member"},
        {"set 10 TCrit warm", 2, "is not a number"},
        {"set 10 TCrit 1e400", 2, "is not a number"},
        {"set 10 TCrit 300 furlong", 2, "is not a unit"},
        {"set 10 TCrit 300 degC", 2, "\"degC\" is not a unit; did you mean C?"},
        {"set 10 TCrit 5 KJ/kg-K", 2, "(J/kmole-K), and this member is in units of K"},
        {"set 10 MolecularWeight 30 K", 2, "has no unit"},
        {"set 10 PCrit 5 K", 2, "is a unit of Temperature"},
        {"set 10 'AntParam[0]' 5 K", 2, "has no unit"},
        {"set 10 TCrit 5 Pa", 2, "in units of K"},
        {"set 10 PCrit 1e308 atm", 2, "out of range"},
        {"set 10 'AtomNo[0]' 70000", 2, "16-bit"},
        {"set 10 MaterialName --null", 2, "cannot be cleared"},
        {"set 10 TCrit", 2, "either VALUE or --null"},
        {"set 99 TCrit 300", 1, "not in"},
    };
    const std::string before = get();
    for (const auto& c : cases) {
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << "\n" << r.output;
    }
    EXPECT_EQ(get(), before);
    EXPECT_NE(runQxmat("get 10 --db /nonexistent/materials.db").output.find("no materials"),
              std::string::npos);
}

}  // namespace
