#include <gtest/gtest.h>

#include <dbconnection/CDBConnectionMngr.h>

#include <tuple>
#include <vector>

#include "SchemaDatabase.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

using qxm::test::SchemaDatabase;

// (material, component, amount) of every row from the current one to the end.
std::vector<std::tuple<long, long, double>> rowsOf(CMixtureSet& set) {
    std::vector<std::tuple<long, long, double>> rows;
    for (; !set.IsEOF(); set.MoveNext())
        rows.emplace_back(set.GetMaterialID(), set.GetComponentID(), set.GetAmount());
    return rows;
}

// Mixture 20 of components 1 and 2, mixture 21 of component 3.
class MixtureRows : public ::testing::Test {
protected:
    MixtureRows() {
        db.execute(
            L"INSERT INTO [MixtureComponent] ([MaterialID], [ComponentID], [Phase], [Amount], "
            L"[AmountUOM]) VALUES (20, 1, 'Liquid1', 0.7, 'kmol'), (21, 3, 'Gas', 5, 'kg'), "
            L"(20, 2, 'Liquid1', 0.3, 'kmol')");
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(MixtureRows, AMixtureGivesItsComponentsInRowOrder) {
    CMixtureSet set;
    ASSERT_TRUE(set.OpenSet(20));
    EXPECT_EQ(set.GetPhase(), L"Liquid1");
    EXPECT_EQ(set.GetAmountUOM(), L"kmol");
    using Rows = std::vector<std::tuple<long, long, double>>;
    EXPECT_EQ(rowsOf(set), (Rows{{20, 1, 0.7}, {20, 2, 0.3}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MixtureRows, MinusOneGivesTheRowsOfEveryMixture) {
    CMixtureSet set;
    ASSERT_TRUE(set.OpenSet(-1));
    EXPECT_EQ(rowsOf(set).size(), 3u);
}

TEST_F(MixtureRows, AnOpenSetIsKeptUntilClosed) {
    CMixtureSet set;
    ASSERT_TRUE(set.OpenSet(20));
    ASSERT_TRUE(set.OpenSet(21));
    EXPECT_EQ(set.GetMaterialID(), 20);
    set.CloseSet();
    EXPECT_FALSE(set.IsOpen());
    ASSERT_TRUE(set.OpenSet(21));
    EXPECT_EQ(set.GetComponentID(), 3);
}

TEST_F(MixtureRows, AMaterialWithoutRowsIsAtItsEndAtOnce) {
    CMixtureSet set;
    ASSERT_TRUE(set.OpenSet(99));
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetAmount(), 0.0);
    EXPECT_EQ(set.GetPhase(), L"");
}

TEST_F(MixtureRows, AMissingDatabaseOrQueryIsShownOnceWithTheEnginesText) {
    CMixtureSet set;
    std::size_t shown = 0;
    if (!db.onServer()) {  // a server's materials database is the configured one, in no folder
        CDBConnectionMngr::Instance()->SetDatabaseDirPath((db.dir() / "nowhere").wstring());
        EXPECT_FALSE(set.OpenSet(20));
        EXPECT_EQ(messages.texts().size(), ++shown);
        EXPECT_FALSE(set.IsOpen());
        CDBConnectionMngr::Instance()->SetDatabaseDirPath(db.dir().wstring());
    }
    db.execute(L"DROP VIEW [QryMixtureForMixtureID]");
    EXPECT_FALSE(set.OpenSet(20));
    ASSERT_EQ(messages.texts().size(), shown + 1);
    EXPECT_NE(messages.texts()[shown].find(L"QryMixtureForMixtureID"), std::wstring::npos);
}

}  // namespace
