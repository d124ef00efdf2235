/*
 * Exercises Recordset against a real database built from one small script: moving, seeking,
 * finding, editing, filtering and reading again, for the table, dynaset and snapshot types. Each
 * test opens its record sets on the fixture's connection and then compares the rows they show with
 * the rows the script put in. Order matters in most of them: a write goes AddNew or Edit, then the
 * setters, then Update, and a new parameter or filter takes effect at the next Requery. Several
 * tests use two record sets, or a statement run directly, to see what one shows after another has
 * written.
 */
#include <gtest/gtest.h>

#include "ServerDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::Database;
using qxm::DbError;
using qxm::DbKey;
using qxm::EditMode;
using qxm::Recordset;
using qxm::RecordsetType;

// The data is chosen so that mistakes show. The rows of [Row] go in out of key order, so reading
// them sorted proves that the index is used, and (3, 5) has a null value. [Log] has no key at all.
// [QryThing] sorts by name, not by identifier, and can be written through its INSTEAD OF triggers,
// while [QryNames] leaves out the key and has none.
constexpr const wchar_t* kScript =
    LR"(
CREATE TABLE [Row] ([A] INTEGER NOT NULL, [B] INTEGER NOT NULL, [Value] REAL, [Note] VARCHAR(255),
                    PRIMARY KEY ([A], [B])) WITHOUT ROWID;
CREATE TABLE [Phase] ([PhaseID] INTEGER PRIMARY KEY AUTOINCREMENT, [Phase] VARCHAR(255), [Owner] INTEGER);
CREATE INDEX [PhaseName] ON [Phase] ([Phase]);
CREATE TABLE [Log] ([Text] VARCHAR(255));
CREATE TABLE [Thing] ([ThingID] INTEGER PRIMARY KEY, [MaterialID] INTEGER, [Name] VARCHAR(255));
CREATE VIEW [QryThing] AS SELECT [ThingID], [MaterialID], [Name] FROM [Thing] ORDER BY [Name];
CREATE TRIGGER [QryThing_Insert] INSTEAD OF INSERT ON [QryThing]
BEGIN INSERT INTO [Thing] VALUES (NEW.[ThingID], NEW.[MaterialID], NEW.[Name]); END;
CREATE TRIGGER [QryThing_Update] INSTEAD OF UPDATE ON [QryThing]
BEGIN UPDATE [Thing] SET [ThingID] = NEW.[ThingID], [MaterialID] = NEW.[MaterialID],
      [Name] = NEW.[Name] WHERE [ThingID] = OLD.[ThingID]; END;
CREATE TRIGGER [QryThing_Delete] INSTEAD OF DELETE ON [QryThing]
BEGIN DELETE FROM [Thing] WHERE [ThingID] = OLD.[ThingID]; END;
CREATE VIEW [QryNames] AS SELECT [MaterialID], [Name] FROM [Thing] ORDER BY [ThingID];
INSERT INTO [Row] VALUES (2, 1, 2.1, 'b'), (1, 2, 1.2, NULL), (1, 1, 1.1, 'a'), (3, 5, NULL, 'c');
INSERT INTO [Thing] VALUES (1, 10, 'delta'), (2, 10, 'alpha'), (3, 20, 'charlie'), (4, 30, 'bravo');
)";

// The test framework makes a new fixture for every test, so the database object and the connection
// are not shared, and the tests may change rows freely and run in any order.
class RecordsetTest : public ::testing::Test {
protected:
    // Runs before each test body, when rowsDatabase has already been constructed and its name can
    // be asked for.
    void SetUp() override { db.Open(qxm::ConnectString::make(rowsDatabase.name(), L"")); }

    // The values of one column from the current row to the end.
    static std::vector<std::wstring> walk(Recordset& rows, const wchar_t* column) {
        // Starts at the current row, not at the first, and leaves the record set at its end. A
        // second walk therefore needs MoveFirst or Requery before it. Null values come out as
        // empty texts.
        std::vector<std::wstring> values;
        for (; !rows.IsEOF(); rows.MoveNext()) values.push_back(rows.GetText(column));
        return values;
    }

    // Declared before the connection, so it is destroyed after it: the connection is gone before
    // the database it was opened on.
    qxm::test::ScriptDatabase rowsDatabase{kScript, "rows.db"};
    Database db;
};

