// Loading a component from the property rows of the materials database.

#include <optional>

#include "PureComponentProperties.h"
#include "db/LoadingLock.h"
#include "db/MaterialPropertyRows.h"
#include "db/PropertyRowDefaults.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/LockWaitScope.h"

namespace {

using qxm::kNotSet;
using qxm::kNotSetInt;

// -1 is the record sets' "every row": it never names a material of its own.
constexpr long kEveryMaterial = -1;

}  // namespace

// One thread at a time reads through the shared record sets; a file found locked is waited
// for once in the whole load.
void PureComponentData::setPureComponentObjectAttributes(long materialID) {
    const qxm::LoadingLock loading;
    const qxm::LockWaitScope oneWait;
    readMaterialCommonRow(materialID);

    // A material may take its property rows from another component. Each material's rows
    // are read by one query; when the material's own could not be read, the engine has said
    // why once, and the members take their defaults.
    qxm::MaterialPropertyRows materialRows(materialID);
    if (const std::optional<long> target = qxm::redirectionTarget(materialRows))
        componentID_ = *target;
    if (componentID_ == materialID || !materialRows.readable()) {
        readPropertyRows(materialRows);
    } else {
        qxm::MaterialPropertyRows componentRows(componentID_);
        readPropertyRows(componentRows);
    }
    isWater_ = qxm::water::hasCriticalConstantsOfWater(tCrit_, pCrit_, rktzra_);

    // The cache starts at the ambient temperature in LIQUID1 with the fixed heat capacity.
    // Only a usable fixed value is seeded: a stored zero or negative value means "none", and
    // must not come back from the cache at the ambient temperature.
    const bool hasFixedHeatCapacity = fixedHeatCapacity_ != kNotSet && fixedHeatCapacity_ > 0;
    heatCapacityCache_.store(LIQUID1, CAmbientConditions::Instance()->getTemperature(),
                             hasFixedHeatCapacity ? fixedHeatCapacity_ : kNotSet);
    prepareInlineForms();
}

// Names and identity from the material's master row, then a fresh property set, so that
// every load reads the rows as they are now.
void PureComponentData::readMaterialCommonRow(long materialID) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    const bool found =
        materialID != kEveryMaterial && common->OpenSet(materialID, L"", L"") && !common->IsEOF();
    CMaterialPropertySet::Destroy();
    CMaterialPropertySet::Instance();

    const long rowID = found ? common->GetMaterialID() : kNotSetInt;
    componentID_ = rowID != kNotSetInt ? rowID : materialID;

    const std::wstring name = found ? common->GetMaterialName() : std::wstring();
    commonName_ = name;
    ovexName_ = name;
    if (commonName_.empty()) commonName_ = qxm::water::kName;

    alias_ = found ? common->GetAlias() : std::wstring();
    if (alias_.empty()) alias_ = qxm::water::kName;

    lookupParams_ = found && common->GetRuntimeParamLookup() == L"True";
}

// Every member of the property table, in table order, from rows read before.
void PureComponentData::readPropertyRows(qxm::PropertyRowSource& rows) {
    qxm::PureComponentProperties::table().read(*this, rows);
}
