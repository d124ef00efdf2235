/*
 * Drives CMaterialCommonSet, the shared set over the materials database, through opening, listing,
 * finding, editing and closing. The fixture adds five materials, and most tests take the set from
 * Instance, open it by identifier, path and class, and read the current row. Opening succeeds even
 * when no row matches, so a missing material shows as IsEOF, whereas a failed open returns false
 * and leaves a message. Errors of Update are thrown to the caller instead. Tests reopen the set
 * after a write so that they read what was stored.
 */
#include <gtest/gtest.h>

#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::SchemaDatabase;

using qxm::kNotSet;
using qxm::kNotSetInt;

// Materials 3, 4 and 5 carry one class each, while 1 and 2 have none. Only BRINE has type 2, so a
// search for type 1 has a row to skip. The expected lists below depend on these values.
class CommonSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.addMaterial(1, L"WATER", 1);
        db.addMaterial(2, L"BRINE", 2);
        db.addMaterial(3, L"NaCl", 1, L"Velora Inorganics");
        db.addMaterial(4, L"Quartz", 1, L"Velora Solids");
        db.addMaterial(5, L"Ethanol", 1, L"Velora Pure Components");
    }

    // The identifiers the set lists from its first row to its end.
    static std::vector<long> listed(CMaterialCommonSet* set) {
        std::vector<long> ids;
        // Starts from the first row wherever the set stands, and leaves it at the end. A test that
        // needs the current row has to read it before calling this.
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) ids.push_back(set->GetMaterialID());
        return ids;
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(CommonSetTest, MinusOneListsEveryMaterialAndAnIdentifierOne) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    EXPECT_EQ(listed(set), (std::vector<long>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(set->OpenSet(2, L"", L""));  // a requery on the same connection
    EXPECT_EQ(set->GetMaterialName(), L"BRINE");
    EXPECT_EQ(set->GetMaterialTypeID(), 2);
    EXPECT_EQ(listed(set), (std::vector<long>{2}));
    // An unknown identifier is not a failure: the set opens, is at both ends at once, and its
    // getters return the empty values.
    ASSERT_TRUE(set->OpenSet(99, L"", L""));
    EXPECT_TRUE(set->IsEOF());
    EXPECT_TRUE(set->IsBOF());
    EXPECT_EQ(set->GetMaterialName(), L"");
    EXPECT_TRUE(messages.empty());
}

TEST_F(CommonSetTest, TheSamePathRequeriesTheOpenConnectionAnotherPathReplacesIt) {
    QXM_SQLITE_ONLY("a file replaced under an open connection");
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    // An empty database takes the place of the file: a requery still reads the database
    // the connection has open, where opening the path again would find no material.
    qxm::test::TempDir other;
    qxm::test::createDatabase("materials", other.file("empty.db"));
    // Renaming over the file swaps what the path leads to, but a connection that is already open
    // keeps the old file. BRINE can therefore be found below only if the path was not opened
    // again.
    std::filesystem::rename(other.file("empty.db"), db.materialsFile());
    ASSERT_TRUE(set->OpenSet(2, L"", L""));
    EXPECT_EQ(set->GetMaterialName(), L"BRINE") << "requeried without reopening";

    qxm::test::createDatabase("materials", other.file("third.db"));
    {
        qxm::Database third;
        third.Open(qxm::ConnectString::make(qxm::fromUtf8(other.file("third.db").string()), L""));
        third.Execute(L"INSERT INTO [Material] ([MaterialID], [MaterialName]) VALUES (7, 'Argon')");
    }
    ASSERT_TRUE(set->OpenSet(-1, qxm::fromUtf8(other.file("third.db").string()), L""));
    EXPECT_EQ(listed(set), (std::vector<long>{7}));
    // An empty path leads to the fixture's materials file, whose place the empty database has
    // taken. Going to the third file gave up the old connection, so this open sees no rows.
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    EXPECT_TRUE(set->IsEOF()) << "back on the first path, the connection is opened afresh";
    EXPECT_TRUE(messages.empty());
}

TEST_F(CommonSetTest, ClassQueriesListTheirClassAndAnotherClassReopens) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    // Class names match in either case of letters, and the empty class lists the classed materials
    // too.
    const struct {
        const wchar_t* materialClass;
        std::vector<long> ids;
    } cases[] = {{L"Velora Inorganics", {3}},
                 {L"VELORA SOLIDS", {4}},
                 {L"velora pure components", {5}},
                 {L"", {1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(set->OpenSet(-1, L"", c.materialClass)) << qxm::toUtf8(c.materialClass);
        EXPECT_EQ(listed(set), c.ids) << qxm::toUtf8(c.materialClass);
    }
    EXPECT_FALSE(set->OpenSet(-1, L"", L"Velora Gases"));
    EXPECT_EQ(messages.texts().size(), 1u);
}

// Every column's round trip is the shared suite of ColumnRoundTripTest.cpp.
TEST_F(CommonSetTest, AddsEditsAndDeletesThroughTheQuery) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    // An open without a match still gives a set that AddNew can work on.
    ASSERT_TRUE(set->OpenSet(20, L"", L""));
    ASSERT_TRUE(set->IsEOF());
    set->AddNew();
    set->SetMaterialID(20);
    set->SetMaterialName(L"Glycerol");
    set->SetComments(L"Kommentar — ü");
    set->Update();

    ASSERT_TRUE(set->OpenSet(20, L"", L""));
    ASSERT_FALSE(set->IsEOF());
    set->Edit();
    set->SetCost(2.5);
    set->Update();
    ASSERT_TRUE(set->OpenSet(20, L"", L""));
    EXPECT_EQ(set->GetMaterialName(), L"Glycerol");
    EXPECT_EQ(set->GetComments(), L"Kommentar — ü");
    EXPECT_EQ(set->GetCost(), 2.5);

    // Delete acts on the current row, which the OpenSet for material 20 above has made current.
    set->Delete();
    ASSERT_TRUE(set->OpenSet(20, L"", L""));
    EXPECT_TRUE(set->IsEOF());
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    EXPECT_EQ(listed(set), (std::vector<long>{1, 2, 3, 4, 5}));
}

TEST_F(CommonSetTest, ARowAddedThroughAClassQueryBelongsToTheClass) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    // The test never sets the class itself. It has to come from the query the row was added
    // through, and is read back below through the query without a class.
    ASSERT_TRUE(set->OpenSet(30, L"", L"Velora Solids"));
    set->AddNew();
    set->SetMaterialID(30);
    set->SetMaterialName(L"Calcite");
    set->Update();
    ASSERT_TRUE(set->OpenSet(30, L"", L""));
    EXPECT_EQ(set->GetClass(), L"Velora Solids");
}