// Follows one table through its primary key: a full walk, the steps at the end, then a Seek with
// each comparison.
TEST_F(RecordsetTest, TableTypeMovesInIndexOrderAndSeeks) {
    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"[Row]");
    // The script gives no index this name; it selects the order of the table's primary key. The
    // walk after it begins at (1, 1), so the first row is current without a MoveFirst.
    rows.SetCurrentIndex(L"PrimaryKey");
    EXPECT_FALSE(rows.IsBOF());
    // In key order the rows are (1, 1), (1, 2), (2, 1) and (3, 5). The last has a null value,
    // which reads as an empty text.
    EXPECT_EQ(walk(rows, L"Value"), (std::vector<std::wstring>{L"1.1", L"1.2", L"2.1", L""}));
    EXPECT_TRUE(rows.IsEOF());
    // The end is a position of its own, one past the last row. Moving on from it is an error,
    // while moving back from it reaches the last row, (3, 5).
    EXPECT_THROW(rows.MoveNext(), DbError);
    rows.MovePrevious();
    EXPECT_EQ(rows.GetLong(L"A"), 3);

    // A key may give just the first columns: {2} finds (2, 1). The inequalities take the nearest
    // row in index order: from (1, 3), which does not exist, >= goes on to (2, 1), and < (2, 1)
    // gives (1, 2), the row just before it and not the first of the table. No row lies at or below
    // {0}.
    const struct {
        const wchar_t* comparison;
        DbKey key;
        bool found;
        long a, b;
    } cases[] = {
        {L"=", {std::int64_t{1}, std::int64_t{2}}, true, 1, 2},
        {L"=", {std::int64_t{1}, std::int64_t{3}}, false, 0, 0},
        {L"=", {std::int64_t{2}}, true, 2, 1},
        {L">=", {std::int64_t{1}, std::int64_t{3}}, true, 2, 1},
        {L">", {std::int64_t{2}, std::int64_t{1}}, true, 3, 5},
        {L"<", {std::int64_t{2}, std::int64_t{1}}, true, 1, 2},
        {L"<=", {std::int64_t{0}}, false, 0, 0},
    };
    // All cases run on the same record set, so a search that follows a failed one also shows that
    // the failure did not harm it.
    for (const auto& c : cases) {
        EXPECT_EQ(rows.Seek(c.comparison, c.key), c.found) << qxm::toUtf8(c.comparison);
        if (!c.found) {
            // A failed Seek does not fall back to the row that was current before. Reading then
            // throws, so a caller that ignores the result cannot take an old row for the one it
            // sought.
            EXPECT_FALSE(rows.HasCurrentRecord());
            EXPECT_THROW(rows.GetLong(L"A"), DbError);
            continue;
        }
        EXPECT_EQ(rows.GetLong(L"A"), c.a) << qxm::toUtf8(c.comparison);
        EXPECT_EQ(rows.GetLong(L"B"), c.b) << qxm::toUtf8(c.comparison);
    }
    EXPECT_TRUE(rows.Seek(1, 1));
    rows.MoveNext();
    EXPECT_EQ(rows.GetLong(L"B"), 2) << "moves go on from the sought row";
    // An unknown comparison or index name is an error and not a search without result, which would
    // return false.
    EXPECT_THROW(rows.Seek(L"~", DbKey{std::int64_t{1}}), DbError);
    EXPECT_THROW(rows.SetCurrentIndex(L"NoSuchIndex"), DbError);
}

