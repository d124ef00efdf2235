#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"

namespace qxm {

// The thermodynamic correlations of a pure component, one member per property row
// (identifiers in the comments): the constant values that replace the correlations, each
// with its unit, and the correlations' parameters, each set followed by its two units
// (property, temperature), kept in [ValueUOM] of their own rows.
struct QXM_API ThermoValues {
    double ConstHeatCapacity = kNotSet;  // 71
    std::wstring ConstHeatCapacityUOM;
    double ConstLiquidDensity = kNotSet;  // 113
    std::wstring ConstLiquidDensityUOM;
    double ConstSolidDensity = kNotSet;  // 114
    std::wstring ConstSolidDensityUOM;
    double VoidFraction = kNotSet;        // 116
    double ConstVaporPressure = kNotSet;  // 137
    std::wstring ConstVaporPressureUOM;
    double ConstHeatOfVaporization = kNotSet;  // 149
    std::wstring ConstHeatOfVaporizationUOM;
    std::array<double, 12> Properties408 = notSetValues<12>();  // 408 to 419
    std::array<double, 7> SolDensParam = notSetValues<7>();     // 420 to 426, solid density
    std::array<std::wstring, 2> SolDensUOM;                     // 427, 428
    std::array<double, 7> LiqDensParam = notSetValues<7>();     // 119 to 125, liquid density
    std::array<std::wstring, 2> LiqDensUOM;                     // 126, 127
    std::array<double, 9> AntParam = notSetValues<9>();         // 138 to 146, vapour pressure
    std::array<std::wstring, 2> AntUOM;                         // 147, 148
    std::array<double, 7> DHVLParam = notSetValues<7>();        // 150 to 156, heat of vaporisation
    std::array<std::wstring, 2> DHVLUOM;                        // 157, 158
    std::array<double, 7> CPSolParam = notSetValues<7>();       // 429 to 435, solid heat capacity
    std::array<std::wstring, 2> CPSolUOM;                       // 436, 437
    std::array<double, 7> CPLiqParam = notSetValues<7>();       // 94 to 100, liquid heat capacity
    std::array<std::wstring, 2> CPLiqUOM;                       // 101, 102
    std::array<double, 7> CPIdealGasParam = notSetValues<7>();  // 72 to 78, ideal gas
    std::array<std::wstring, 2> CPIdealGasUOM;                  // 79, 80
    std::array<double, 7> Properties438 = notSetValues<7>();    // 438 to 444
    std::array<double, 5> WatSolParam = notSetValues<5>();      // 445 to 449, water solubility
    std::wstring WatSolUOM;                                     // 450
    std::array<double, 3> Properties451 = notSetValues<3>();    // 451 to 453
    std::wstring Property454;
    std::array<double, 3> Properties455 = notSetValues<3>();  // 455 to 457
    std::wstring Property458;
    std::array<double, 7> VSolParam = notSetValues<7>();    // 128 to 134, solid molar volume
    std::array<std::wstring, 2> VSolUOM;                    // 135, 136
    std::array<double, 8> CPSPO1Param = notSetValues<8>();  // 103 to 110, solid polynomial
    std::array<std::wstring, 2> CPSPO1UOM;                  // 111, 112
    std::array<double, 5> SolAntParam = notSetValues<5>();  // 459 to 463, solid vapour pressure
    std::array<std::wstring, 2> SolAntUOM;                  // 464, 465
    std::array<double, 11> CPIGParam = notSetValues<11>();  // 81 to 91, ideal-gas polynomial
    std::array<std::wstring, 2> CPIGUOM;                    // 92, 93
    std::array<double, 5> DHVLWTParam = notSetValues<5>();  // 159 to 163, Watson
    std::array<std::wstring, 2> DHVLWTUOM;                  // 164, 165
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
