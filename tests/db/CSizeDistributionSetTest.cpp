#include <gtest/gtest.h>

#include <vector>

#include "SchemaDatabase.h"
#include "qxmaterial/db/CSizeDistributionSet.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

using qxm::test::SchemaDatabase;

// Material 20: a solid interval 10-20 micron, an open interval from 20 micron, and an
// interval stored for another phase; material 21: one interval in mm.
class SizeRows : public ::testing::Test {
protected:
    SizeRows() {
        db.execute(
            L"INSERT INTO [MaterialSizeDistribution] ([MaterialID], [Phase], [LowerLimit], "
            L"[UpperLimit], [MassFraction], [IntervalUOM]) VALUES "
            L"(20, 'Solid', 10, 20, 0.25, 'micron'), (20, 'Solid', 20, NULL, 0.5, 'micron'), "
            L"(21, 'Solid', 1, 2, 1, 'mm'), (20, 'Liquid1', NULL, 5, 0.25, 'micron')");
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(SizeRows, ConvertingGivesMetresAndNotSetForANullLimitInMemoryOnly) {
    CSizeDistributionSet set;
    ASSERT_TRUE(set.OpenSet(20, L"SOLID"));
    struct Converted {
        double lower, upper, massFraction;
    };
    const std::vector<Converted> expected = {
        {1e-05, 2e-05, 0.25}, {2e-05, qxm::kNotSet, 0.5}, {qxm::kNotSet, 5e-06, 0.25}};
    for (const auto& row : expected) {
        ASSERT_FALSE(set.IsEOF());
        if (qxm::isNotSet(row.lower)) {
            EXPECT_EQ(set.GetLowerLimit(), 0.0);  // null and not converted yet
        }
        set.ConvertUserToInternalUnits();
        EXPECT_DOUBLE_EQ(set.GetLowerLimit(), row.lower);
        EXPECT_DOUBLE_EQ(set.GetUpperLimit(), row.upper);
        EXPECT_EQ(set.GetMassFraction(), row.massFraction);
        EXPECT_EQ(set.GetIntervalUOM(), L"m");
        set.ConvertUserToInternalUnits();  // converting again changes nothing
        EXPECT_DOUBLE_EQ(set.GetLowerLimit(), row.lower);
        set.MoveNext();
    }
    EXPECT_TRUE(set.IsEOF());
    set.ConvertUserToInternalUnits();  // without a row: nothing to convert

    // Nothing was written: the stored row keeps its unit.
    set.CloseSet();
    ASSERT_TRUE(set.OpenSet(20, L"SOLID"));
    EXPECT_EQ(set.GetLowerLimit(), 10);
    EXPECT_EQ(set.GetIntervalUOM(), L"micron");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SizeRows, EveryRowOfTheMaterialWhateverItsPhaseAndNoneOfAnother) {
    CSizeDistributionSet set;
    ASSERT_TRUE(set.OpenSet(20, L"SOLID"));
    std::vector<std::wstring> phases;
    for (; !set.IsEOF(); set.MoveNext()) {
        EXPECT_EQ(set.GetMaterialID(), 20);
        phases.push_back(set.GetPhase());
    }
    EXPECT_EQ(phases, (std::vector<std::wstring>{L"Solid", L"Solid", L"Liquid1"}));
    set.CloseSet();
    ASSERT_TRUE(set.OpenSet(-1, L""));
    int rows = 0;
    for (; !set.IsEOF(); set.MoveNext()) ++rows;
    EXPECT_EQ(rows, 4);
}

TEST_F(SizeRows, AMaterialWithoutRowsIsAtItsEndAtOnce) {
    CSizeDistributionSet set;
    ASSERT_TRUE(set.OpenSet(99, L"SOLID"));
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetLowerLimit(), 0.0);
}

TEST_F(SizeRows, AMissingQueryIsShownWithTheEnginesText) {
    db.execute(L"DROP VIEW [QrySizeDistributionForMaterialID]");
    CSizeDistributionSet set;
    EXPECT_FALSE(set.OpenSet(20, L"SOLID"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"QrySizeDistributionForMaterialID"), std::wstring::npos);
}

}  // namespace
