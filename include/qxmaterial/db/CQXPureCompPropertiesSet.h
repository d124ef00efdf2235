#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"

namespace qxm {

// The constant properties of a pure component, one member per property row (property
// identifier in the comment), each value followed by its unit where it is kept with one.
// Not set: 1e35, 13825 for a 16-bit integer, the empty string.
struct QXM_API PureCompValues {
    std::wstring MaterialName;         // [MaterialName] of the common query
    std::wstring Alias;                // [Alias] of the common query
    double MolecularWeight = kNotSet;  // 1
    double TCrit = kNotSet;            // 31, critical temperature
    std::wstring TCritUOM;
    double PCrit = kNotSet;  // 32, critical pressure
    std::wstring PCritUOM;
    double VCrit = kNotSet;  // 33, critical molar volume
    std::wstring VCritUOM;
    double ZCrit = kNotSet;    // 34, critical compressibility
    double TFreeze = kNotSet;  // 36, freezing point
    std::wstring TFreezeUOM;
    double TBoil = kNotSet;  // 35, normal boiling point
    std::wstring TBoilUOM;
    double DHForm = kNotSet;  // 58, heat of formation
    std::wstring DHFormUOM;
    double DGForm = kNotSet;  // 59, Gibbs energy of formation
    std::wstring DGFormUOM;
    double AcentricFact = kNotSet;  // 372
    double Property373 = kNotSet;
    std::wstring Property373UOM;
    double Property374 = kNotSet;
    std::wstring Property374UOM;
    double DipoleMoment = kNotSet;  // 375
    std::wstring DipoleMomentUOM;
    double SG = kNotSet;   // 376, specific gravity
    double API = kNotSet;  // 377, API gravity
    double Property378 = kNotSet;
    std::wstring Property378UOM;
    double Property379 = kNotSet;
    std::wstring Property379UOM;
    double Property60 = kNotSet;
    std::wstring Property60UOM;
    double Property62 = kNotSet;
    std::wstring Property62UOM;
    double HCom = kNotSet;  // 61, heat of combustion
    std::wstring HComUOM;
    double Property380 = kNotSet;
    double Property381 = kNotSet;
    std::wstring Property381UOM;
    double Property382 = kNotSet;
    double Property383 = kNotSet;
    double Property384 = kNotSet;
    std::wstring Property384UOM;
    double VLStd = kNotSet;  // 385, standard liquid molar volume
    std::wstring VLStdUOM;
    double RKTZRA = kNotSet;  // 64, Rackett compressibility
    double Property386 = kNotSet;
    double Property387 = kNotSet;
    std::wstring Property387UOM;
    double Property388 = kNotSet;
    std::wstring Property388UOM;
    double Property389 = kNotSet;
    double Property390 = kNotSet;
    double VLAtTB = kNotSet;  // 391, liquid molar volume at the normal boiling point
    std::wstring VLAtTBUOM;
    double DHVLAtTB = kNotSet;  // 63, heat of vaporisation at the normal boiling point
    std::wstring DHVLAtTBUOM;
    // 48 to 57: number of atoms of element i, kept in [DoubleValue].
    std::array<double, 10> NoAtom = notSetValues<10>();
    double Property392 = kNotSet;
    std::wstring Property392UOM;
    double Property393 = kNotSet;
    double Property394 = kNotSet;
    double Property395 = kNotSet;
    double DHFormSolid = kNotSet;  // 396
    std::wstring DHFormSolidUOM;
    double DGFormSolid = kNotSet;  // 397
    std::wstring DGFormSolidUOM;
    double Property398 = kNotSet;
    std::wstring Property398UOM;
    double BOD = kNotSet;  // 65, biochemical oxygen demand
    std::wstring BODUOM;
    double BTUContent = kNotSet;  // 70, heating value
    std::wstring BTUContentUOM;
    double COD = kNotSet;  // 66, chemical oxygen demand
    std::wstring CODUOM;
    double Nitrogen = kNotSet;  // 69, nitrogen content
    std::wstring NitrogenUOM;
    double ThOD = kNotSet;  // 67, theoretical oxygen demand
    std::wstring ThODUOM;
    double TOC = kNotSet;  // 68, total organic carbon
    std::wstring TOCUOM;
    // 38 to 47: atomic number of element i (38 + i), kept in [DoubleValue] and read back
    // truncated; a stored value outside 16 bits reads as not set.
    std::array<short, 10> AtomNo = notSetShorts<10>();
    std::wstring Phase;  // 30, in [TextValue]
    // The material whose property rows hold the values: the material read, or the one its
    // redirection row (469) names.
    long componentID = 0;
    bool isWater = false;  // set by ConvertUserToInternalUnits
    // The material whose master row holds the names (0: componentID's); differs from
    // componentID when a redirection was followed.
    long materialID = 0;
};

}  // namespace qxm

// One cached row of the pure-component record.
class QXM_API CQXPureCompSubClass : public qxm::PureCompValues {
public:
    virtual ~CQXPureCompSubClass();

    std::wstring databasePath;   // given to OpenSet
    std::wstring materialClass;  // given to OpenSet
};

// The editable view of the constant properties of pure components: one cached row per
// material, the current row in the public members. A process-wide singleton.
//
//     CQXPureCompPropertiesSet* set = CQXPureCompPropertiesSet::Instance();
//     set->OpenSet(12, L"", L"");
//     set->Edit();
//     set->TCrit = 500;
//     set->TCritUOM = L"K";
//     set->Update();
class QXM_API CQXPureCompPropertiesSet
    : public qxm::PropertyRecordFamily<CQXPureCompPropertiesSet, CQXPureCompSubClass,
                                       qxm::PureCompValues>,
      public qxm::PureCompValues {
    QXM_SINGLETON(CQXPureCompPropertiesSet)

public:
    CQXPureCompPropertiesSet(const CQXPureCompPropertiesSet&) = default;
    CQXPureCompPropertiesSet& operator=(const CQXPureCompPropertiesSet&) = default;

    using PropertyRecordFamily::IsFieldNull;
    using PropertyRecordFamily::SetFieldNull;
    BOOL IsFieldNull(const short* member) const;
    BOOL SetFieldNull(short* member, int propertyID, BOOL isNull);

    // Every current value not set; componentID and isWater stay.
    void ClearLocalValues();
    // Every cached row: members not set take water's constants and the neutral defaults,
    // the critical constants, the boiling and freezing points and the heating value are
    // converted to internal units, and isWater is set; then setCurrent.
    void ConvertUserToInternalUnits();

protected:
    CQXPureCompPropertiesSet() = default;
    ~CQXPureCompPropertiesSet() = default;
};
