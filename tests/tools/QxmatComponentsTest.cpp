#include <gtest/gtest.h>

#include <string>

#include "MaterialRows.h"
#include "NamedMaterials.h"
#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

class QxmatComponents : public ::testing::Test {
protected:
    QxmatComponents() { qxm::test::addNamedMaterials(db); }
    CommandRun run(const std::string& arguments) {
        return runQxmat(arguments + " --db '" + db.materialsFile().string() + "'");
    }
    static bool has(const CommandRun& run, const std::string& text) {
        return run.output.find(text) != std::string::npos;
    }

    qxm::test::SchemaDatabase db;
};

TEST_F(QxmatComponents, ComponentGetAndSetTakeANameOrCasCode) {
    for (const char* material : {"2", "ethanol", "ETHANOL", "' Ethanol '", "64-17-5"}) {
        const CommandRun component = run(std::string("component ") + material);
        EXPECT_EQ(component.status, 0) << material << "\n" << component.output;
        EXPECT_EQ(component.output.rfind("Component 2: Ethanol (alias C2H6O)", 0), 0u)
            << material << "\n"
            << component.output;
        const CommandRun get = run(std::string("get ") + material);
        EXPECT_EQ(get.status, 0) << material << "\n" << get.output;
        EXPECT_TRUE(has(get, "(property rows of material 2)")) << material << "\n" << get.output;
    }
    const CommandRun set = run("set 64-17-5 TCrit 500 K");
    EXPECT_EQ(set.status, 0) << set.output;
    EXPECT_EQ(set.output, "TCrit of material 2: 500 K\n");
    EXPECT_EQ(qxm::test::storedProperty(db, 2, 31), qxm::test::StoredProperty(500, L"K"));
}

// A text that names several materials lists them, with identifier, name and CAS code, and
// nothing is shown or written.
TEST_F(QxmatComponents, SeveralCandidatesAreListedAndFail) {
    const struct {
        const char* arguments;
        const char* candidates;
    } cases[] = {
        {"component wat",
         "2 materials match \"wat\"; name one by its identifier:\n"
         "ID  Name           CAS        Formula\n"
         " 1  Water          7732-18-5  H2O\n"
         " 4  Process water  7732-18-5  PW\n"},
        {"get 7732-18-5", "2 materials match \"7732-18-5\""},
        {"set anol TCrit 500 K",
         "3 materials match \"anol\"; name one by its identifier:\n"
         "ID  Name             CAS      Formula\n"
         " 2  Ethanol          64-17-5  C2H6O\n"
         " 3  Aqueous ethanol  -        EtOH 40 wt%\n"
         " 5  Methanol         67-56-1  CH4O\n"},
    };
    for (const auto& c : cases) {
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.output;
        EXPECT_TRUE(has(r, c.candidates)) << c.arguments << "\n" << r.output;
        EXPECT_FALSE(has(r, "Component")) << r.output;
        EXPECT_FALSE(has(r, "properties")) << r.output;
    }
    EXPECT_EQ(qxm::test::storedProperty(db, 2, 31), std::nullopt);
}

TEST_F(QxmatComponents, ANameOfNoMaterialIsOneMessage) {
    const std::string message = "no material in \"" + db.materialsFile().string() +
                                "\" is named \"Propanol\" or has it for its CAS code";
    for (const char* command : {"component", "get", "set"}) {
        const std::string arguments =
            std::string(command) + " Propanol" + (command == std::string("set") ? " TCrit 1" : "");
        const CommandRun r = run(arguments);
        EXPECT_EQ(r.status, 1) << arguments << "\n" << r.output;
        EXPECT_EQ(r.output, "qxmat: " + message + " (qxmat components lists them)\n") << arguments;
    }
    const CommandRun missing = runQxmat("component ethanol --db no-such.db");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "qxmat: no materials database at \"no-such.db\"\n");
}

TEST_F(QxmatComponents, ComponentsListsAlignedColumnsOfTheMatches) {
    const struct {
        const char* options;
        const char* table;
    } cases[] = {
        {"",
         "ID  Name             CAS        Formula\n"
         " 1  Water            7732-18-5  H2O\n"
         " 2  Ethanol          64-17-5    C2H6O\n"
         " 3  Aqueous ethanol  -          EtOH 40 wt%\n"
         " 4  Process water    7732-18-5  PW\n"
         " 5  Methanol         67-56-1    CH4O\n"},
        {"--match ETHANOL",
         "ID  Name             CAS      Formula\n"
         " 2  Ethanol          64-17-5  C2H6O\n"
         " 3  Aqueous ethanol  -        EtOH 40 wt%\n"
         " 5  Methanol         67-56-1  CH4O\n"},
        {"--match -18-",
         "ID  Name           CAS        Formula\n"
         " 1  Water          7732-18-5  H2O\n"
         " 4  Process water  7732-18-5  PW\n"},
        {"--match ch4o", "ID  Name      CAS      Formula\n 5  Methanol  67-56-1  CH4O\n"},
        {"--match xyz", "ID  Name  CAS  Formula\n"},
    };
    for (const auto& c : cases) {
        const CommandRun r = run(std::string("components ") + c.options);
        EXPECT_EQ(r.status, 0) << c.options << "\n" << r.output;
        EXPECT_EQ(r.output, c.table) << c.options;
    }
    const CommandRun missing = runQxmat("components --db no-such.db");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "qxmat: no materials database at \"no-such.db\"\n");
}

}  // namespace
