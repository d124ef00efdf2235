#include <gtest/gtest.h>

#include <memory>

#include "ComponentFixture.h"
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

// Loading reads inside a transaction of its own and ends it without a trace.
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

}  // namespace
