#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// The transport correlations of a pure component, one member per property row: each
// parameter set followed by its two units (property, temperature), kept in [ValueUOM] of
// their own rows, and the two constant values that replace the correlations, each with its
// unit. The defaults are those of loading a component.
// clang-format off
#define QXM_TRANSPORT_FIELDS(FIELD)                                                                \
    FIELD(ValueWithUnit, ConstViscosity, kFixedViscosity,                                          \
          ConstViscosityUOM, ToInternal, L"Pa s")                               /* 166 */          \
    FIELD(Values, MuLParam, 7, kLiquidViscosityParameters, kSevenParameters)    /* 176 to 182 */   \
    FIELD(Units, MuLUOM, 2, kLiquidViscosityUnits, kViscosity)                  /* 183, 184 */     \
    FIELD(Values, MuVParam, 7, kVaporViscosityParameters, kSevenParameters)     /* 167 to 173 */   \
    FIELD(Units, MuVUOM, 2, kVaporViscosityUnits, kViscosity)                   /* 174, 175 */     \
    FIELD(Values, KLParam, 7,                                                                      \
          kLiquidThermalConductivityParameters, kSevenParameters)               /* 195 to 201 */   \
    FIELD(Units, KLUOM, 2, kLiquidThermalConductivityUnits, kThermalConductivity) /* 202, 203 */   \
    FIELD(Values, KVParam, 7,                                                                      \
          kVaporThermalConductivityParameters, kSevenParameters)                /* 186 to 192 */   \
    FIELD(Units, KVUOM, 2, kVaporThermalConductivityUnits, kThermalConductivity) /* 193, 194 */    \
    FIELD(Values, SurfTensParam, 7, kSurfaceTensionParameters, kNoDefaults)     /* 399 to 405 */   \
    FIELD(Units, SurfTensUOM, 2, kSurfaceTensionUnits, kNoUnits)                /* 406, 407 */     \
    FIELD(ValueWithUnit, ConstThermalConductivity, kFixedThermalConductivity,                      \
          ConstThermalConductivityUOM, ToInternal, L"W/m-K")                    /* 185 */
// clang-format on

struct QXM_API TransportValues {
    QXM_TRANSPORT_FIELDS(QXM_FIELD_MEMBER)
    long componentID = 0;  // the material whose property rows hold the values
};

}  // namespace qxm

// One cached row of the transport record.
class QXM_API CQXTransportPropSubClass : public qxm::TransportValues {
public:
    virtual ~CQXTransportPropSubClass();

    std::wstring materialClass;  // given to OpenSet
    std::wstring databasePath;   // given to OpenSet
};

// The editable view of a pure component's transport correlations: one cached row per
// material, the current row in the public members. A process-wide singleton.
class QXM_API CQXTransportPropertiesSet
    : public qxm::PropertyRecordFamily<CQXTransportPropertiesSet, CQXTransportPropSubClass,
                                       qxm::TransportValues>,
      public qxm::TransportValues {
    QXM_SINGLETON(CQXTransportPropertiesSet)

public:
    CQXTransportPropertiesSet(const CQXTransportPropertiesSet&) = default;
    CQXTransportPropertiesSet& operator=(const CQXTransportPropertiesSet&) = default;

    // Every current value not set; componentID stays.
    void ClearLocalValues();
    // Every cached row: the two constant values converted to internal units, the
    // viscosity and conductivity parameters and units that are not set take their
    // defaults; then setCurrent.
    void ConvertUserToInternalUnits();

protected:
    CQXTransportPropertiesSet() = default;
    ~CQXTransportPropertiesSet() = default;
};
