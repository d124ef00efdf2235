/*
 * Tests CMaterialPropertySet, the shared set that seeks one property row by material and property
 * number, and its behaviour with nulls, material classes, paths, errors, transactions and other
 * processes. Most tests write rows with addRow, then reopen the set or call ReadDoubleValue to see
 * what was stored; nullColumns looks at the raw columns. OpenSet returning false has two meanings:
 * a missing row is silent and leaves the table open for AddNew, while a real failure shows a
 * message and leaves the set closed. Write and commit errors arrive as DbError. Tests that fork or
 * lock the file first destroy the shared sets, so that no open connection gets in the way.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "OtherProcess.h"
#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::BusyTimeout;
using qxm::test::OtherProcess;
using qxm::test::SchemaDatabase;

using qxm::kNotSet;
using qxm::kNotSetInt;

// Adds a property row through the set, as the record classes do.
void addRow(long material, long property, double value, const std::wstring& unit,
            const std::wstring& text, long integer, const std::wstring& materialClass = L"") {
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    // The expected false does two jobs: it shows that the key is still free, and it leaves the
    // table of the class open for AddNew. A failed assertion here ends this helper only, not the
    // test that called it.
    ASSERT_FALSE(set->OpenSet(material, property, L"", materialClass));
    set->AddNew();
    set->SetMaterialID(material);
    set->SetMaterialPropertyID(property);
    set->SetDoubleValue(value);
    set->SetValueUOM(unit);
    set->SetTextValue(text);
    set->SetIntegerValue(integer);
    set->Update();
}

// Whether each value column of a row is null, read past the record sets.
std::vector<bool> nullColumns(const std::wstring& path, long material, long property,
                              const wchar_t* table = L"ActualMaterialProperty") {
    // The set's getters turn nulls into markers, so whether a column is really null has to be read
    // through a Recordset.
    qxm::Database db;
    db.Open(qxm::ConnectString::make(path, L""));
    qxm::Recordset rows(db);
    rows.Open(qxm::RecordsetType::Table, table);
    rows.SetCurrentIndex(L"PrimaryKey");
    // A missing row gives an empty vector, which differs from any expected list of four flags.
    if (!rows.Seek(material, property)) return {};
    // The order is number, unit, text, integer, and the expected lists in the tests follow it.
    return {rows.IsFieldNull(L"DoubleValue"), rows.IsFieldNull(L"ValueUOM"),
            rows.IsFieldNull(L"TextValue"), rows.IsFieldNull(L"IntegerValue")};
}

class PropertySetTest : public ::testing::Test {
protected:
    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(PropertySetTest, WritesAndSeeksRowsWithTheNullMarkers) {
    // The two rows complement each other: the first has a number and a unit, the second a text and
    // an integer. Between them each value column is seen once filled and once null.
    addRow(10, 31, 647.1, L"K", L"", kNotSetInt);
    addRow(10, 30, kNotSet, L"", L"Liquid1", 7);
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();

    ASSERT_TRUE(set->OpenSet(10, 31, L"", L""));
    EXPECT_EQ(set->GetMaterialID(), 10);
    EXPECT_EQ(set->GetMaterialPropertyID(), 31);
    EXPECT_EQ(set->GetDoubleValue(), 647.1);
    EXPECT_EQ(set->GetValueUOM(), L"K");
    EXPECT_EQ(set->GetTextValue(), L"");
    EXPECT_EQ(set->GetIntegerValue(), kNotSetInt);

    ASSERT_TRUE(set->OpenSet(10, 30, L"", L""));
    EXPECT_EQ(set->GetDoubleValue(), kNotSet);
    EXPECT_EQ(set->GetTextValue(), L"Liquid1");
    EXPECT_EQ(set->GetIntegerValue(), 7);

    // The row of property 30 was current just before, so its values must not show through after a
    // seek that finds nothing.
    EXPECT_FALSE(set->OpenSet(10, 32, L"", L""));
    EXPECT_EQ(set->GetDoubleValue(), kNotSet) << "no current row reads as not set";
    EXPECT_TRUE(messages.empty());

    // The markers are stored as nulls.
    EXPECT_EQ(nullColumns(db.materialsPath(), 10, 31),
              (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(nullColumns(db.materialsPath(), 10, 30),
              (std::vector<bool>{true, true, false, false}));
}

TEST_F(PropertySetTest, EditAndDeleteWorkOnTheSoughtRow) {
    addRow(5, 1, 18.0, L"", L"", kNotSetInt);
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    ASSERT_TRUE(set->OpenSet(5, 1, L"", L""));
    set->Edit();
    set->SetDoubleValue(18.015);
    set->SetValueUOM(L"kg/kmol");
    set->Update();
    EXPECT_EQ(set->ReadDoubleValue(5, 1), 18.015);

    ASSERT_TRUE(set->OpenSet(5, 1, L"", L""));
    set->Edit();
    // Writing the marker over an existing number has to clear the column to null, not store the
    // marker as a value.
    set->SetDoubleValue(kNotSet);
    set->Update();
    EXPECT_EQ(set->ReadDoubleValue(5, 1), kNotSet);
    EXPECT_EQ(nullColumns(db.materialsPath(), 5, 1)[0], true);

    ASSERT_TRUE(set->OpenSet(5, 1, L"", L""));
    set->Delete();
    EXPECT_FALSE(set->OpenSet(5, 1, L"", L""));
}

TEST_F(PropertySetTest, MinusOneOpensWithoutSeeking) {
    addRow(3, 1, 44.0, L"", L"", kNotSetInt);
    // addRow has left the shared set open, so it is destroyed to get one that has not been opened
    // yet.
    CMaterialPropertySet::Destroy();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    EXPECT_FALSE(set->IsOpen());
    EXPECT_TRUE(set->OpenSet(-1, -1, L"", L""));
    EXPECT_TRUE(set->IsOpen());
    ASSERT_TRUE(set->OpenSet(3, 1, L"", L""));
    // A -1 in either place means no seek, even with a valid material beside it, so the row found
    // just before stays current and the result is true.
    EXPECT_TRUE(set->OpenSet(3, -1, L"", L""));
    EXPECT_EQ(set->GetDoubleValue(), 44.0) << "the row stays current";
    // Without a seek there is no row to answer for, so the result is the marker and not the 44.0
    // of the current row.
    EXPECT_EQ(set->ReadDoubleValue(-1, 1), kNotSet);

    // Opened again after CloseSet, the set stands on its first row as a new one does, not
    // on the row it was closed on.
    addRow(3, 2, 55.0, L"", L"", kNotSetInt);
    // This reads row (3, 2) and closes the set while standing on it. The open that follows does
    // not seek, so it has to show the first row, property 1 with 44.0, and not 55.0.
    EXPECT_EQ(set->ReadDoubleValue(3, 2), 55.0);
    EXPECT_TRUE(set->OpenSet(3, -1, L"", L""));
    EXPECT_EQ(set->GetMaterialPropertyID(), 1);
    EXPECT_EQ(set->GetDoubleValue(), 44.0);
}

TEST_F(PropertySetTest, ReadDoubleValueClosesTheSetAndKeepsItsConnection) {
    addRow(4, 1, 58.44, L"", L"", kNotSetInt);
    addRow(4, 2, kNotSet, L"", L"text only", kNotSetInt);
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    EXPECT_EQ(set->ReadDoubleValue(4, 1), 58.44);
    EXPECT_FALSE(set->IsOpen());
    EXPECT_EQ(set->ReadDoubleValue(4, 2), kNotSet);
    // A missing row and a row without a number both give the marker, so a caller of
    // ReadDoubleValue cannot tell them apart.
    EXPECT_EQ(set->ReadDoubleValue(4, 3), kNotSet);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PropertySetTest, MaterialClassSelectsTheTableAndAnotherClassReopens) {
    // The same key goes in four times. That works only because each class has a table of its own;
    // in a shared table addRow would already find the row and fail its assertion.
    addRow(7, 1, 1.0, L"", L"", kNotSetInt);
    addRow(7, 1, 2.0, L"", L"", kNotSetInt, L"Velora Pure Components");
    addRow(7, 1, 3.0, L"", L"", kNotSetInt, L"velora inorganics");
    addRow(7, 1, 4.0, L"", L"", kNotSetInt, L"VELORA SOLIDS");
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    // The value tells which table was read: 3.0 can only come from the inorganics. Class names
    // match in either case of letters, and the last case goes back from a class to the default
    // table.
    const struct {
        const wchar_t* materialClass;
        double value;
    } cases[] = {{L"", 1.0},
                 {L"Velora Pure Components", 2.0},
                 {L"Velora Inorganics", 3.0},
                 {L"Velora Solids", 4.0},
                 {L"", 1.0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(set->OpenSet(7, 1, L"", c.materialClass)) << qxm::toUtf8(c.materialClass);
        EXPECT_EQ(set->GetDoubleValue(), c.value) << qxm::toUtf8(c.materialClass);
    }
    // Four flags mean the row was found in SolidsAMP itself; without it the vector would be empty.
    EXPECT_EQ(nullColumns(db.materialsPath(), 7, 1, L"SolidsAMP").size(), 4u);

    EXPECT_FALSE(set->OpenSet(7, 1, L"", L"Velora Gases"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_FALSE(set->IsOpen());
}

TEST_F(PropertySetTest, AnotherPathReplacesTheConnection) {
    qxm::test::ScratchDatabase other("materials.db");
    qxm::test::createDatabase("materials", other.name());
    const std::wstring otherPath = other.name();
    addRow(1, 1, 10.0, L"", L"", kNotSetInt);
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    // The default database already has row (1, 1) with 10.0. That nothing is found here shows that
    // the other path was really opened.
    ASSERT_FALSE(set->OpenSet(1, 1, otherPath, L""));
    set->AddNew();
    set->SetMaterialID(1);
    set->SetMaterialPropertyID(1);
    set->SetDoubleValue(20.0);
    set->Update();
    ASSERT_TRUE(set->OpenSet(1, 1, otherPath, L""));
    EXPECT_EQ(set->GetDoubleValue(), 20.0);
    ASSERT_TRUE(set->OpenSet(1, 1, L"", L""));
    EXPECT_EQ(set->GetDoubleValue(), 10.0);
    CMaterialPropertySet::Destroy();
}

TEST_F(PropertySetTest, DestroyGivesANewClosedSet) {
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    ASSERT_TRUE(set->OpenSet(-1, -1, L"", L""));
    CMaterialPropertySet::Destroy();
    EXPECT_EQ(CMaterialPropertySet::_instance, nullptr);
    set = CMaterialPropertySet::Instance();
    EXPECT_FALSE(set->IsOpen());
    EXPECT_TRUE(set->IsEOF());
    EXPECT_EQ(set->GetDoubleValue(), kNotSet);
}

TEST_F(PropertySetTest, TextOfAnyLengthAndScriptRoundTrips) {
    std::wstring longText;
    // In UTF-8 the last three characters take three, two and four bytes, and 300 repetitions make
    // 2700 characters, so a text cut at a fixed length or converted one byte at a time would not
    // come back the same.
    for (int i = 0; i < 300; ++i) longText += L"Wasser水ß\U0001F9EA";
    // The length is given because a constructor without it would stop at the NUL; the ten
    // characters are three, the NUL and six.
    const std::wstring withNul(L"nul\0inside", 10);
    const std::wstring texts[] = {L"ü", L"Вода H₂O", L"\U0001F600 emoji", longText, withNul};
    // Each text gets a property number of its own, since a repeated key would be found by addRow
    // and fail there.
    long property = 100;
    for (const std::wstring& text : texts) {
        if (db.onServer() && text == withNul) {
            // A server keeps no NUL in a text: refused, never cut short.
            EXPECT_THROW(addRow(9, property, kNotSet, text, text, kNotSetInt), qxm::DbError);
            continue;
        }
        addRow(9, property, kNotSet, text, text, kNotSetInt);
        CMaterialPropertySet* set = CMaterialPropertySet::Instance();
        ASSERT_TRUE(set->OpenSet(9, property, L"", L""));
        EXPECT_EQ(set->GetTextValue(), text) << "case " << property;
        EXPECT_EQ(set->GetValueUOM(), text) << "case " << property;
        ++property;
    }
}

TEST_F(PropertySetTest, EngineErrorsAreShownWithTheEngineTextAndNeverThePassword) {
    QXM_SQLITE_ONLY(
        "files missing, not databases or of an untyped shape; the server's are "
        "ServerDatabaseTest's");
    qxm::test::TempDir dir;
    const auto config = dir.file("qxm.conf");
    // The password is put into the configuration so that it could turn up in a message; without
    // one the search for it below would prove nothing.
    std::ofstream(config) << "database.password = Secr3tPwd!\n";
    setenv(qxm::Configuration::kEnvironmentVariable, config.c_str(), 1);
    // The variable has to point to the new file before the reload, and the cases need the reload
    // to run with the password in force.
    qxm::Configuration::reload();

    std::ofstream(dir.file("garbage.db")) << std::string(5000, 'x');
    qxm::test::createDatabase("project", dir.file("project.db"));  // no property tables
    // Property tables of the wrong shape: a column missing, no primary key.
    qxm::Database::Create(qxm::fromUtf8(dir.file("nocolumn.db").string()),
                          L"CREATE TABLE [ActualMaterialProperty] ([MaterialID] INTEGER, "
                          L"[MaterialPropertyID] INTEGER, [DoubleValue] REAL, [ValueUOM], "
                          L"[TextValue], PRIMARY KEY ([MaterialID], [MaterialPropertyID]));");
    qxm::Database::Create(qxm::fromUtf8(dir.file("nokey.db").string()),
                          L"CREATE TABLE [ActualMaterialProperty] ([MaterialID] INTEGER, "
                          L"[MaterialPropertyID] INTEGER, [DoubleValue] REAL, [ValueUOM], "
                          L"[TextValue], [IntegerValue] INTEGER);");
    // Each file fails at a later stage of opening: no file, no database in it, no table, a column
    // missing, and last the index that seeking needs.
    const struct {
        std::string file;
        const wchar_t* expected;
    } cases[] = {
        {"missing.db", L"does not exist"},
        {"garbage.db", L"file is not a database"},
        {"project.db", L"no table or query [ActualMaterialProperty]"},
        {"nocolumn.db", L"no column [IntegerValue]"},
        {"nokey.db", L"no index PrimaryKey"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the count of one below belongs to this file alone.
        messages.clear();
        const std::wstring path = qxm::fromUtf8(dir.file(c.file).string());
        EXPECT_FALSE(CMaterialPropertySet::Instance()->OpenSet(1, 1, path, L"")) << c.file;
        ASSERT_EQ(messages.texts().size(), 1u) << c.file;
        // Kept before the common set is opened, which adds a message of its own to the recorder.
        const std::wstring text = messages.texts()[0];
        EXPECT_NE(text.find(c.expected), std::wstring::npos) << c.file << ": " << qxm::toUtf8(text);
        EXPECT_EQ(text.find(L"Secr3tPwd"), std::wstring::npos) << c.file;
        EXPECT_EQ(CMaterialCommonSet::Instance()->OpenSet(1, path, L""), FALSE) << c.file;
        EXPECT_EQ(messages.texts().back().find(L"Secr3tPwd"), std::wstring::npos) << c.file;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db"))) << "no file is created";

    // The configuration is shared by the whole process, so it is put back for the tests that
    // follow.
    unsetenv(qxm::Configuration::kEnvironmentVariable);
    qxm::Configuration::reload();
}

// The host's transaction is the host's: a refused write takes back only itself, and the
// host's commit keeps what it wrote before.
TEST_F(PropertySetTest, AFailedWriteInATransactionUndoesOnlyItself) {
    // This row is there for the duplicate key further down to collide with.
    addRow(2, 1, 1.0, L"", L"", kNotSetInt);
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    ASSERT_TRUE(common->OpenSet(2, L"", L""));
    EXPECT_TRUE(common->IsEOF());

    // The transaction is begun through the property set, yet the row written through the common
    // set belongs to it too, because both work on the same database.
    set->BeginTrans();
    common->AddNew();
    common->SetMaterialID(2);
    common->SetMaterialName(L"Half");
    common->Update();
    // Property 5 does not exist yet, so the open returns false and leaves the table ready for the
    // two AddNew calls that follow.
    ASSERT_FALSE(set->OpenSet(2, 5, L"", L""));
    set->AddNew();
    set->SetMaterialID(2);
    set->SetMaterialPropertyID(5);
    set->SetDoubleValue(5.0);
    set->Update();
    // A second row with the key of an existing one breaks the primary key.
    set->AddNew();
    set->SetMaterialID(2);
    set->SetMaterialPropertyID(1);
    try {
        // Key (2, 1) is taken, so this write has to throw; reaching the next line is the failure.
        set->Update();
        FAIL() << "the duplicate key was written";
    } catch (const qxm::DbError& error) {
        // The engine's own words.
        const wchar_t* broken = db.onServer() ? L"duplicate key value violates unique constraint"
                                              : L"UNIQUE constraint failed";
        EXPECT_NE(error.text().find(broken), std::wstring::npos) << qxm::toUtf8(error.text());
    }
    // The refused write must not have ended or spoiled the transaction: this commit has to keep
    // property 5 and the material named Half, with property 1 still at 1.0.
    set->CommitTrans();

    EXPECT_EQ(set->ReadDoubleValue(2, 5), 5.0) << "the host's earlier row stays";
    EXPECT_EQ(set->ReadDoubleValue(2, 1), 1.0);
    ASSERT_TRUE(common->OpenSet(2, L"", L""));
    ASSERT_FALSE(common->IsEOF()) << "the host's master row stays";
    EXPECT_EQ(common->GetMaterialName(), L"Half");

    // The next transaction works as usual.
    set->BeginTrans();
    addRow(2, 6, 6.0, L"", L"", kNotSetInt);
    set->CommitTrans();
    EXPECT_EQ(set->ReadDoubleValue(2, 6), 6.0);
}

TEST_F(PropertySetTest, AReadOnlyFileIsReadButNotWritten) {
    QXM_SQLITE_ONLY("file permissions; the server's read-only role is ServerDatabaseTest's");
    addRow(8, 1, 8.0, L"", L"", kNotSetInt);
    CMaterialPropertySet::Destroy();  // no connection crosses the fork below
    // Mode 0444 takes the write permission from the file, but root may write regardless, which is
    // why the child gives up its privileges first.
    ASSERT_EQ(::chmod(db.materialsFile().c_str(), 0444), 0);
    // In a child process of an unprivileged user, even when the tests run as root.
    const pid_t child = fork();
    if (child == 0) {
        // The child's assertions would not reach the parent's test result, so it answers with its
        // exit status: 0 is success, and each other number names the step that went wrong, such as
        // 5 when the write was accepted.
        int status = 0;
        try {
            // The group is changed first, because a process that has already given up the root
            // user may no longer change its group.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
            qxm::RecordingMessageHandler quiet;
            CMaterialPropertySet* set = CMaterialPropertySet::Instance();
            if (set->ReadDoubleValue(8, 1) != 8.0) _exit(3);
            // Beginning a transaction and opening the row both have to work on a file that can
            // only be read; the refusal is expected from Update.
            set->BeginTrans();
            if (!set->OpenSet(8, 1, L"", L"")) _exit(4);
            set->Edit();
            set->SetDoubleValue(9.0);
            try {
                set->Update();
                status = 5;
            } catch (const qxm::DbError& error) {
                if (error.text().find(L"readonly") == std::wstring::npos) status = 6;
            }
            // The transaction still has to close normally after the refused write, and the value
            // read next has to be the old one.
            set->CommitTrans();
            if (set->ReadDoubleValue(8, 1) != 8.0) status = 7;
        } catch (...) {
            status = 8;
        }
        // _exit leaves without unwinding, so the child's copy of the fixture does not clean up the
        // database the parent is still using.
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // False if a signal ended the child, in which case the exit status below would mean nothing.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(db.materialsFile().c_str(), 0644);
}

TEST_F(PropertySetTest, ALockedDatabaseIsShownAndAFailedCommitKeepsNothing) {
    QXM_SQLITE_ONLY("SQLite's own locks; the server's write lock is ServerDatabaseTest's");
    addRow(1, 1, 1.0, L"", L"", kNotSetInt);
    CMaterialCommonSet::Destroy();
    // Both sets give up their connections so that this process holds nothing on the file when the
    // other one asks for the exclusive lock.
    CMaterialPropertySet::Destroy();
    OtherProcess other(db.materialsPath());
    // Lives until the end of the test and keeps each expected wait for a lock short.
    const BusyTimeout shortWait(50);

    // The other process holds the database: opening either set waits, then shows the
    // engine's text.
    ASSERT_TRUE(other.run(OtherProcess::kExclusive));
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    EXPECT_FALSE(set->OpenSet(1, 1, L"", L""));
    EXPECT_FALSE(CMaterialCommonSet::Instance()->OpenSet(1, L"", L""));
    // One message for each of the two failed opens.
    ASSERT_EQ(messages.texts().size(), 2u);
    for (const std::wstring& text : messages.texts())
        EXPECT_NE(text.find(L"database is locked"), std::wstring::npos) << qxm::toUtf8(text);
    ASSERT_TRUE(other.run(OtherProcess::kEnd));

    // The other process reads inside a transaction: the writes go in, the commit cannot,
    // and none of the transaction's writes stays.
    ASSERT_TRUE(set->OpenSet(1, 1, L"", L""));
    ASSERT_TRUE(other.run(OtherProcess::kReading));
    set->BeginTrans();
    set->Edit();
    set->SetDoubleValue(2.0);
    set->Update();
    addRow(1, 2, 2.0, L"", L"", kNotSetInt);
    try {
        set->CommitTrans();
        // ADD_FAILURE lets the test go on where FAIL would return, so the other process is still
        // told to end its transaction.
        ADD_FAILURE() << "committed while another process reads";
    } catch (const qxm::DbError& error) {
        EXPECT_NE(error.text().find(L"database is locked"), std::wstring::npos) << error.what();
    }
    ASSERT_TRUE(other.run(OtherProcess::kEnd));
    // Nothing is rolled back by hand: the failed commit has ended the transaction itself. The
    // edited row is back at 1.0 and the added one is gone.
    EXPECT_EQ(set->ReadDoubleValue(1, 1), 1.0);
    EXPECT_EQ(set->ReadDoubleValue(1, 2), kNotSet);

    // Once the other process is done, the same writes commit.
    set->BeginTrans();
    // Works only if the first attempt left nothing behind, since addRow asserts that row (1, 2)
    // does not exist.
    addRow(1, 2, 2.0, L"", L"", kNotSetInt);
    set->CommitTrans();
    EXPECT_EQ(set->ReadDoubleValue(1, 2), 2.0);
}

}  // namespace

namespace {

// A transaction belongs to the file, not to the set that began it: the sets are destroyed
// and made again all the time (every component load, every record's Destroy).
TEST_F(PropertySetTest, ATransactionOutlivesTheSetsThatBeganIt) {
    CMaterialPropertySet::Instance()->BeginTrans();
    addRow(1, 1, 1.0, L"", L"", kNotSetInt);
    CMaterialPropertySet::Destroy();
    CMaterialCommonSet::Destroy();
    // Both sets were destroyed above, so this row is written by a new object and still has to join
    // the open transaction.
    addRow(1, 2, 2.0, L"", L"", kNotSetInt);
    {
        qxm::Database other;
        // Another spelling of the path; on a server the same connect string.
        other.Open(qxm::ConnectString::make(
            db.onServer() ? db.materialsPath()
                          : qxm::fromUtf8(db.dir().string()) + L"/./materials.db",
            L""));
        // A depth of 1 means that the new connection found the running transaction and did not
        // begin another on top of it.
        EXPECT_EQ(other.GetTransactionDepth(), 1) << "another spelling of the path is in it too";
    }
    // Destroyed once more so that the set that commits is neither the one that began nor one that
    // wrote.
    CMaterialPropertySet::Destroy();
    CMaterialPropertySet::Instance()->CommitTrans();
    CMaterialPropertySet::Destroy();
    EXPECT_EQ(CMaterialPropertySet::Instance()->ReadDoubleValue(1, 1), 1.0);
    EXPECT_EQ(CMaterialPropertySet::Instance()->ReadDoubleValue(1, 2), 2.0);
    qxm::Database after;
    after.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    // One begin and one commit balance out, although different objects made the calls.
    EXPECT_EQ(after.GetTransactionDepth(), 0);
}

// Processes that read a row and write it back in one transaction wait for each other
// instead of failing on the lock: none of their updates is lost. The wait is long: a process
// that commits and begins again at once takes the lock before those that sleep between their
// tries, so on a loaded machine one writer may wait out the whole run of another, and the
// default timeout would then report a failure (clearly, losing nothing). Whatever the timing,
// the row counts exactly the transactions that reported their commit.
TEST_F(PropertySetTest, ReadModifyWriteTransactionsOfSeveralProcessesAllGoIn) {
    addRow(1, 1, 0.0, L"", L"", kNotSetInt);
    // An SQLite connection must not be carried across a fork, so the parent drops its own and each
    // child opens a new one through Instance.
    CMaterialPropertySet::Destroy();
    const BusyTimeout longWait(120'000);
    constexpr int kProcesses = 4, kTransactions = 50;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            // Becomes the exit status, which has room for 0 to 255; at most 50 transactions can
            // fail, so the count always fits.
            int failed = 0;
            for (int t = 0; t < kTransactions; ++t) {
                try {
                    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
                    // The transaction begins before the value is read. If two processes could both
                    // read 7 first, both would write 8 and one update would be lost.
                    set->BeginTrans();
                    // Thrown as a DbError so that a failed open is counted by the same handler as
                    // a failed write or commit.
                    if (!set->OpenSet(1, 1, L"", L"")) throw qxm::DbError(L"row not found");
                    const double value = set->GetDoubleValue();
                    set->Edit();
                    set->SetDoubleValue(value + 1);
                    set->Update();
                    set->CommitTrans();
                } catch (const qxm::DbError& error) {
                    ++failed;
                    std::fprintf(stderr, "transaction %d: %s\n", t, error.what());
                }
            }
            // Leaves without running the fixture's teardown, which belongs to the parent.
            _exit(failed);
        }
        children.push_back(child);
    }
    int committed = 0;
    for (pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        // A child that did not exit normally reports no count, so its transactions are taken as
        // failed.
        const int failed = WIFEXITED(status) ? WEXITSTATUS(status) : kTransactions;
        EXPECT_EQ(failed, 0) << "transactions of a process failed";
        committed += kTransactions - failed;
    }
    // The row starts at 0 and each commit adds one, so it has to equal the number of reported
    // commits; the next check asks for the full 4 times 50, which is 200.
    EXPECT_EQ(CMaterialPropertySet::Instance()->ReadDoubleValue(1, 1), committed);
    EXPECT_EQ(committed, kProcesses * kTransactions);
    // Covers the parent's recorder only, as each child writes to its own copy.
    EXPECT_TRUE(messages.empty());
}

}  // namespace
