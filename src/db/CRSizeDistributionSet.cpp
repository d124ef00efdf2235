#include "qxmaterial/db/CRSizeDistributionSet.h"

#include "BoundRecordset.h"

namespace {

enum Column { QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_NAME)};

}  // namespace

QXM_DEFINE_SINGLETON(CRSizeDistributionSet)

CRSizeDistributionSet::CRSizeDistributionSet()
    : ResultsRecordSet(kColumnNames, L"[SizeDistribution]") {}
CRSizeDistributionSet::~CRSizeDistributionSet() = default;

#define QXM_RESULTS_SIZE_DISTRIBUTION_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CRSizeDistributionSet, Name, Type, NullValue)
QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_RESULTS_SIZE_DISTRIBUTION_ACCESSORS)
