#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"

namespace qxm {

// One temperature range of an inorganic component, at base identifier b: Param[i] at b + i
// (lower and upper temperature bound, then eight coefficients), UOM[0..2] at b + 10 to
// b + 12 (temperature, molar energy, molar entropy). Its heat-capacity unit, at b + 13, is
// kept apart (InorganicValues).
struct QXM_API InorganicRange {
    std::array<double, 10> Param = notSetValues<10>();
    std::array<std::wstring, 3> UOM;
};

// The temperature-range data of an inorganic component: twelve ranges, then the
// heat-capacity unit of each range in the order of their identifiers.
struct QXM_API InorganicValues {
    std::array<InorganicRange, 7> SolidRanges;            // bases 274, 288, ..., 358
    std::array<InorganicRange, 2> LiquidRanges;           // bases 246, 260
    std::array<InorganicRange, 3> IdealGasRanges;         // bases 204, 218, 232
    std::array<std::wstring, 3> IdealGasHeatCapacityUOM;  // 217, 231, 245
    std::array<std::wstring, 2> LiquidHeatCapacityUOM;    // 259, 273
    std::array<std::wstring, 7> SolidHeatCapacityUOM;     // 287, 301, ..., 371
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
