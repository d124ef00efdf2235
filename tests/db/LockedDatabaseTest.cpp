#include <gtest/gtest.h>

#include "OtherProcess.h"
#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/LockWaitScope.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::BusyTimeout;
using qxm::test::OtherProcess;
using qxm::test::SchemaDatabase;

bool mentions(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// The error opening path gives, or "" when it opens.
std::wstring openError(const std::wstring& path) {
    qxm::Database database;
    try {
        database.Open(qxm::ConnectString::make(path, L""));
    } catch (const qxm::DbError& error) {
        return error.text();
    }
    return L"";
}

// A second materials database, held by another process that takes its lock when told to.
class LockedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { QXM_SQLITE_ONLY("SQLite's own locks, held by another process"); }

    SchemaDatabase db;
    std::wstring otherPath = qxm::fromUtf8(db.dir().string() + "/other.db");
    qxm::RecordingMessageHandler messages;
    const BusyTimeout shortWait{50};

    OtherProcess& lockedBy() {
        qxm::test::createDatabase("materials", qxm::toUtf8(otherPath));
        other_.emplace(otherPath);
        EXPECT_TRUE(other_->run(OtherProcess::kExclusive));
        return *other_;
    }

private:
    std::optional<OtherProcess> other_;
};

TEST_F(LockedDatabaseTest, AScopeWaitsForALockedFileOnceAndForgetsItAtItsEnd) {
    OtherProcess& other = lockedBy();
    {
        const qxm::LockWaitScope operation;
        const std::wstring first = openError(otherPath);
        EXPECT_TRUE(mentions(first, L"database is locked")) << qxm::toUtf8(first);
        ASSERT_TRUE(other.run(OtherProcess::kEnd));
        // Inside the scope the file stays refused with the same error, without a new wait;
        // other files open as ever.
        EXPECT_EQ(openError(otherPath), first);
        EXPECT_EQ(openError(db.materialsPath()), L"");
        {
            const qxm::LockWaitScope nested;
            EXPECT_EQ(openError(otherPath), first);
        }
        EXPECT_EQ(openError(otherPath), first) << "the outermost scope ends the memory";
    }
    EXPECT_EQ(openError(otherPath), L"");
}

TEST_F(LockedDatabaseTest, WithoutAScopeEveryOpenTriesAgain) {
    OtherProcess& other = lockedBy();
    EXPECT_TRUE(mentions(openError(otherPath), L"locked"));
    ASSERT_TRUE(other.run(OtherProcess::kEnd));
    EXPECT_EQ(openError(otherPath), L"");
}

TEST_F(LockedDatabaseTest, AfterAFailedOpenTheSetNamesTheFileAndTheCause) {
    OtherProcess& other = lockedBy();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    EXPECT_FALSE(set->OpenSet(1, 1, otherPath, L""));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(mentions(messages.texts()[0], L"database is locked"));

    // The transaction is the failed file's, not the project's: it is tried again there.
    try {
        set->BeginTrans();
        ADD_FAILURE() << "began a transaction on a locked database";
    } catch (const qxm::DbError& error) {
        EXPECT_TRUE(mentions(error.text(), otherPath)) << error.what();
        EXPECT_TRUE(mentions(error.text(), L"database is locked")) << error.what();
    }
    try {
        set->MoveNext();
        ADD_FAILURE() << "moved in a set that is not open";
    } catch (const qxm::DbError& error) {
        EXPECT_TRUE(mentions(error.text(), L"not open")) << error.what();
        EXPECT_TRUE(mentions(error.text(), otherPath)) << error.what();
    }

    ASSERT_TRUE(other.run(OtherProcess::kEnd));
    set->BeginTrans();
    EXPECT_FALSE(set->OpenSet(1, 1, otherPath, L""));  // no such row, but open
    EXPECT_TRUE(set->IsOpen());
    set->CommitTrans();
}

TEST_F(LockedDatabaseTest, AComponentLoadFromALockedDatabaseGivesTheDefaults) {
    db.addMaterial(5, L"ETHANOL");
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    OtherProcess other(db.materialsPath());
    ASSERT_TRUE(other.run(OtherProcess::kExclusive));
    const PureComponentData locked(5);
    EXPECT_EQ(locked.getCommonName(), L"WATER");
    ASSERT_FALSE(messages.texts().empty());
    for (const std::wstring& text : messages.texts())
        EXPECT_TRUE(mentions(text, L"database is locked")) << qxm::toUtf8(text);

    ASSERT_TRUE(other.run(OtherProcess::kEnd));
    const PureComponentData free(5);
    EXPECT_EQ(free.getCommonName(), L"ETHANOL") << "the next load tries the file again";
}

}  // namespace
