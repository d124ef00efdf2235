#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// The thermodynamic correlations of a pure component, one member per property row: the
// constant values that replace the correlations, each with its unit, and the correlations'
// parameters, each set followed by its two units (property, temperature), kept in [ValueUOM]
// of their own rows. The meaning of 408 to 419, 438 to 444 and 451 to 458 is not known: they
// are kept as stored. The defaults are those of loading a component.
// clang-format off
#define QXM_THERMO_FIELDS(FIELD)                                                                   \
    FIELD(ValueWithUnit, ConstHeatCapacity, kFixedHeatCapacity,                                    \
          ConstHeatCapacityUOM, ToInternalPerMole, L"J/kmol-K")                 /* 71 */           \
    FIELD(ValueWithUnit, ConstLiquidDensity, kFixedLiquidDensity,                                  \
          ConstLiquidDensityUOM, ToInternalPerMole, L"kmol/m3")                 /* 113 */          \
    FIELD(ValueWithUnit, ConstSolidDensity, kFixedSolidDensity,                                    \
          ConstSolidDensityUOM, ToInternalPerMole, L"kmol/m3")                  /* 114 */          \
    FIELD(Value, VoidFraction, kVoidFraction)                                   /* 116 */          \
    FIELD(ValueWithUnit, ConstVaporPressure, kFixedVaporPressure,                                  \
          ConstVaporPressureUOM, ToInternal, L"Pa")                             /* 137 */          \
    FIELD(ValueWithUnit, ConstHeatOfVaporization, kFixedHeatOfVaporization,                        \
          ConstHeatOfVaporizationUOM, ToInternalPerMole, L"J/kmol")             /* 149 */          \
    FIELD(Values, Properties408, 12, kProperties408, kNoDefaults)               /* 408 to 419 */   \
    FIELD(Values, SolDensParam, 7, kSolidDensityParameters, kNoDefaults)        /* 420 to 426 */   \
    FIELD(Units, SolDensUOM, 2, kSolidDensityUnits, kNoUnits)                   /* 427, 428 */     \
    FIELD(Values, LiqDensParam, 7, kLiquidDensityParameters, kLiquidDensity)    /* 119 to 125 */   \
    FIELD(Units, LiqDensUOM, 2, kLiquidDensityUnits, kLiquidDensity)            /* 126, 127 */     \
    FIELD(Values, AntParam, 9, kVaporPressureParameters, kVaporPressure)        /* 138 to 146 */   \
    FIELD(Units, AntUOM, 2, kVaporPressureUnits, kVaporPressure)                /* 147, 148 */     \
    FIELD(Values, DHVLParam, 7, kHeatOfVaporizationParameters, kSevenParameters) /* 150 to 156 */  \
    FIELD(Units, DHVLUOM, 2, kHeatOfVaporizationUnits, kHeatOfVaporization)     /* 157, 158 */     \
    FIELD(Values, CPSolParam, 7, kSolidHeatCapacityParameters, kNoDefaults)     /* 429 to 435 */   \
    FIELD(Units, CPSolUOM, 2, kSolidHeatCapacityUnits, kNoUnits)                /* 436, 437 */     \
    FIELD(Values, CPLiqParam, 7, kLiquidHeatCapacityParameters, kSevenParameters) /* 94 to 100 */  \
    FIELD(Units, CPLiqUOM, 2, kLiquidHeatCapacityUnits, kHeatCapacity)          /* 101, 102 */     \
    FIELD(Values, CPIdealGasParam, 7,                                                              \
          kIdealGasHeatCapacityParameters, kSevenParameters)                    /* 72 to 78 */     \
    FIELD(Units, CPIdealGasUOM, 2, kIdealGasHeatCapacityUnits, kHeatCapacity)   /* 79, 80 */       \
    FIELD(Values, Properties438, 7, kProperties438, kNoDefaults)                /* 438 to 444 */   \
    FIELD(Values, WatSolParam, 5, kWaterSolubilityParameters, kNoDefaults)      /* 445 to 449 */   \
    FIELD(Unit, WatSolUOM, kWaterSolubilityUnit)                                /* 450 */          \
    FIELD(Values, Properties451, 3, kProperties451, kNoDefaults)                /* 451 to 453 */   \
    FIELD(Unit, Property454, kProperty454)                                      /* 454 */          \
    FIELD(Values, Properties455, 3, kProperties455, kNoDefaults)                /* 455 to 457 */   \
    FIELD(Unit, Property458, kProperty458)                                      /* 458 */          \
    FIELD(Values, VSolParam, 7, kSolidMolarVolumeParameters, kSevenParameters)  /* 128 to 134 */   \
    FIELD(Units, VSolUOM, 2, kSolidMolarVolumeUnits, kSolidMolarVolume)         /* 135, 136 */     \
    FIELD(Values, CPSPO1Param, 8, kSolidPolynomialParameters, kPolynomial)      /* 103 to 110 */   \
    FIELD(Units, CPSPO1UOM, 2, kSolidPolynomialUnits, kHeatCapacity)            /* 111, 112 */     \
    FIELD(Values, SolAntParam, 5, kSublimationParameters, kNoDefaults)          /* 459 to 463 */   \
    FIELD(Units, SolAntUOM, 2, kSublimationUnits, kNoUnits)                     /* 464, 465 */     \
    FIELD(Values, CPIGParam, 11, kIdealGasPolynomialParameters, kPolynomial)    /* 81 to 91 */     \
    FIELD(Units, CPIGUOM, 2, kIdealGasPolynomialUnits, kHeatCapacity)           /* 92, 93 */       \
    FIELD(Values, DHVLWTParam, 5, kWatsonParameters, kWatson)                   /* 159 to 163 */   \
    FIELD(Units, DHVLWTUOM, 2, kWatsonUnits, kHeatOfVaporization)               /* 164, 165 */
// clang-format on

struct QXM_API ThermoValues {
    QXM_THERMO_FIELDS(QXM_FIELD_MEMBER)
    long componentID = 0;  // the material whose property rows hold the values
};

}  // namespace qxm

// One cached row of the thermodynamic record.
class QXM_API CQXThermoPropSubClass : public qxm::ThermoValues {
public:
    virtual ~CQXThermoPropSubClass();

    std::wstring materialClass;  // given to OpenSet
    std::wstring databasePath;   // given to OpenSet
};

// The editable view of a pure component's thermodynamic correlations: one cached row per
// material, the current row in the public members. A process-wide singleton.
class QXM_API CQXThermoPropertiesSet
    : public qxm::PropertyRecordFamily<CQXThermoPropertiesSet, CQXThermoPropSubClass,
                                       qxm::ThermoValues>,
      public qxm::ThermoValues {
    QXM_SINGLETON(CQXThermoPropertiesSet)

public:
    CQXThermoPropertiesSet(const CQXThermoPropertiesSet&) = default;
    CQXThermoPropertiesSet& operator=(const CQXThermoPropertiesSet&) = default;

    // Every current value not set; componentID stays.
    void ClearLocalValues();
    // Every cached row: the constant values converted to internal units (heat capacity,
    // densities and heat of vaporisation per mole with molecularWeight), the correlations'
    // parameters and units that are not set take their defaults; then setCurrent.
    void ConvertUserToInternalUnits(double molecularWeight);

protected:
    CQXThermoPropertiesSet() = default;
    ~CQXThermoPropertiesSet() = default;
};