TEST_F(CommonSetTest, UpdateWithoutAddNewOrEditReachesTheCaller) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    ASSERT_TRUE(set->OpenSet(1, L"", L""));
    set->SetMaterialName(L"changed");
    // Setting a field without AddNew or Edit is refused only at Update, and the exception passes
    // through the set rather than becoming a message.
    EXPECT_THROW(set->Update(), qxm::DbError);
    ASSERT_TRUE(set->OpenSet(1, L"", L""));
    EXPECT_EQ(set->GetMaterialName(), L"WATER");
}

TEST_F(CommonSetTest, AQueryWithoutTheCommonColumnsIsShownAndFalse) {
    // The view keeps its name but loses its other columns, so the query itself runs and the open
    // fails on the first column the set looks for and does not find.
    db.execute(
        L"DROP VIEW [QryMaterialCommonSet]; CREATE VIEW [QryMaterialCommonSet] AS "
        L"SELECT [MaterialID], [MaterialName] FROM [Material];");
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    EXPECT_FALSE(set->OpenSet(-1, L"", L""));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"no column [Alias]"), std::wstring::npos)
        << qxm::toUtf8(messages.texts()[0]);
    EXPECT_FALSE(set->IsOpen());
    EXPECT_EQ(set->GetMaterialName(), L"");
    // Material 1 is not of this class, so the set opens empty; what counts is that the open
    // succeeds.
    ASSERT_TRUE(set->OpenSet(1, L"", L"Velora Inorganics")) << "the other queries still open";
}

