#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// The constant properties of a pure component, one member per property row, each value
// followed by its unit where it is kept with one. The number of atoms of element i (48 + i)
// is kept in [DoubleValue]; its atomic number (38 + i) too, read back truncated, and a stored
// value outside 16 bits reads as not set. The conversions are those of loading a component.
// clang-format off
#define QXM_PURE_COMP_FIELDS(FIELD)                                                                \
    FIELD(Value, MolecularWeight, kMolecularWeight)                             /* 1 */            \
    FIELD(ValueWithUnit, TCrit, kCriticalTemperature, TCritUOM, ToInternal, L"K") /* 31 */         \
    FIELD(ValueWithUnit, PCrit, kCriticalPressure, PCritUOM, ToInternal, L"Pa") /* 32 */           \
    FIELD(ValueWithUnit, VCrit, kCriticalVolume, VCritUOM, ToInternal, L"m3/kmol") /* 33 */        \
    FIELD(Value, ZCrit, kCriticalCompressibility)                               /* 34 */           \
    FIELD(ValueWithUnit, TFreeze, kFreezingPoint, TFreezeUOM, ToInternal, L"K") /* 36 */           \
    FIELD(ValueWithUnit, TBoil, kNormalBoilingPoint, TBoilUOM, ToInternal, L"K") /* 35 */          \
    FIELD(ValueWithUnit, DHForm, kHeatOfFormation, DHFormUOM, AsStored, L"J/kmol") /* 58 */        \
    FIELD(ValueWithUnit, DGForm, kGibbsEnergyOfFormation, DGFormUOM, AsStored, L"J/kmol") /* 59 */ \
    FIELD(Value, AcentricFact, kAcentricFactor)                                 /* 372 */          \
    FIELD(ValueWithUnit, Property373, kProperty373, Property373UOM, AsStored, nullptr) /* 373 */   \
    FIELD(ValueWithUnit, Property374, kProperty374, Property374UOM, AsStored, nullptr) /* 374 */   \
    FIELD(ValueWithUnit, DipoleMoment, kDipoleMoment,                                              \
          DipoleMomentUOM, AsStored, nullptr)                                   /* 375 */          \
    FIELD(Value, SG, kSpecificGravity)                                          /* 376 */          \
    FIELD(Value, API, kApiGravity)                                              /* 377 */          \
    FIELD(ValueWithUnit, Property378, kProperty378, Property378UOM, AsStored, nullptr) /* 378 */   \
    FIELD(ValueWithUnit, Property379, kProperty379, Property379UOM, AsStored, nullptr) /* 379 */   \
    FIELD(ValueWithUnit, Property60, kProperty60, Property60UOM, AsStored, nullptr) /* 60 */       \
    FIELD(ValueWithUnit, Property62, kProperty62, Property62UOM, AsStored, nullptr) /* 62 */       \
    FIELD(ValueWithUnit, HCom, kHeatOfCombustion, HComUOM, AsStored, L"J/kmol") /* 61 */           \
    FIELD(Value, Property380, kProperty380)                                     /* 380 */          \
    FIELD(ValueWithUnit, Property381, kProperty381, Property381UOM, AsStored, nullptr) /* 381 */   \
    FIELD(Value, Property382, kProperty382)                                     /* 382 */          \
    FIELD(Value, Property383, kProperty383)                                     /* 383 */          \
    FIELD(ValueWithUnit, Property384, kProperty384, Property384UOM, AsStored, nullptr) /* 384 */   \
    FIELD(ValueWithUnit, VLStd, kStandardLiquidVolume, VLStdUOM, AsStored, L"m3/kmol") /* 385 */   \
    FIELD(Value, RKTZRA, kRackettCompressibility)                               /* 64 */           \
    FIELD(Value, Property386, kProperty386)                                     /* 386 */          \
    FIELD(ValueWithUnit, Property387, kProperty387, Property387UOM, AsStored, nullptr) /* 387 */   \
    FIELD(ValueWithUnit, Property388, kProperty388, Property388UOM, AsStored, nullptr) /* 388 */   \
    FIELD(Value, Property389, kProperty389)                                     /* 389 */          \
    FIELD(Value, Property390, kProperty390)                                     /* 390 */          \
    FIELD(ValueWithUnit, VLAtTB, kLiquidVolumeAtBoilingPoint,                                      \
          VLAtTBUOM, AsStored, L"m3/kmol")                                      /* 391 */          \
    FIELD(ValueWithUnit, DHVLAtTB, kHeatOfVaporizationAtBoilingPoint,                              \
          DHVLAtTBUOM, AsStored, L"J/kmol")                                     /* 63 */           \
    FIELD(Values, NoAtom, 10, kAtomCounts, kNoDefaults)                         /* 48 to 57 */     \
    FIELD(ValueWithUnit, Property392, kProperty392, Property392UOM, AsStored, nullptr) /* 392 */   \
    FIELD(Value, Property393, kProperty393)                                     /* 393 */          \
    FIELD(Value, Property394, kProperty394)                                     /* 394 */          \
    FIELD(Value, Property395, kProperty395)                                     /* 395 */          \
    FIELD(ValueWithUnit, DHFormSolid, kSolidHeatOfFormation,                                       \
          DHFormSolidUOM, AsStored, L"J/kmol")                                  /* 396 */          \
    FIELD(ValueWithUnit, DGFormSolid, kSolidGibbsEnergyOfFormation,                                \
          DGFormSolidUOM, AsStored, L"J/kmol")                                  /* 397 */          \
    FIELD(ValueWithUnit, Property398, kProperty398, Property398UOM, AsStored, nullptr) /* 398 */   \
    FIELD(ValueWithUnit, BOD, kBiochemicalOxygenDemand, BODUOM, AsStored, L"fraction") /* 65 */    \
    FIELD(ValueWithUnit, BTUContent, kHeatingValue, BTUContentUOM, ToInternal, L"J/kmol") /* 70 */ \
    FIELD(ValueWithUnit, COD, kChemicalOxygenDemand, CODUOM, AsStored, L"fraction") /* 66 */       \
    FIELD(ValueWithUnit, Nitrogen, kNitrogenContent, NitrogenUOM, AsStored, L"fraction") /* 69 */  \
    FIELD(ValueWithUnit, ThOD, kTheoreticalOxygenDemand, ThODUOM, AsStored, L"fraction") /* 67 */  \
    FIELD(ValueWithUnit, TOC, kTotalOrganicCarbon, TOCUOM, AsStored, L"fraction") /* 68 */         \
    FIELD(Shorts, AtomNo, 10, kAtomicNumbers)                                   /* 38 to 47 */     \
    FIELD(Text, Phase, kPhase)                                                  /* 30 */
// clang-format on

// Not set: 1e35, 13825 for a 16-bit integer, the empty string.
struct QXM_API PureCompValues {
    std::wstring MaterialName;  // [MaterialName] of the common query
    std::wstring Alias;         // [Alias] of the common query
    QXM_PURE_COMP_FIELDS(QXM_FIELD_MEMBER)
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
