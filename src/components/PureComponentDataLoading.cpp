// Loading a component from the property rows of the materials database.

#include <cmath>
#include <exception>
#include <optional>
#include <variant>

#include "PropertyCatalogue.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/Hash.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/materials/CAmbientConditions.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"

#include "CorrelationSupport.h"

using qxm::correlation::kWaterMolecularWeight;

namespace {

using qxm::kNotSet;
using qxm::kNotSetInt;

// Water's critical constants, the fallbacks of a component without its own.
constexpr double kWaterCriticalTemperature = 647.1;  // K
constexpr double kWaterCriticalPressure = 2.206e7;   // Pa
constexpr double kWaterCriticalVolume = 0.05595;     // m3/kmol
constexpr double kWaterRackettFactor = 0.2432;
constexpr double kDefaultCriticalCompressibility = 0.229;
constexpr double kWaterTolerance = 0.001;  // relative

constexpr long kRedirectionProperty = 469;
constexpr long kPhaseProperty = 30;
constexpr long kCriticalCompressibilityProperty = 34;

// -1 is the record sets' "every row": it never names a material of its own.
constexpr long kEveryMaterial = -1;

// The property set positioned on the row (materialID, id), or null when there is none or
// the rows cannot be read.
CMaterialPropertySet* findPropertyRow(long materialID, long id, bool readable = true) {
    if (!readable || materialID == kEveryMaterial) return nullptr;
    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    return rows->OpenSet(materialID, id, L"", L"") ? rows : nullptr;
}

// One read transaction for the rows of a load: every row comes from the same state of the
// database, and the engine takes its file lock once instead of once per row.
class ReadTransaction {
public:
    ReadTransaction() {
        try {
            CMaterialPropertySet::Instance()->BeginTrans();
            open_ = true;
        } catch (const std::exception&) {
            // Without a transaction every row is still read, one lock at a time.
        }
    }
    ~ReadTransaction() {
        if (!open_) return;
        try {
            CMaterialPropertySet::Instance()->CommitTrans();
        } catch (const std::exception&) {
            // Nothing was written: a failed end of a read changes nothing.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    bool open_ = false;
};

bool isClose(double value, double reference) {
    return std::fabs(value - reference) / reference < kWaterTolerance;
}

}  // namespace

void PureComponentData::setPureComponentObjectAttributes(long materialID) {
    readMaterialCommonRow(materialID);
    readComponentRedirection(materialID);

    // When the property table would not open, the engine has said why once; asking it again
    // for every row would only repeat the message hundreds of times.
    propertyRowsReadable_ = CMaterialPropertySet::Instance()->IsOpen();
    {
        std::optional<ReadTransaction> transaction;
        if (propertyRowsReadable_) transaction.emplace();
        for (const qxm::PropertyField& field : qxm::PropertyCatalogue::instance().fields())
            std::visit([&](const auto& slot) { setValue(slot.in(*this), field.id); }, field.member);
    }
    propertyRowsReadable_ = true;

    isWater_ = hasCriticalConstantsOfWater();

    // The cache starts at the ambient temperature in LIQUID1 with the fixed heat capacity.
    // Only a usable fixed value is seeded: a stored zero or negative value means "none", and
    // must not come back from the cache at the ambient temperature.
    const bool hasFixedHeatCapacity = fixedHeatCapacity_ != kNotSet && fixedHeatCapacity_ > 0;
    cachedHeatCapacity_ = hasFixedHeatCapacity ? fixedHeatCapacity_ : kNotSet;
    cachedTemperature_ = CAmbientConditions::Instance()->getTemperature();
    cachedPhase_ = LIQUID1;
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
    if (commonName_.empty()) commonName_ = L"WATER";

    alias_ = found ? common->GetAlias() : std::wstring();
    if (alias_.empty()) alias_ = L"WATER";

    lookupParams_ = found && common->GetRuntimeParamLookup() == L"True";
}

// A material may take its property rows from another component: the integer of its
// property 469 names that component.
void PureComponentData::readComponentRedirection(long materialID) {
    if (CMaterialPropertySet* row = findPropertyRow(materialID, kRedirectionProperty)) {
        const long target = row->GetIntegerValue();
        if (target != kNotSetInt) componentID_ = target;
    }
}

void PureComponentData::setValue(double& member, long id) {
    if (CMaterialPropertySet* row = findPropertyRow(componentID_, id, propertyRowsReadable_)) {
        const double value = row->GetDoubleValue();
        member = value;
        if (value != kNotSet) {
            const qxm::PropertyField* field = qxm::PropertyCatalogue::instance().find(id);
            const qxm::Conversion conversion =
                field ? field->conversion : qxm::Conversion::AsStored;
            if (conversion == qxm::Conversion::ToInternal)
                member = UserToInternal(row->GetValueUOM(), value, 1, 1);
            else if (conversion == qxm::Conversion::ToInternalPerMole)
                member = UserToInternal(row->GetValueUOM(), value, molecularWeight_, 1);
            return;
        }
    }
    member = fallbackValue(id);
}

double PureComponentData::fallbackValue(long id) const {
    switch (id) {
        case 31:
            return UserToInternal(L"K", kWaterCriticalTemperature, 1, 1);
        case 32:
            return UserToInternal(L"Pa", kWaterCriticalPressure, 1, 1);
        case 33:  // water's critical volume scaled to this molecular weight
            return UserToInternal(L"Cubic m/kmole",
                                  molecularWeight_ * kWaterCriticalVolume / kWaterMolecularWeight,
                                  1, 1);
        case 34:
            return kDefaultCriticalCompressibility;
        case 64: {  // the Rackett factor defaults to the stored critical compressibility
            const double zc = componentID_ == kEveryMaterial || !propertyRowsReadable_
                                  ? kNotSet
                                  : CMaterialPropertySet::Instance()->ReadDoubleValue(
                                        componentID_, kCriticalCompressibilityProperty);
            return zc != kNotSet ? zc : kWaterRackettFactor;
        }
        case 70:
            return UserToInternal(L"J/kmole", 0, 1, 1);
        default:
            return findValue(id);
    }
}

void PureComponentData::setValue(short& member, long id) {
    const CMaterialPropertySet* row = findPropertyRow(componentID_, id, propertyRowsReadable_);
    const long value = row ? row->GetIntegerValue() : kNotSetInt;
    member = value != kNotSetInt ? static_cast<short>(value) : qxm::kNotSetShort;
}

void PureComponentData::setValue(std::wstring& member, long id) {
    member.clear();
    if (const CMaterialPropertySet* row =
            findPropertyRow(componentID_, id, propertyRowsReadable_)) {
        member = row->GetTextValue();
        if (member.empty()) member = row->GetValueUOM();
    }
    if (member.empty()) {
        const qxm::PropertyField* field = qxm::PropertyCatalogue::instance().find(id);
        if (field) member = field->defaultUnit;
    }
}

// Phase texts compare without regard to case; "LIQUID" and "GAS" are older names. Any other
// text (the cell phases among them) leaves the phase as it was.
void PureComponentData::setValue(PHASE& member, long id) {
    const CMaterialPropertySet* row = findPropertyRow(componentID_, id, propertyRowsReadable_);
    std::wstring text = row ? row->GetTextValue() : std::wstring();
    if (id == kPhaseProperty && text.empty()) text = L"Liquid1";
    const std::wstring name = qxm::toUpperAscii(text);
    if (name == L"LIQUID1" || name == L"LIQUID")
        member = LIQUID1;
    else if (name == L"LIQUID2")
        member = LIQUID2;
    else if (name == L"SOLID")
        member = SOLID;
    else if (name == L"VAPOR" || name == L"GAS")
        member = VAPOR;
}

// No member is read as a flag.
void PureComponentData::setValue(bool&, long) {}

// The shared table of defaults by property identifier, filled from the catalogue on first
// use.
double PureComponentData::findValue(long id) {
    static Hash<long, double> defaults;
    if (defaults.getCount() == 0) {
        for (const qxm::PropertyField& field : qxm::PropertyCatalogue::instance().fields())
            if (field.defaultValue != kNotSet) defaults.set(field.id, field.defaultValue);
    }
    double value = kNotSet;
    return defaults.lookup(id, value) ? value : kNotSet;
}

bool PureComponentData::hasCriticalConstantsOfWater() const {
    return isClose(tCrit_, kWaterCriticalTemperature) && isClose(pCrit_, kWaterCriticalPressure) &&
           isClose(rktzra_, kWaterRackettFactor);
}