// Callers get no separate null from the typed getters: 1e35 stands for it among doubles and the
// empty text among texts. The same two values, when set, are stored as null.
TEST_F(RecordsetTest, TypedAccessUsesTheNullMarkers) {
    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"Row");
    rows.SetCurrentIndex(L"PrimaryKey");
    ASSERT_TRUE(rows.Seek(3, 5));
    // The same null field gives a different marker for each type it is read as.
    EXPECT_EQ(rows.GetDouble(L"Value"), 1e35);
    EXPECT_EQ(rows.GetText(L"Value"), L"");
    ASSERT_TRUE(rows.Seek(1, 2));
    EXPECT_EQ(rows.GetText(L"[Note]"), L"");
    // The stored value is 1.2.
    EXPECT_EQ(rows.GetLong(L"Value"), 1) << "a double reads truncated";
    // Writes both markers and moves the row from key (1, 2) to (1, 9) in the same edit.
    rows.Edit();
    rows.SetDouble(L"Value", 1e35);
    rows.SetText(L"Note", L"");
    rows.SetLong(L"B", 9);  // the key itself may change
    rows.Update();
    // The record set follows the row to its new key. If it still looked for (1, 2), there would be
    // no row to read here.
    EXPECT_EQ(rows.GetLong(L"B"), 9);
    ASSERT_TRUE(rows.Seek(1, 9));
    // IsFieldNull tells a stored null from a stored 1e35 or empty text, which the getters alone
    // cannot.
    EXPECT_TRUE(rows.IsFieldNull(L"Value"));
    EXPECT_TRUE(rows.IsFieldNull(L"Note"));
    // The old key must be gone, so the edit changed the row and did not add a second one. This
    // failed search also leaves no current record, which the next check relies on.
    EXPECT_FALSE(rows.Seek(1, 2));
    EXPECT_THROW(rows.Edit(), DbError) << "no current record";
    EXPECT_THROW(rows.GetFieldIndex(L"Nope"), DbError);
}

// Covers the whole course of adding rows: identifiers given by the database, the way to reach a
// new row, and what stays current afterwards.
TEST_F(RecordsetTest, AddNewUpdateAndTheLastModifiedRow) {
    Recordset phases(db);
    phases.Open(RecordsetType::Dynaset, L"Phase");
    // With no rows the record set is at its beginning and at its end at once; this is how a caller
    // recognizes an empty one.
    EXPECT_TRUE(phases.IsBOF() && phases.IsEOF());
    for (const wchar_t* name : {L"Liquid1", L"Gas"}) {
        phases.AddNew();
        EXPECT_EQ(phases.GetEditMode(), EditMode::AddNew);
        phases.SetText(L"Phase", name);
        phases.Update();
        // Update does not move to the new row. The bookmark from GetLastModified is the way to it,
        // and to the identifier it was given.
        phases.SetBookmark(phases.GetLastModified());
        EXPECT_EQ(phases.GetText(L"Phase"), name);
    }
    EXPECT_EQ(phases.GetLong(L"PhaseID"), 2) << "the database assigns the identifiers";
    phases.MoveFirst();
    EXPECT_EQ(walk(phases, L"Phase"), (std::vector<std::wstring>{L"Liquid1", L"Gas"}));

    // The record current before AddNew stays current after its Update.
    phases.MoveFirst();
    phases.AddNew();
    phases.SetText(L"Phase", L"Solid");
    phases.Update();
    EXPECT_EQ(phases.GetText(L"Phase"), L"Liquid1");
    // CancelUpdate drops the values and returns to the record that was current before. The count
    // of 3 below is Liquid1, Gas and Solid, without the cancelled row.
    phases.AddNew();
    phases.SetText(L"Phase", L"never");
    phases.CancelUpdate();
    EXPECT_EQ(phases.GetText(L"Phase"), L"Liquid1");
    EXPECT_EQ(phases.GetRecordCount(), 3);

    // A table without a declared key is found by its row identity.
    Recordset log(db);
    log.Open(RecordsetType::Table, L"Log");
    // No field is set in between, so this stores a row of nulls; an AddNew without values is not
    // an error.
    log.AddNew();
    log.Update();
    log.SetBookmark(log.GetLastModified());
    EXPECT_TRUE(log.IsFieldNull(L"Text"));
    EXPECT_THROW(log.Update(), DbError) << "Update without AddNew or Edit";
}

