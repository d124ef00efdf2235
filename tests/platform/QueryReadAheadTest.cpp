#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/QueryReadAhead.h"
#include "qxmaterial/platform/Recordset.h"

namespace {

using qxm::Recordset;
using qxm::RecordsetType;

constexpr const wchar_t* kScript =
    LR"(
CREATE TABLE [Thing] ([ThingID] INTEGER PRIMARY KEY, [MaterialID] INTEGER, [Name] VARCHAR(255));
CREATE VIEW [QryThing] AS SELECT [ThingID], [MaterialID], [Name] FROM [Thing] ORDER BY [Name];
INSERT INTO [Thing] VALUES (1, 10, 'delta'), (2, 10, 'alpha'), (3, 20, 'charlie'), (4, 10, 'bravo');
)";

class QueryReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override { db.Open(qxm::ConnectString::make(things.name(), L"")); }

    // The names of a material's rows, in the order the record set gives them.
    std::vector<std::wstring> names(RecordsetType type, const wchar_t* source, long materialID) {
        Recordset rows(db);
        rows.SetParameter(L"pMaterialID", materialID);
        rows.Open(type, source);
        std::vector<std::wstring> found;
        for (; !rows.IsEOF(); rows.MoveNext()) found.push_back(rows.GetText(L"Name"));
        return found;
    }

    qxm::test::ScriptDatabase things{kScript, "things.db"};
    qxm::Database db;
};

// Read ahead (on a server) or not, a query opened for a value gives the rows the query
// gives, in its order, for dynasets and snapshots, for values with rows and without; after a
// write through the connection the next open sees it.
TEST_F(QueryReadAheadTest, GivesWhatTheQueryGivesAndSeesLaterWrites) {
    using Names = std::vector<std::wstring>;
    const qxm::QueryReadAhead readAhead;
    for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        EXPECT_EQ(names(type, L"QryThing", 10), (Names{L"alpha", L"bravo", L"delta"}));
        EXPECT_EQ(names(type, L"QryThing", 20), (Names{L"charlie"}));
        EXPECT_EQ(names(type, L"Thing", 10), (Names{L"delta", L"alpha", L"bravo"}));
        EXPECT_TRUE(names(type, L"QryThing", 30).empty());
        EXPECT_EQ(names(type, L"QryThing", -1).size(), 4u);
    }
    {
        Recordset writer(db);
        writer.Open(RecordsetType::Dynaset, L"Thing");
        writer.AddNew();
        writer.SetLong(L"ThingID", 5);
        writer.SetLong(L"MaterialID", 20);
        writer.SetText(L"Name", L"echo");
        writer.Update();
    }
    EXPECT_EQ(names(RecordsetType::Dynaset, L"QryThing", 20), (Names{L"charlie", L"echo"}));
    EXPECT_EQ(names(RecordsetType::Snapshot, L"Thing", 20), (Names{L"charlie", L"echo"}));
}

}  // namespace
