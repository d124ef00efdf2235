#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"

namespace qxm {

// The transport correlations of a pure component, one member per property row
// (identifiers in the comments): each parameter set followed by its two units (property,
// temperature), kept in [ValueUOM] of their own rows, and the two constant values that
// replace the correlations, each with its unit.
struct QXM_API TransportValues {
    double ConstViscosity = kNotSet;  // 166
    std::wstring ConstViscosityUOM;
    std::array<double, 7> MuLParam = notSetValues<7>();       // 176 to 182, liquid viscosity
    std::array<std::wstring, 2> MuLUOM;                       // 183, 184
    std::array<double, 7> MuVParam = notSetValues<7>();       // 167 to 173, vapour viscosity
    std::array<std::wstring, 2> MuVUOM;                       // 174, 175
    std::array<double, 7> KLParam = notSetValues<7>();        // 195 to 201, liquid conductivity
    std::array<std::wstring, 2> KLUOM;                        // 202, 203
    std::array<double, 7> KVParam = notSetValues<7>();        // 186 to 192, vapour conductivity
    std::array<std::wstring, 2> KVUOM;                        // 193, 194
    std::array<double, 7> SurfTensParam = notSetValues<7>();  // 399 to 405, surface tension
    std::array<std::wstring, 2> SurfTensUOM;                  // 406, 407
    double ConstThermalConductivity = kNotSet;                // 185
    std::wstring ConstThermalConductivityUOM;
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