// A parameter is matched to a column by its name without the leading p, so pMaterialID restricts
// [MaterialID]. The value -1 lifts the restriction and does not look for -1.
TEST_F(RecordsetTest, DynasetsTakeTheParameterAndTheFilter) {
    Recordset things(db);
    // Set before Open, so the first reading is already restricted: two of the four things have
    // material 10, and the view gives them by name.
    things.SetParameter(L"pMaterialID", 10);
    things.Open(RecordsetType::Dynaset, L"QryThing");
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"alpha", L"delta"}));
    things.SetParameter(L"pMaterialID", -1);
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"),
              (std::vector<std::wstring>{L"alpha", L"bravo", L"charlie", L"delta"}));
    // The filter works on all four rows, the parameter still being -1. Bravo (30) and charlie (20)
    // pass the first condition, delta passes by its name, and alpha, with material 10, falls out.
    things.SetFilter(L"[MaterialID] >= 20 OR [Name] LIKE 'd%'");
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"bravo", L"charlie", L"delta"}));

    // A filter has to be a single condition. The text is accepted when set and refused at Requery,
    // before the second statement can run.
    things.SetFilter(L"[Name] = 'x' OR 1=1; DROP TABLE [Thing]");
    EXPECT_THROW(things.Requery(), DbError);
    things.SetFilter(L"");
    // The column is looked up at Requery, so a parameter that fits no column fails there and not
    // when it is set. It stays until ClearParameters removes it, which the last Requery needs.
    things.SetParameter(L"pNoColumn", 1);
    EXPECT_THROW(things.Requery(), DbError);
    things.ClearParameters();
    things.Requery();
    EXPECT_EQ(things.GetRecordCount(), 4) << "the table is intact";
}

// Matches come in the order of the record set, here by name: alpha has identifier 2 and still
// comes before delta, which has 1.
TEST_F(RecordsetTest, FindFirstAndFindNextFollowTheRecordSetsOrder) {
    Recordset things(db);
    things.Open(RecordsetType::Dynaset, L"QryThing");
    ASSERT_TRUE(things.FindFirst(L"[MaterialID] = 10"));
    EXPECT_EQ(things.GetText(L"Name"), L"alpha");
    ASSERT_TRUE(things.FindNext(L"[MaterialID] = 10"));
    EXPECT_EQ(things.GetText(L"Name"), L"delta");
    // A search without a match leaves the current record alone, unlike Seek, so a loop over
    // FindNext ends on the last match.
    EXPECT_FALSE(things.FindNext(L"[MaterialID] = 10"));
    EXPECT_EQ(things.GetText(L"Name"), L"delta") << "no match keeps the position";
    // The doubled quotes belong to one string, so this compares the name with a single odd text
    // and finds nothing. Were the quotes to end the string, the OR would match every row.
    EXPECT_FALSE(things.FindFirst(L"[Name] = 'x'' OR ''1''=''1'"));
    EXPECT_THROW(things.FindFirst(L"[Secret] = 1"), DbError);
    EXPECT_THROW(things.FindFirst(L"[Name] = 'x'; DELETE FROM Thing"), DbError);
    EXPECT_EQ(things.GetRecordCount(), 4);

    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"Row");
    rows.SetCurrentIndex(L"PrimaryKey");
    // In key order the notes are a, null, b and c. FindNext has to pass over the null of (1, 2) to
    // reach b.
    ASSERT_TRUE(rows.FindFirst(L"[Note] IS NOT NULL"));
    EXPECT_EQ(rows.GetText(L"Note"), L"a");
    ASSERT_TRUE(rows.FindNext(L"[Note] IS NOT NULL"));
    EXPECT_EQ(rows.GetText(L"Note"), L"b");

    // Finding works without a key as well. This view is ordered by [ThingID], so the first match
    // is delta and the next is alpha.
    Recordset names(db);  // a query without the key of its table
    names.Open(RecordsetType::Dynaset, L"QryNames");
    ASSERT_TRUE(names.FindFirst(L"[MaterialID] = 10"));
    ASSERT_TRUE(names.FindNext(L"[MaterialID] = 10"));
    EXPECT_EQ(names.GetText(L"Name"), L"alpha");
}

