// Destroy of an editing record takes the two shared record sets with it, whether or not
// the record exists.
#include <gtest/gtest.h>

#include <type_traits>

#include "SchemaDatabase.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"

namespace {

template <class Record>
void destroyLeavesNoSharedSet(bool withRecord, const char* name) {
    qxm::test::SchemaDatabase schema;
    schema.addMaterial(1, L"WATER");
    ASSERT_TRUE(CMaterialCommonSet::Instance()->OpenSet(1, L"", L""));
    CMaterialPropertySet::Instance();
    if (withRecord) {
        if constexpr (std::is_same_v<Record, CMaterialSet>)
            ASSERT_TRUE(Record::Instance()->OpenSet(1, L""));
        else
            ASSERT_TRUE(Record::Instance()->OpenSet(1, L"", L""));
    }
    ASSERT_EQ(Record::_instance != nullptr, withRecord);
    Record::Destroy();
    EXPECT_EQ(Record::_instance, nullptr) << name;
    EXPECT_EQ(CMaterialCommonSet::_instance, nullptr) << name << " " << withRecord;
    EXPECT_EQ(CMaterialPropertySet::_instance, nullptr) << name << " " << withRecord;
}

TEST(RecordDestroy, TakesTheSharedSetsWithItWithOrWithoutARecord) {
    for (const bool withRecord : {true, false}) {
        destroyLeavesNoSharedSet<CQXPureCompPropertiesSet>(withRecord, "pure component");
        destroyLeavesNoSharedSet<CQXThermoPropertiesSet>(withRecord, "thermo");
        destroyLeavesNoSharedSet<CQXTransportPropertiesSet>(withRecord, "transport");
        destroyLeavesNoSharedSet<CQXInorganicPropertiesSet>(withRecord, "inorganic");
        destroyLeavesNoSharedSet<CMaterialSet>(withRecord, "material");
    }
}

}  // namespace
