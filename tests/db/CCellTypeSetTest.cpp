/*
 * Checks how CCellTypeSet looks up a cell in the database of one calculation step and reports its
 * phase and identifier. The fixture fills step 7 with three rows, and the tests then open sets by
 * step and cell, sometimes changing the rows between two lookups. A lookup that merely finds
 * nothing returns false in silence, while a closed database or a missing table also leaves one
 * message in the recorder. The set borrows the step's database, which has to stay open after the
 * set is gone.
 */
#include <gtest/gtest.h>

#include "ClosedDatabaseHost.h"
#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "StepDatabase.h"
#include "qxmaterial/db/CCellTypeSet.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

using qxm::test::SchemaDatabase;

constexpr long kStep = 7;

// Step 7 places cell material 20 in "cell1" and 21 in "cell2"; a third row has no cell.
class CellTypes : public ::testing::Test {
protected:
    CellTypes() {
        execute(kStep,
                L"INSERT INTO [CellType] ([ID], [CellID], [CellPhase]) VALUES "
                L"(1, 20, 'cell1'), (2, 21, 'cell2'), (3, NULL, 'cell2')");
    }
    void SetUp() override {
        QXM_SQLITE_ONLY(
            "the connection manager's step databases are files in the project's folder");
    }
    // Writes through a Database object of its own, so the set under test can see the change only
    // by reading the database again.
    void execute(long step, const std::wstring& sql) {
        qxm::Database database;
        database.Open(qxm::ConnectString::make(qxm::test::stepDatabase(db, step), L""));
        database.Execute(sql);
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(CellTypes, ACellIsFoundByItsIdentifier) {
    struct Case {
        long cellID;
        bool found;
        const wchar_t* phase;
        long foundCellID;
    };
    // Cell 21 is in the second row, so finding it means passing the first. The found identifier is
    // 0 both when nothing matches and when -1 was asked for, so the returned flag is needed to
    // tell these apart.
    const Case cases[] = {
        {21, true, L"cell2", 21}, {20, true, L"cell1", 20},
        {99, false, L"", 0},      {0, false, L"", 0},  // the row without a cell is not cell 0
        {-1, true, L"cell1", 0},                       // any cell: the first row
    };
    for (const Case& c : cases) {
        // A new set for each case keeps the phase found by the case before from leaking into a
        // failed lookup.
        CCellTypeSet set;
        EXPECT_EQ(set.OpenSet(kStep, c.cellID) != FALSE, c.found) << c.cellID;
        EXPECT_EQ(set.GetCellPhase(), c.phase) << c.cellID;
        EXPECT_EQ(set.GetFoundCellID(), c.foundCellID) << c.cellID;
        EXPECT_EQ(set.GetStepID(), kStep);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CellTypes, ALookupOnAnOpenSetSearchesAgainFromTheFirstRow) {
    CCellTypeSet set;
    ASSERT_TRUE(set.OpenSet(kStep, 21));
    // The row of cell 20 lies before that of 21, so a search going on from the current row would
    // miss it.
    ASSERT_TRUE(set.OpenSet(kStep, 20));
    EXPECT_EQ(set.GetCellPhase(), L"cell1");
    EXPECT_FALSE(set.OpenSet(kStep, 22));
    execute(kStep, L"INSERT INTO [CellType] ([ID], [CellID], [CellPhase]) VALUES (4, 22, 'cell1')");
    EXPECT_TRUE(set.OpenSet(kStep, 22));  // read afresh

    execute(8, L"INSERT INTO [CellType] ([ID], [CellID], [CellPhase]) VALUES (1, 30, 'cell2')");
    EXPECT_TRUE(set.OpenSet(8, 30));
    EXPECT_EQ(set.GetStepID(), 8);
    EXPECT_FALSE(set.OpenSet(8, 20));  // 20 is a cell of step 7 only
}

TEST_F(CellTypes, TheStepDatabaseStaysOpenForItsOwner) {
    {
        CCellTypeSet set;
        ASSERT_TRUE(set.OpenSet(kStep, 20));
        set.CloseSet();
        EXPECT_FALSE(set.IsOpen());
        ASSERT_TRUE(set.OpenSet(kStep, 21));
    }
    ASSERT_NE(currentStepDB(kStep), nullptr);
    EXPECT_TRUE(currentStepDB(kStep)->IsOpen());
}

TEST_F(CellTypes, AStepWithoutADatabaseIsNotFoundSilently) {
    CCellTypeSet set;
    EXPECT_FALSE(set.OpenSet(42, 20));
    EXPECT_FALSE(set.OpenSet(-5, 20));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CellTypes, AClosedStepDatabaseIsSaidSo) {
    qxm::test::ClosedDatabaseHost host;
    CCellTypeSet set;
    EXPECT_FALSE(set.OpenSet(qxm::test::ClosedDatabaseHost::kStep, 20));
    // Comparing the whole list also proves that the message was shown just once.
    EXPECT_EQ(messages.texts(), std::vector<std::wstring>{L"Database file is not opened yet!"});
    EXPECT_FALSE(set.OpenSet(8, 20));  // a step the host does not know: no message
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(CellTypes, AStepDatabaseWithoutTheTableShowsTheEnginesError) {
    execute(kStep, L"DROP TABLE [CellType]");
    CCellTypeSet set;
    EXPECT_FALSE(set.OpenSet(kStep, 20));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"CellType"), std::wstring::npos);
    EXPECT_FALSE(set.IsOpen());
}

}  // namespace
