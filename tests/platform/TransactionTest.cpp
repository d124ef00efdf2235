#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServerDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::Database;
using qxm::DbError;
using qxm::Recordset;
using qxm::RecordsetType;
using qxm::Transaction;

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override { db.Open(qxm::ConnectString::make(itemsDatabase.name(), L"")); }

    // Writes through a record set, as the record classes do; a null name is refused.
    void add(const wchar_t* name) {
        Recordset items(db);
        items.Open(RecordsetType::Table, L"Item");
        items.AddNew();
        if (name) items.SetText(L"Name", name);
        items.Update();
    }

    long count() {
        Recordset items(db);
        items.Open(RecordsetType::Dynaset, L"Item");
        return items.GetRecordCount();
    }

    // The names of the rows, in the order they were added.
    std::vector<std::wstring> names() {
        Recordset items(db);
        items.Open(RecordsetType::Snapshot, L"Item");
        std::vector<std::wstring> all;
        for (; !items.IsEOF(); items.MoveNext()) all.push_back(items.GetText(L"Name"));
        return all;
    }

    qxm::test::ScriptDatabase itemsDatabase{L"CREATE TABLE [Item] ([Name] VARCHAR(255) NOT NULL);",
                                            "items.db"};
    Database db;
};

TEST_F(TransactionTest, CommitKeepsTheRowsAndDestructionWithoutCommitUndoesThem) {
    {
        Transaction kept(db);
        add(L"kept");
        kept.commit();
        EXPECT_FALSE(kept.isOpen());
    }
    {
        Transaction dropped(db);
        add(L"dropped");
        EXPECT_EQ(count(), 2);
    }
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db.GetTransactionDepth(), 0);
}

TEST_F(TransactionTest, NestedGuardsAreSavepoints) {
    Transaction outer(db);
    add(L"outer");
    {
        Transaction inner(db);
        EXPECT_EQ(db.GetTransactionDepth(), 2);
        add(L"inner");
        inner.rollback();
        EXPECT_TRUE(outer.isOpen());
    }
    {
        Transaction inner(db);
        add(L"inner, kept");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(count(), 2) << "the outer row and the committed inner one";
}

TEST_F(TransactionTest, GuardsNestInsideTheDefaultWorkspacesTransaction) {
    db.BeginTrans();
    add(L"workspace");
    std::optional<Transaction> guard(db);
    add(L"guard");
    guard.reset();  // rolls back to its savepoint only
    EXPECT_EQ(db.GetTransactionDepth(), 1);
    db.CommitTrans();
    EXPECT_EQ(count(), 1);
}

// A failed write undoes itself; the host's transaction, with what the host wrote before and
// after it, stays open until the host commits it.
TEST_F(TransactionTest, AWriteThatFailsAtTheHostsLevelTakesBackOnlyItself) {
    db.BeginTrans();
    add(L"before");
    EXPECT_THROW(add(nullptr), DbError);
    EXPECT_EQ(db.GetTransactionDepth(), 1);
    add(L"after");
    db.CommitTrans();
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"before", L"after"}));

    // Outside a transaction a failed write leaves nothing and opens nothing.
    EXPECT_THROW(add(nullptr), DbError);
    EXPECT_EQ(db.GetTransactionDepth(), 0);
    EXPECT_EQ(count(), 2);
}

// A call of the library writes inside a guard of its own: when one of its writes fails, the
// guard takes back what the call wrote, and the host's work before it stays.
TEST_F(TransactionTest, AWriteThatFailsInACallTakesBackTheCallsRowsOnly) {
    db.BeginTrans();
    add(L"host");
    try {
        Transaction call(db);
        add(L"call's first");
        add(nullptr);
        ADD_FAILURE() << "the refused row was written";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.GetTransactionDepth(), 1);
    add(L"host, after the call");
    db.CommitTrans();
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"host", L"host, after the call"}));

    // Without a host transaction the call's guard is the transaction: nothing of it stays.
    try {
        Transaction call(db);
        add(L"lost");
        add(nullptr);
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.GetTransactionDepth(), 0);
    EXPECT_EQ(count(), 2);
}

// A guard whose level the host ended meanwhile does nothing, nor does it end a later
// transaction that stands at its depth.
TEST_F(TransactionTest, AGuardWhoseTransactionWasEndedMeanwhileDoesNothing) {
    {
        Transaction stale(db);
        add(L"lost");
        db.Rollback();
        EXPECT_FALSE(stale.isOpen());
        EXPECT_NO_THROW(stale.commit());
        db.BeginTrans();
        add(L"later");
        EXPECT_FALSE(stale.isOpen());
    }
    EXPECT_EQ(db.GetTransactionDepth(), 1);
    db.CommitTrans();
    EXPECT_EQ(names(), std::vector<std::wstring>{L"later"});

    // A later guard on the same connection starts afresh.
    Transaction next(db);
    add(L"next");
    next.commit();
    EXPECT_EQ(count(), 2);
}

}  // namespace

namespace {

// A reading transaction in which nothing runs, one whose first statement is a write, and one
// nested in savepoints: each ends as it would with every statement sent at once.
TEST_F(TransactionTest, ReadingTransactionsEndAsTheyBeganInEveryForm) {
    { const Transaction nothingRan(db, Transaction::Purpose::Reading); }
    EXPECT_EQ(db.GetTransactionDepth(), 0);
    {
        Transaction reading(db, Transaction::Purpose::Reading);
        add(L"read first");
        reading.commit();
    }
    {
        Transaction reading(db, Transaction::Purpose::Reading);
        {
            Transaction nested(db);
            add(L"nested");
        }  // the savepoint goes
        EXPECT_EQ(count(), 1);
        add(L"outer");
        reading.commit();
    }
    EXPECT_EQ(count(), 2);
    {
        const Transaction undone(db, Transaction::Purpose::Reading);
        add(L"rolled back");
    }
    EXPECT_EQ(count(), 2);
    // The session is usable after a rollback whose answer was not waited for.
    Transaction next(db);
    add(L"after");
    next.commit();
    EXPECT_EQ(count(), 3);
}

// A dynaset shows a row as it is when the row becomes current: a write through another
// record set between the query and the move is seen.
TEST_F(TransactionTest, ADynasetShowsARowWrittenAfterItsQuery) {
    add(L"first");
    add(L"second");
    Recordset rows(db);
    rows.Open(RecordsetType::Dynaset, L"Item");
    {
        Recordset writer(db);
        writer.Open(RecordsetType::Dynaset, L"Item");
        writer.MoveNext();
        writer.Edit();
        writer.SetText(L"Name", L"changed");
        writer.Update();
    }
    rows.MoveNext();
    EXPECT_EQ(rows.GetText(L"Name"), L"changed");
    rows.MoveFirst();
    EXPECT_EQ(rows.GetText(L"Name"), L"first");
}

}  // namespace
