#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MaterialRows.h"
#include "SchemaDatabase.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::kNotSet;
using qxm::kNotSetInt;
using qxm::test::SchemaDatabase;
namespace property = qxm::property;

class MaterialSet : public ::testing::Test {
protected:
    MaterialSet() {
        CMaterialSet::Destroy();
        db.addMaterial(1, L"Water", 1);
        db.addMaterial(2, L"O'Brien's Lösung", 2);
        db.addMaterial(3, L"Yeast", 3);
        db.addMaterial(4, L"Other", 9);
    }
    ~MaterialSet() override { CMaterialSet::Destroy(); }

    CMaterialSet& set() { return *CMaterialSet::Instance(); }

    std::optional<qxm::test::StoredProperty> stored(long materialID, long propertyID) {
        return qxm::test::storedProperty(db, materialID, propertyID);
    }
    long storedTypeID(long materialID) {
        qxm::Database database;
        database.Open(qxm::ConnectString::make(db.materialsPath(), L""));
        qxm::Recordset master(database);
        master.Open(qxm::RecordsetType::Table, L"Material");
        master.FindFirst(L"[MaterialID] = " + std::to_wstring(materialID));
        const int field = master.GetFieldIndex(L"MaterialTypeID");
        return master.IsFieldNull(field) ? kNotSetInt : master.GetLong(field);
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(MaterialSet, ReadsEveryMaterialWithItsKindAndPropertyRows) {
    qxm::test::setMasterColumn(db, 1, L"CostUOM", L"$/kg");
    qxm::test::setMasterColumn(db, 1, L"Cost", 1.5);
    db.setProperty(1, property::kPhase, kNotSet, L"", L"Liquid1");
    db.setProperty(1, property::kProperty22, 7.9, L"h");
    db.setProperty(1, property::kMeasuredDensity, 998, L"kg/Cubic m");
    db.setProperty(1, property::kRegulatoryCategories + 9, kNotSet, L"", L"HAP");

    ASSERT_TRUE(set().OpenSet(-1, L""));
    EXPECT_EQ(set().rows.getSize(), 4);
    EXPECT_TRUE(set().IsBOF());
    EXPECT_EQ(set().MaterialName, L"Water");
    EXPECT_EQ(set().MaterialID, 1);
    EXPECT_EQ(set().Cost, 1.5);
    EXPECT_EQ(set().CostUOM, L"$/kg");
    EXPECT_EQ(set().Phase, L"Liquid1");
    EXPECT_EQ(set().Property22Integer, 7);
    EXPECT_EQ(set().Property22UOM, L"h");
    EXPECT_EQ(set().MeasuredDensity, 998);
    EXPECT_EQ(set().MeasuredDensityUOM, L"kg/Cubic m");
    EXPECT_EQ(set().Property13Text, L"HAP");
    EXPECT_EQ(set().Property4Text, L"");
    EXPECT_EQ(set().Property466Value, kNotSet);

    std::vector<std::wstring> kinds;
    for (set().MoveFirst(); !set().IsEOF(); set().MoveNext()) kinds.push_back(set().MaterialType);
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"PureComp", L"Mixture", L"Cell", L""}));
    // Past the end the current values are cleared.
    EXPECT_EQ(set().MaterialName, L"");
    EXPECT_EQ(set().MaterialID, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialSet, AnEmptyCacheHasNoRowToMoveTo) {
    EXPECT_FALSE(set().OpenSet(99, L""));
    set().MaterialName = L"kept";
    set().MoveFirst();
    EXPECT_EQ(set().MaterialName, L"kept");
    EXPECT_TRUE(set().IsBOF());
    EXPECT_TRUE(set().IsEOF());
    EXPECT_TRUE(messages.empty());
    set().ConvertUserToInternalUnits();
    EXPECT_EQ(messages.texts(),
              std::vector<std::wstring>{L"Attempted to access array member out-of-bounds"});
}

// Each value is written only under its condition; a value that is not set keeps its row.
TEST_F(MaterialSet, UpdateWritesTheSetValuesUnderTheirConditions) {
    db.setProperty(3, property::kProperty466, 4.5);
    ASSERT_TRUE(set().OpenSet(3, L""));
    set().Edit();
    set().Description = L"Brewer's yeast";
    set().Property5Text = L"VOC";
    set().Property22Integer = 7;
    set().Property22UOM = L"h";
    set().MeasuredDensity = 1100;  // no unit: not written
    set().Property467Value = 2;
    set().Property467UOM = L"m";
    ASSERT_TRUE(set().Update());

    EXPECT_FALSE(stored(3, property::kRegulatoryCategories));
    EXPECT_EQ(stored(3, property::kRegulatoryCategories + 1)->text, L"VOC");
    EXPECT_EQ(stored(3, property::kProperty22)->value, 7.0);
    EXPECT_EQ(stored(3, property::kProperty22)->unit, L"h");
    EXPECT_FALSE(stored(3, property::kMeasuredDensity));
    EXPECT_EQ(stored(3, property::kProperty467)->unit, L"m");
    EXPECT_EQ(stored(3, property::kProperty466)->value, 4.5);
    // "Cell" is not a kind that is written: the stored kind stays.
    EXPECT_EQ(storedTypeID(3), 3);

    set().OpenSet(3, L"");
    EXPECT_EQ(set().Description, L"Brewer's yeast");
    EXPECT_EQ(set().MaterialType, L"Cell");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialSet, AddNewAppendsAMaterialAndDeleteKeepsItsMasterRow) {
    ASSERT_TRUE(set().OpenSet(-1, L""));
    set().MoveNext();
    set().MoveNext();
    set().MoveNext();
    set().MoveNext();
    ASSERT_TRUE(set().IsEOF());
    set().AddNew();
    set().MaterialID = 50;
    set().MaterialName = L"Café \"Crème\"";
    set().MaterialType = L"PureComp";
    set().Phase = L"Solid";
    ASSERT_TRUE(set().Update());
    EXPECT_EQ(set().rows.getSize(), 5);
    EXPECT_EQ(storedTypeID(50), 1);

    set().Delete();
    EXPECT_FALSE(stored(50, property::kPhase));
    ASSERT_TRUE(set().OpenSet(50, L""));
    EXPECT_EQ(set().MaterialName, L"Café \"Crème\"");
    EXPECT_TRUE(messages.empty());
}

