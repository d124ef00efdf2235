#include "qxmaterial/db/CSizeDistributionSet.h"

#include "BoundRecordset.h"
#include "MaterialQuery.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

enum Column { QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_NAME)};

constexpr const wchar_t* kQuery = L"[QrySizeDistributionForMaterialID]";
constexpr const wchar_t* kInternalLengthUnit = L"m";

// A limit of the current row in metres; null stays not set.
double internalLimit(const qxm::BoundRecordset& set, Column limit, const std::wstring& unit) {
    const double value = set.get(limit, qxm::kNotSet);
    return qxm::isNotSet(value) ? qxm::kNotSet : UserToInternal(unit, value, 1, 1);
}

}  // namespace

CSizeDistributionSet::CSizeDistributionSet()
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {}
CSizeDistributionSet::~CSizeDistributionSet() = default;

BOOL CSizeDistributionSet::OpenSet(long materialID, const std::wstring&) {
    return qxm::openMaterialQuery(columns(), kQuery, materialID);
}

void CSizeDistributionSet::CloseSet() {
    columns().release();
}

void CSizeDistributionSet::ConvertUserToInternalUnits() {
    qxm::BoundRecordset& set = columns();
    if (!set.onRow()) return;
    const std::wstring unit = GetIntervalUOM();
    set.hold(kLowerLimit, internalLimit(set, kLowerLimit, unit));
    set.hold(kUpperLimit, internalLimit(set, kUpperLimit, unit));
    SetIntervalUOM(kInternalLengthUnit);
}

#define QXM_SIZE_DISTRIBUTION_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CSizeDistributionSet, Name, Type, NullValue)
QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_SIZE_DISTRIBUTION_ACCESSORS)
