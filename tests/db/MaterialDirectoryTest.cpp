#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NamedMaterials.h"
#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/MaterialDirectory.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::MaterialDirectory;
using qxm::MaterialListing;
using qxm::test::SchemaDatabase;

std::vector<long> idsOf(const std::vector<MaterialListing>& listings) {
    std::vector<long> ids;
    for (const MaterialListing& m : listings) ids.push_back(m.id);
    return ids;
}

// The named materials, written after one whose name holds the characters that would be
// quotes and wildcards in SQL, so out of identifier order.
class MaterialDirectoryTest : public ::testing::Test {
protected:
    MaterialDirectoryTest() {
        db.addMaterial(6, L"O'Neil's 100% _solvent", 1);
        qxm::test::addNamedMaterials(db);
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(MaterialDirectoryTest, ReadsEveryMasterRowByIdentifier) {
    const MaterialDirectory directory;
    ASSERT_TRUE(directory.readable());
    EXPECT_EQ(idsOf(directory.materials()), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    const MaterialListing& ethanol = directory.materials()[1];
    EXPECT_EQ(ethanol.name, L"Ethanol");
    EXPECT_EQ(ethanol.casCode, L"64-17-5");
    EXPECT_EQ(ethanol.formula, L"C2H6O");
    EXPECT_EQ(ethanol.typeID, 1);
    EXPECT_EQ(directory.materials()[2].casCode, L"") << "a null CAS code reads empty";
    EXPECT_TRUE(messages.empty());
}

// An identifier names its material only; a CAS code comes before names; a whole name
// before the names that contain it.
TEST_F(MaterialDirectoryTest, FindsByIdentifierCasCodeOrName) {
    const struct {
        const wchar_t* text;
        std::vector<long> ids;
    } cases[] = {
        {L"2", {2}},
        {L"99", {}},
        {L"-1", {}},
        {L"64-17-5", {2}},
        {L" 64-17-5 ", {2}},
        {L"7732-18-5", {1, 4}},
        {L"ethanol", {2}},
        {L"ETHANOL", {2}},
        {L"\tEthanol  ", {2}},
        {L"water", {1}},
        {L"wat", {1, 4}},
        {L"anol", {2, 3, 5}},
        {L"process WATER", {4}},
        {L"o'neil's", {6}},
        {L"100%", {6}},
        {L"_", {6}},
        {L"%", {6}},
        {L"Eth*", {}},
        {L"' OR 1=1 --", {}},
        {L"nothing", {}},
        {L"", {}},
        {L"   ", {}},
    };
    const MaterialDirectory directory;
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(directory.find(c.text)), c.ids) << qxm::toUtf8(c.text);
}

TEST_F(MaterialDirectoryTest, MatchesNamesCasCodesAndFormulas) {
    const struct {
        const wchar_t* text;
        std::vector<long> ids;
    } cases[] = {
        {L"", {1, 2, 3, 4, 5, 6}}, {L"ETH", {2, 3, 5}}, {L"c2h6", {2}},
        {L"-18-", {1, 4}},         {L"40 WT%", {3}},    {L"xyz", {}},
    };
    const MaterialDirectory directory;
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(directory.matching(c.text)), c.ids) << qxm::toUtf8(c.text);
    EXPECT_EQ(idsOf(directory.withCasCode(L"ethanol")), std::vector<long>{});
    EXPECT_EQ(idsOf(directory.named(L"64-17-5")), std::vector<long>{});
}

// The host's common set keeps its row: the directory reads on a handle of its own.
TEST_F(MaterialDirectoryTest, LeavesTheHostsCommonSetWhereItIs) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    ASSERT_TRUE(common->OpenSet(-1, L"", L""));
    common->MoveNext();
    ASSERT_EQ(common->GetMaterialID(), 2);
    EXPECT_EQ(idsOf(MaterialDirectory().find(L"Methanol")), std::vector<long>{5});
    EXPECT_EQ(common->GetMaterialID(), 2);
    common->MoveNext();
    EXPECT_EQ(common->GetMaterialID(), 3);
}

TEST_F(MaterialDirectoryTest, AnUnreadableDatabaseIsShownOnceAndEmpty) {
    db.execute(L"DROP VIEW [QryMaterialCommonSet]");
    const MaterialDirectory directory;
    EXPECT_FALSE(directory.readable());
    EXPECT_TRUE(directory.materials().empty());
    EXPECT_TRUE(directory.find(L"2").empty());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"QryMaterialCommonSet"), std::wstring::npos)
        << qxm::toUtf8(messages.texts()[0]);
}

// qxmat finds and lists on the suite's database: a file, or the test server's.
TEST_F(MaterialDirectoryTest, QxmatFindsAndListsOnTheSuitesDatabase) {
    const std::string database = " --db '" + qxm::toUtf8(db.materialsPath()) + "'";
    const qxm::test::CommandRun listed = qxm::test::runQxmat("components --match -18-" + database);
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_EQ(listed.output,
              "ID  Name           CAS        Formula\n"
              " 1  Water          7732-18-5  H2O\n"
              " 4  Process water  7732-18-5  PW\n");
    const qxm::test::CommandRun got = qxm::test::runQxmat("get \"o'neil\"" + database);
    EXPECT_EQ(got.status, 0) << got.output;
    EXPECT_NE(got.output.find("(property rows of material 6)"), std::string::npos) << got.output;
    const qxm::test::CommandRun several = qxm::test::runQxmat("component 7732-18-5" + database);
    EXPECT_EQ(several.status, 1) << several.output;
    EXPECT_NE(several.output.find("2 materials match \"7732-18-5\""), std::string::npos)
        << several.output;
}

}  // namespace