// A set opened on another materials database writes back to it, never over the project's
// row of the same material.
TEST_F(MaterialSet, ASetOpenedOnAPathWritesToThatDatabase) {
    const std::wstring other = db.database("materials", "other/materials.db");
    {
        qxm::Database database;
        database.Open(qxm::ConnectString::make(other, L""));
        database.Execute(
            L"INSERT INTO [Material] ([MaterialID], [MaterialName], [MaterialTypeID]) "
            L"VALUES (2, 'Copy', 1)");
    }
    ASSERT_TRUE(set().OpenSet(2, other));
    EXPECT_EQ(set().MaterialName, L"Copy");
    set().Edit();
    set().Description = L"Edited";
    set().MeasuredDensity = 1000;
    set().MeasuredDensityUOM = L"kg/Cubic m";
    ASSERT_TRUE(set().Update());
    EXPECT_FALSE(stored(2, property::kMeasuredDensity)) << "no row in the project's database";

    ASSERT_TRUE(set().OpenSet(2, other));
    EXPECT_EQ(set().Description, L"Edited");
    EXPECT_EQ(set().MeasuredDensity, 1000);
    EXPECT_TRUE(set().Delete());
    ASSERT_TRUE(set().OpenSet(2, other));
    EXPECT_EQ(set().MeasuredDensity, kNotSet);
    ASSERT_TRUE(set().OpenSet(2, L""));
    EXPECT_EQ(set().MaterialName, L"O'Brien's Lösung");
    EXPECT_EQ(set().Description, L"");
    EXPECT_EQ(storedTypeID(2), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialSet, AnUpdateWithoutAddNewOrEditIsRefused) {
    ASSERT_TRUE(set().OpenSet(1, L""));
    set().MaterialName = L"Changed";
    EXPECT_FALSE(set().Update());
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(set().rows[0].MaterialName, L"Water");
}

TEST_F(MaterialSet, FindFirstTakesNamesAsValuesNeverAsSql) {
    ASSERT_TRUE(set().OpenSet(-1, L""));
    EXPECT_TRUE(set().FindFirst(L"[MaterialName] = 'O''Brien''s Lösung'"));
    EXPECT_EQ(set().currentIndex, 1);
    EXPECT_EQ(set().MaterialID, 2);

    EXPECT_FALSE(set().FindFirst(L"[MaterialName] = 'x'' OR ''1''=''1'"));
    EXPECT_FALSE(set().FindFirst(L"[MaterialName] = 'Nobody'"));
    EXPECT_EQ(set().currentIndex, 1);
    EXPECT_TRUE(messages.empty());

    EXPECT_FALSE(set().FindFirst(L"[MaterialName] = 'a'; DROP TABLE [Material]"));
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(set().OpenSet(-1, L""));
}

TEST_F(MaterialSet, UnitsAreConvertedOnlyWhereValuesAreSet) {
    qxm::test::setMasterColumn(db, 1, L"AvailableTemperature", 25.0);
    qxm::test::setMasterColumn(db, 1, L"AvailableTemperatureUOM", L"C");
    qxm::test::setMasterColumn(db, 1, L"Cost", 2.0);
    qxm::test::setMasterColumn(db, 1, L"CostUOM", L"J/kg");
    db.setProperty(1, property::kMeasuredDensity, 1000, L"kg/Cubic m");
    ASSERT_TRUE(set().OpenSet(1, L""));
    set().ConvertUserToInternalUnits();
    EXPECT_DOUBLE_EQ(set().AvailableTemperature, 298.15);
    EXPECT_EQ(set().AvailablePressure, kNotSet);
    EXPECT_EQ(set().Cost, 2.0);
    set().ConvertUserToInternalUnits(20, 50);
    EXPECT_DOUBLE_EQ(set().Cost, 40);
    EXPECT_DOUBLE_EQ(set().MeasuredDensity, 50);
    EXPECT_DOUBLE_EQ(set().rows[0].AvailableTemperature, 298.15);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
