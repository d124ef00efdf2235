#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "ServerDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/QueryReadAhead.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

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

    // A row written by another client of the database, past this process's connection.
    void writtenByAnother(const std::string& sql) {
        if (qxm::test::onServer()) {
            qxm::test::ServerSession(things.serverDatabase()).run(sql);
            return;
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(qxm::toUtf8(things.name()).c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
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
    // Outside a transaction and in a reading one, where the rows are read ahead.
    for (const bool reading : {false, true}) {
        std::optional<qxm::Transaction> transaction;
        if (reading) transaction.emplace(db, qxm::Transaction::Purpose::Reading);
        for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
            SCOPED_TRACE(reading ? "reading" : "outside a transaction");
            EXPECT_EQ(names(type, L"QryThing", 10), (Names{L"alpha", L"bravo", L"delta"}));
            EXPECT_EQ(names(type, L"QryThing", 20), (Names{L"charlie"}));
            EXPECT_EQ(names(type, L"Thing", 10), (Names{L"delta", L"alpha", L"bravo"}));
            EXPECT_TRUE(names(type, L"QryThing", 30).empty());
            EXPECT_EQ(names(type, L"QryThing", -1).size(), 4u);
        }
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

// Rows read ahead in a reading transaction stand for that transaction only: what another
// client wrote after it is seen by the next open, the read-ahead still living.
TEST_F(QueryReadAheadTest, RowsReadAheadEndWithTheirTransaction) {
    using Names = std::vector<std::wstring>;
    const qxm::QueryReadAhead readAhead;
    for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        {
            const qxm::Transaction reading(db, qxm::Transaction::Purpose::Reading);
            EXPECT_EQ(names(type, L"QryThing", 20), (Names{L"charlie"}));
        }
        writtenByAnother("INSERT INTO \"Thing\" VALUES (6, 20, 'echo')");
        EXPECT_EQ(names(type, L"QryThing", 20), (Names{L"charlie", L"echo"}));
        {
            const qxm::Transaction reading(db, qxm::Transaction::Purpose::Reading);
            EXPECT_EQ(names(type, L"QryThing", 20), (Names{L"charlie", L"echo"}));
        }
        writtenByAnother("DELETE FROM \"Thing\" WHERE \"ThingID\" = 6");
    }
}

}  // namespace
