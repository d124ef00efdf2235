// Many rows read forward once, on their own or with other statements of the connection
// between them, inside a transaction and outside one.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServerDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/RowStream.h"
#include "qxmaterial/platform/Transaction.h"

namespace {

using qxm::RowStream;

// More rows than a server hands over at once, and not a whole number of its batches.
constexpr long kRows = 9000;

std::wstring script() {
    std::wstring sql =
        L"CREATE TABLE [Item] ([ItemID] INTEGER PRIMARY KEY, [Name] VARCHAR(64));\n"
        L"CREATE TABLE [Other] ([OtherID] INTEGER PRIMARY KEY);\n"
        L"INSERT INTO [Other] VALUES (1), (2);\n"
        L"INSERT INTO [Item] VALUES ";
    // Written in reverse, so that the order comes from the query.
    for (long id = kRows; id >= 1; --id)
        sql += L"(" + std::to_wstring(id) + L", 'item " + std::to_wstring(id) + L"')" +
               (id > 1 ? L", " : L";\n");
    return sql;
}

constexpr const wchar_t* kColumns[] = {L"ItemID", L"Name"};

class RowStreamTest : public ::testing::Test {
protected:
    void SetUp() override { db.Open(qxm::ConnectString::make(items.name(), L"")); }

    // The rows of [Other], read through another statement of the same connection.
    long otherRows() {
        qxm::Recordset other(db);
        other.Open(qxm::RecordsetType::Snapshot, L"Other");
        long count = 0;
        for (; !other.IsEOF(); other.MoveNext()) ++count;
        return count;
    }

    qxm::test::ScriptDatabase items{script(), "items.db"};
    qxm::Database db;
};

// Every row once, in key order with its values, whether or not other statements run between
// rows (every 1000th) and whether or not a transaction is open; then no more.
TEST_F(RowStreamTest, GivesEveryRowInOrderWithOtherStatementsBetween) {
    for (const bool inTransaction : {true, false}) {
        for (const bool interleaved : {false, true}) {
            SCOPED_TRACE(std::string(inTransaction ? "in a transaction" : "outside one") +
                         (interleaved ? ", interleaved" : ""));
            std::optional<qxm::Transaction> reading;
            if (inTransaction) reading.emplace(db, qxm::Transaction::Purpose::Reading);
            RowStream rows(db, L"Item", kColumns, 1);
            long expected = 0;
            while (rows.next()) {
                ++expected;
                ASSERT_EQ(rows.getLong(0), expected);
                ASSERT_EQ(rows.getText(1), L"item " + std::to_wstring(expected));
                if (interleaved && expected % 1000 == 0) {
                    ASSERT_EQ(otherRows(), 2);
                }
            }
            EXPECT_EQ(expected, kRows);
            EXPECT_FALSE(rows.next());
            EXPECT_TRUE(rows.current());
        }
    }
}

// A stream given up part way leaves its transaction to go on and end as usual.
TEST_F(RowStreamTest, AStreamGivenUpPartWayLeavesTheTransactionUsable) {
    qxm::Transaction reading(db, qxm::Transaction::Purpose::Reading);
    {
        RowStream rows(db, L"Item", kColumns, 1);
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(rows.next());
    }
    EXPECT_EQ(otherRows(), 2);
    RowStream again(db, L"Item", kColumns, 1);
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.getLong(0), 1);
    EXPECT_NO_THROW(reading.commit());
}

}  // namespace