// The record set writes to the view, and the view's INSTEAD OF triggers carry each write to
// [Thing].
TEST_F(RecordsetTest, WritingThroughAQueryAndDeletingWhileMoving) {
    Recordset things(db);
    things.Open(RecordsetType::Dynaset, L"QryThing");
    ASSERT_TRUE(things.FindFirst(L"[Name] = 'charlie'"));
    things.Edit();
    things.SetText(L"Name", L"charlie2");
    things.Update();
    // The edited row stays current and shows its new name, although the name is what the view
    // sorts by.
    EXPECT_EQ(things.GetText(L"Name"), L"charlie2");
    // [ThingID] is left unset, so the trigger hands a null to the table, which gives the number
    // after its highest, 4.
    things.AddNew();
    things.SetLong(L"MaterialID", 40);
    things.SetText(L"Name", L"echo");
    things.Update();
    things.SetBookmark(things.GetLastModified());
    EXPECT_EQ(things.GetLong(L"ThingID"), 5) << "the next identifier of the table";

    things.MoveFirst();  // alpha
    // The deleted row leaves a gap: nothing is current, but the place is kept, so MoveNext goes
    // from alpha to bravo and does not skip a row. This lets a loop delete while it moves.
    things.Delete();
    EXPECT_FALSE(things.HasCurrentRecord());
    things.MoveNext();
    EXPECT_EQ(things.GetText(L"Name"), L"bravo");
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"),
              (std::vector<std::wstring>{L"bravo", L"charlie2", L"delta", L"echo"}));

    // Another record set's delete is skipped, not shown.
    Recordset other(db);
    other.Open(RecordsetType::Table, L"Thing");
    other.SetCurrentIndex(L"PrimaryKey");
    // Thing 1 is delta. The first record set read its rows before this and is not asked to read
    // them again, so it has to notice on moving that the row is gone.
    ASSERT_TRUE(other.Seek(L"=", {std::int64_t{1}}));
    other.Delete();
    things.MoveFirst();
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"bravo", L"charlie2", L"echo"}));

    Recordset names(db);
    names.Open(RecordsetType::Dynaset, L"QryNames");
    // Such rows can be read but not told apart: nothing says which row of the table a change is
    // meant for.
    EXPECT_THROW(names.Edit(), DbError) << "rows without a key cannot be edited";
    EXPECT_THROW(names.Delete(), DbError);
    Recordset query(db);
    // The table type needs a stored table with its indexes, so a view is refused, though a dynaset
    // opens it. After each failure the same object can be tried again, and it is still closed at
    // the end.
    EXPECT_THROW(query.Open(RecordsetType::Table, L"QryThing"), DbError);
    EXPECT_THROW(query.Open(RecordsetType::Dynaset, L"NoSuchTable"), DbError);
    EXPECT_THROW(query.Open(RecordsetType::Dynaset, L""), DbError);
    EXPECT_FALSE(query.IsOpen());
}

// The setters do not complain when no edit was begun; Update does. What has been set must then
// vanish, or the record set would show values the database does not hold.
TEST_F(RecordsetTest, UpdateWithoutAnEditLeavesTheRowAsStored) {
    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"Row");
    rows.SetCurrentIndex(L"PrimaryKey");
    ASSERT_TRUE(rows.Seek(1, 1));
    rows.SetDouble(L"Value", 9.0);
    rows.SetText(L"Note", L"changed");
    EXPECT_THROW(rows.Update(), DbError);
    EXPECT_EQ(rows.GetDouble(L"Value"), 1.1) << "a value that was not written is not shown";
    EXPECT_EQ(rows.GetText(L"Note"), L"a");

    // The same for a dynaset on a view, whose first row by name is alpha.
    Recordset things(db);
    things.Open(RecordsetType::Dynaset, L"QryThing");
    things.SetText(L"Name", L"changed");
    EXPECT_THROW(things.Update(), DbError);
    EXPECT_EQ(things.GetText(L"Name"), L"alpha");
}

// Checks that a write which fails takes back neither the transaction around it nor the rows
// written earlier in it.
TEST_F(RecordsetTest, AFailedWriteInATransactionUndoesOnlyItself) {
    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"Row");
    db.BeginTrans();
    rows.AddNew();
    rows.SetLong(L"A", 7);
    rows.SetLong(L"B", 7);
    rows.Update();
    rows.AddNew();
    // [B] is left unset on purpose; the column is NOT NULL, so the database itself refuses the
    // row.
    rows.SetLong(L"A", 8);  // [B] may not be null
    EXPECT_THROW(rows.Update(), DbError);
    EXPECT_EQ(db.GetTransactionDepth(), 1) << "the transaction stays open";
    db.CommitTrans();
    // Seek needs an index, and the table was opened without choosing one.
    rows.SetCurrentIndex(L"PrimaryKey");
    EXPECT_TRUE(rows.Seek(7, 7)) << "the row written before the failed one is kept";
    // The four rows of the script and (7, 7).
    EXPECT_EQ(rows.GetRecordCount(), 5);
}

