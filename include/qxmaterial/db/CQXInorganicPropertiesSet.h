#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// One temperature range of an inorganic component, at base identifier b: Param[i] at b + i
// (lower and upper temperature bound, then eight coefficients), UOM[0..2] at b + 10 to
// b + 12 (temperature, molar energy, molar entropy). Its heat-capacity unit, at b + 13, is
// kept apart (InorganicValues).
struct QXM_API InorganicRange {
    std::array<double, 10> Param = notSetValues<10>();
    std::array<std::wstring, 3> UOM;
};

// Two kinds of field of this record: Ranges, a run of Count temperature ranges at bases
// kInorganicRangeStride apart from FirstBase; RangeUnits, the heat-capacity unit (base + 13)
// of each of Count ranges from FirstBase. Their defaults are those of an inorganic range.
#define QXM_FIELD_MEMBER_Ranges(Member, Count, FirstBase) \
    std::array<::qxm::InorganicRange, Count> Member;
#define QXM_FIELD_MEMBER_RangeUnits(Member, Count, FirstBase) \
    std::array<std::wstring, Count> Member;

// The temperature-range data of an inorganic component: twelve ranges, then the
// heat-capacity unit of each range in the order of their identifiers.
// clang-format off
#define QXM_INORGANIC_FIELDS(FIELD)                                                                \
    FIELD(Ranges, SolidRanges, 7, kSolidInorganicRanges)                    /* bases 274 to 358 */ \
    FIELD(Ranges, LiquidRanges, 2, kLiquidInorganicRanges)                  /* bases 246, 260 */   \
    FIELD(Ranges, IdealGasRanges, 3, kIdealGasInorganicRanges)              /* bases 204 to 232 */ \
    FIELD(RangeUnits, IdealGasHeatCapacityUOM, 3, kIdealGasInorganicRanges) /* 217, 231, 245 */    \
    FIELD(RangeUnits, LiquidHeatCapacityUOM, 2, kLiquidInorganicRanges)     /* 259, 273 */         \
    FIELD(RangeUnits, SolidHeatCapacityUOM, 7, kSolidInorganicRanges)       /* 287, 301, ..., 371 */
// clang-format on

struct QXM_API InorganicValues {
    QXM_INORGANIC_FIELDS(QXM_FIELD_MEMBER)
    long componentID = 0;  // the material whose property rows hold the values
};

}  // namespace qxm

// One cached row of the inorganic record.
class QXM_API CQXInorganicPropertiesSubClass : public qxm::InorganicValues {
public:
    virtual ~CQXInorganicPropertiesSubClass();

    std::wstring materialClass;  // given to OpenSet
    std::wstring databasePath;   // given to OpenSet
};

// The editable view of the temperature-range data of inorganic components: one cached row
// per material, the current row in the public members. A process-wide singleton.
class QXM_API CQXInorganicPropertiesSet
    : public qxm::PropertyRecordFamily<CQXInorganicPropertiesSet, CQXInorganicPropertiesSubClass,
                                       qxm::InorganicValues>,
      public qxm::InorganicValues {
    QXM_SINGLETON(CQXInorganicPropertiesSet)

public:
    CQXInorganicPropertiesSet(const CQXInorganicPropertiesSet&) = default;
    CQXInorganicPropertiesSet& operator=(const CQXInorganicPropertiesSet&) = default;

    // Every current value not set, componentID 0.
    void ClearLocalValues();
    // Every cached row: coefficients 3 to 9 of every range that are not set become 0 and
    // empty units take "K", "J/kmole", "J/kmole-K", "J/kmole-K"; nothing is converted.
    // Then setCurrent.
    void ConvertUserToInternalUnits();

protected:
    CQXInorganicPropertiesSet() = default;
    ~CQXInorganicPropertiesSet() = default;
};
