#include <gtest/gtest.h>

#include <memory>

#include "ComponentFixture.h"
#include "db/MaterialPropertyRows.h"
#include "db/PropertyRowTable.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"

namespace {

using qxm::test::ComponentRows;
using qxm::test::MaterialsDatabase;

class PropertyTableLoading : public ::testing::Test {
protected:
    // The transaction depth of the materials database's one connection.
    int transactionDepth() {
        qxm::Database database;
        database.Open(qxm::ConnectString::make(db.path(), L""));
        return database.GetTransactionDepth();
    }

    MaterialsDatabase db;
};

// Loading reads by queries of its own and leaves no transaction behind.
TEST_F(PropertyTableLoading, ALoadLeavesNoTransactionOpen) {
    ComponentRows rows(10, L"X");
    rows.constant(1, 30).constant(31, 500, L"K");
    db.write(rows);
    const auto d = std::make_unique<PureComponentData>(10);
    EXPECT_EQ(d->getMolecularWeight(), 30);
    EXPECT_EQ(transactionDepth(), 0);
}

// Inside a transaction the host has open, a load sees the host's uncommitted rows and leaves
// them to the host's commit.
TEST_F(PropertyTableLoading, ALoadInsideAnOpenTransactionKeepsItsWrites) {
    db.write(ComponentRows(10, L"X"));
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    set->BeginTrans();
    ASSERT_FALSE(set->OpenSet(10, 1, L"", L""));
    set->AddNew();
    set->SetMaterialID(10);
    set->SetMaterialPropertyID(1);
    set->SetDoubleValue(44);
    set->Update();

    EXPECT_EQ(PureComponentData(10).getMolecularWeight(), 44);
    EXPECT_EQ(transactionDepth(), 1);
    CMaterialPropertySet::Instance()->CommitTrans();
    EXPECT_EQ(transactionDepth(), 0);
    EXPECT_EQ(PureComponentData(10).getMolecularWeight(), 44);
}

// The rows read by one query answer every identifier as a seek per identifier does: found
// or not, and each column with its not-set marker where it is null. Rows of another material
// around it are not taken.
TEST_F(PropertyTableLoading, OneQueryFindsWhatSeekingFinds) {
    ComponentRows before(9, L"Before");
    before.constant(1, 99).text(30, L"Vapor");
    ComponentRows rows(10, L"X");
    rows.constant(1, 30)
        .constant(31, 500, L"K")
        .text(30, L"Solid")
        .row({38, qxm::kNotSet, L"", L"", 8})
        .row({126, qxm::kNotSet, L"g/cc", L"", qxm::kNotSetInt})
        .row({469, qxm::kNotSet, L"", L"", 77})
        .row({600, 1.5, L"", L"note", 3});
    ComponentRows after(11, L"After");
    after.constant(2, 1);
    db.write(before);
    db.write(rows);
    db.write(after);

    qxm::SeekingPropertyRows seeking(10);
    qxm::MaterialPropertyRows oneQuery(10);
    EXPECT_TRUE(oneQuery.readable());
    for (long id = 0; id <= 601; ++id) {
        ASSERT_EQ(oneQuery.find(id), seeking.find(id)) << id;
        EXPECT_EQ(oneQuery.doubleValue(), seeking.doubleValue()) << id;
        EXPECT_EQ(oneQuery.valueUOM(), seeking.valueUOM()) << id;
        EXPECT_EQ(oneQuery.textValue(), seeking.textValue()) << id;
        EXPECT_EQ(oneQuery.integerValue(), seeking.integerValue()) << id;
    }
    EXPECT_EQ(qxm::redirectionTarget(oneQuery), 77);
    qxm::MaterialPropertyRows none(-1);
    EXPECT_FALSE(none.find(1));
}

}  // namespace