// A snapshot reads its rows whole, in key order, with the dynaset's parameter: a later change
// shows only after Requery, and its rows cannot be changed through it.
TEST_F(RecordsetTest, SnapshotsReadTheirRowsOnceAndAreReadOnly) {
    // pA fits the column [A], so the snapshot holds (1, 1) and (1, 2), the first with the note a
    // and the second with a null.
    Recordset rows(db);
    rows.SetParameter(L"pA", 1);
    rows.Open(RecordsetType::Snapshot, L"Row");
    EXPECT_EQ(rows.GetType(), RecordsetType::Snapshot);
    EXPECT_EQ(rows.GetRecordCount(), 2);
    EXPECT_FALSE(rows.IsFieldNull(L"Note"));

    // Changes a row the snapshot holds, past the record set but on the same connection. The walk
    // after it must still give the old text.
    db.Execute(L"UPDATE [Row] SET [Note] = 'changed' WHERE [A] = 1 AND [B] = 1");
    EXPECT_EQ(walk(rows, L"Note"), (std::vector<std::wstring>{L"a", L""}));
    // Reads again and starts at the first row, which the walk before had left behind.
    rows.Requery();
    EXPECT_EQ(walk(rows, L"Note"), (std::vector<std::wstring>{L"changed", L""}));

    rows.MoveFirst();
    // Each way of beginning a write is refused at once and not at Update, and none may leave an
    // edit half begun, as the edit mode shows.
    EXPECT_THROW(rows.Edit(), DbError);
    EXPECT_THROW(rows.Delete(), DbError);
    EXPECT_THROW(rows.AddNew(), DbError);
    EXPECT_EQ(rows.GetEditMode(), EditMode::None);

    // With -1 all four rows are read, and their [B] values follow the order of the whole key: 1
    // and 2 under [A] = 1, then 1, then 5.
    Recordset every(db);
    every.SetParameter(L"pA", -1);
    every.Open(RecordsetType::Snapshot, L"Row");
    EXPECT_EQ(walk(every, L"B"), (std::vector<std::wstring>{L"1", L"2", L"1", L"5"}));
}

// Inside a transaction a dynaset asked for the same rows again takes what its query read
// (the transaction reads one state); what it shows is still the rows as stored: a value set
// without an edit is not kept, and a write through the connection shows at the next Requery.
TEST_F(RecordsetTest, RequeryInsideATransactionShowsTheRowsAsStored) {
    // Rows read once may be used again within the transaction, so the test has to stay inside it
    // up to its last walk.
    db.BeginTrans();
    Recordset things(db);
    things.SetParameter(L"pMaterialID", 10);
    things.Open(RecordsetType::Dynaset, L"QryThing");
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"alpha", L"delta"}));

    things.Requery();
    // Set without an Edit, and on rows that may be used again: if the text got into the kept rows,
    // it would show up after the next Requery.
    things.SetText(L"Name", L"not written");
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"alpha", L"delta"}));

    // Thing 1 is delta. After this write the kept rows are out of date, and Requery has to read
    // anew; echo still sorts after alpha.
    db.Execute(L"UPDATE [Thing] SET [Name] = 'echo' WHERE [ThingID] = 1");
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"alpha", L"echo"}));

    // The writes now come from a second record set on the same connection: alpha, its first row,
    // is deleted and foxtrot is added. The first record set must show both, which leaves echo and
    // foxtrot.
    Recordset other(db);
    other.SetParameter(L"pMaterialID", 10);
    other.Open(RecordsetType::Dynaset, L"QryThing");
    other.Delete();  // alpha
    other.AddNew();
    other.SetLong(L"ThingID", 5);
    other.SetLong(L"MaterialID", 10);
    other.SetText(L"Name", L"foxtrot");
    other.Update();
    things.Requery();
    EXPECT_EQ(walk(things, L"Name"), (std::vector<std::wstring>{L"echo", L"foxtrot"}));
    db.CommitTrans();
}

}  // namespace