TEST_F(CommonSetTest, FiltersOnTheCommonQueryAreValuesNeverSql) {
    qxm::Database database;
    database.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    // A Recordset is used directly because it throws, while the set's own FindFirst turns the same
    // error into a message and false.
    qxm::Recordset common(database);
    common.Open(qxm::RecordsetType::Dynaset, L"[QryMaterialCommonSet]");
    const wchar_t* refused[] = {
        L"[MaterialName] = 'x' OR 1=1; DROP TABLE [Material]",
        L"[MaterialName] = 'x' OR 1=1 --",
        L"[MaterialName] = 'x' UNION SELECT * FROM [ActualMaterialProperty]",
        L"[Password] = 'x'",
    };
    for (const wchar_t* filter : refused)
        EXPECT_THROW(common.FindFirst(filter), qxm::DbError) << qxm::toUtf8(filter);
    // Doubled quotes stand for one quote inside the text, so the whole filter compares the name
    // with the single value x' OR '1'='1, which no material has.
    EXPECT_FALSE(common.FindFirst(L"[MaterialName] = 'x'' OR ''1''=''1'"));
    ASSERT_TRUE(common.FindFirst(L"[MaterialName] = 'NaCl' OR [MaterialID] = 4"));
    EXPECT_EQ(common.GetLong(L"MaterialID"), 3);
    // SetFilter takes the text as it is; it is refused when Requery puts it to use.
    common.SetFilter(L"[MaterialName] = 'x'; DELETE FROM [Material]");
    EXPECT_THROW(common.Requery(), qxm::DbError);

    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    EXPECT_EQ(listed(set), (std::vector<long>{1, 2, 3, 4, 5})) << "every material is still there";
}

TEST_F(CommonSetTest, FindMovesToMatchingMaterialsAndShowsABadFilter) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    ASSERT_TRUE(set->FindFirst(L"[MaterialTypeID] = 1"));
    EXPECT_EQ(set->GetMaterialID(), 1);
    // The search goes on after the current row: from material 1 it passes BRINE, which is type 2,
    // and stops at 3.
    ASSERT_TRUE(set->FindNext(L"[MaterialTypeID] = 1"));
    EXPECT_EQ(set->GetMaterialID(), 3);
    ASSERT_TRUE(set->FindFirst(L"[MaterialName] = 'Ethanol'"));
    EXPECT_EQ(set->GetMaterialID(), 5);
    EXPECT_FALSE(set->FindNext(L"[MaterialName] = 'Ethanol'"));
    EXPECT_FALSE(set->FindFirst(L"[MaterialName] = 'Mercury'"));
    EXPECT_TRUE(messages.empty());

    EXPECT_FALSE(set->FindFirst(L"[MaterialName] = 'x' OR 1=1; DROP TABLE [Material]"));
    EXPECT_FALSE(set->FindFirst(L"[NoSuchColumn] = 1"));
    // Two refused filters give two messages, while the searches without a match above gave none.
    EXPECT_EQ(messages.messages().size(), 2u);
    ASSERT_TRUE(set->OpenSet(-1, L"", L""));
    EXPECT_EQ(listed(set).size(), 5u);

    set->CloseSet();
    EXPECT_FALSE(set->FindFirst(L"[MaterialTypeID] = 1"));  // nothing open to search
}

TEST_F(CommonSetTest, ClosedAndDestroyedSetsReadTheMarkers) {
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    EXPECT_FALSE(set->IsOpen());
    EXPECT_EQ(set->GetMaterialID(), kNotSetInt);
    EXPECT_EQ(set->GetCost(), kNotSet);
    ASSERT_TRUE(set->OpenSet(1, L"", L""));
    set->CloseSet();
    EXPECT_FALSE(set->IsOpen());
    EXPECT_TRUE(set->IsEOF());
    ASSERT_TRUE(set->OpenSet(1, L"", L""));
    EXPECT_EQ(set->GetMaterialName(), L"WATER");
    // Destroy ends the object that set points to, so from here on the set has to be taken from
    // Instance again.
    CMaterialCommonSet::Destroy();
    EXPECT_EQ(CMaterialCommonSet::_instance, nullptr);
    EXPECT_FALSE(CMaterialCommonSet::Instance()->IsOpen());
}

}  // namespace
