#pragma once

#include "ComponentFixture.h"
#include "qxmaterial/db/PropertyIds.h"

// Three components with the coefficients of their sources, stated as the materials database
// holds them: ethanol, water and nitrogen from ChemSep, with the liquid heat capacity of
// ethanol, the liquid conductivity of water and the ideal-gas heat capacity of nitrogen from
// the DIPPR compilation as printed in Perry's Chemical Engineers' Handbook. A factory gives the
// master row and the molecular weight; a test adds the correlations it needs.
//
//     ComponentRows rows = ethanol();
//     rows.correlation(kEthanolLiquidDensity);
namespace qxm::test {

// Ethanol.
inline constexpr double kEthanolMolecularWeight = 46.06844;
inline constexpr double kEthanolCriticalTemperature = 513.92;  // K
// DIPPR 105, kmol/m3, 159 ... 515.65 K.
inline const Correlation kEthanolLiquidDensity{property::kLiquidDensityParameters,
                                               {1.3539, 0.24957, 515.66, 0.22099, 0, 159, 515.65},
                                               property::kLiquidDensityUnits,
                                               {L"kmole/Cubic m", L"K"},
                                               503,
                                               105};
// DIPPR 100 (Perry's), J/kmol-K, 159 ... 390 K.
inline const Correlation kEthanolLiquidHeatCapacity{
    property::kLiquidHeatCapacityParameters,
    {102640, -139.63, -0.030341, 0.0020386, 0, 159, 390},
    property::kLiquidHeatCapacityUnits,
    {L"J/kmole-K", L"K"},
    507,
    100};
// DIPPR 101, Pa s, 200 ... 473 K.
inline const Correlation kEthanolLiquidViscosity{property::kLiquidViscosityParameters,
                                                 {8.061, 774.76, -3.0701, -4.3408E-09, 2, 200, 473},
                                                 property::kLiquidViscosityUnits,
                                                 {L"N-s/sqm", L"K"},
                                                 510,
                                                 101};
// DIPPR 100, W/m-K, 159.05 ... 353.15 K.
inline const Correlation kEthanolLiquidConductivity{property::kLiquidThermalConductivityParameters,
                                                    {0.2468, -0.000264, 0, 0, 0, 159.05, 353.15},
                                                    property::kLiquidThermalConductivityUnits,
                                                    {L"watt/m-K", L"K"},
                                                    512,
                                                    100};
// The Antoine equation ln P = A - B/(T + C), stored as p0 = A, p1 = -B, p2 = C; Pa and K,
// 308.5 ... 458.7 K.
inline const Correlation kEthanolVaporPressure{property::kVaporPressureParameters,
                                               {22.994, -3337.3, -60.406, 0, 0, 0, 0, 308.5, 458.7},
                                               property::kVaporPressureUnits,
                                               {L"Pa", L"K"}};

// Water.
inline constexpr double kWaterMolecularWeight = 18.01528;
inline constexpr double kWaterCriticalTemperature = 647.14;  // K
// DIPPR 101 ln P = A + B/T + C ln T + D T^E as the extended equation (p0 = A, p1 = B,
// p4 = C, p5 = D, p6 = E), Pa, 263.15 ... 647.29 K.
inline const Correlation kWaterVaporPressure{
    property::kVaporPressureParameters,
    {74.55502, -7295.586, 0, 0, -7.442448, 0.0000042881, 2, 263.15, 647.29},
    property::kVaporPressureUnits,
    {L"Pa", L"K"}};
// DIPPR 106, J/kmol, 273.15 ... 647.28 K.
inline const Correlation kWaterHeatOfVaporization{
    property::kHeatOfVaporizationParameters,
    {5.964e7, 0.86515, -1.1134, 0.67764, -0.026925, 273.15, 647.28},
    property::kHeatOfVaporizationUnits,
    {L"J/kmole", L"K"},
    505,
    106};
// Ideal-gas heat capacity, DIPPR 100, J/kmol-K, 50 ... 1000 K.
inline const Correlation kWaterIdealGasHeatCapacity{
    property::kIdealGasHeatCapacityParameters,
    {33444.62, -5.799206, 0.0251681, -0.0000143103, 2.76249e-09, 50, 1000},
    property::kIdealGasHeatCapacityUnits,
    {L"J/kmole-K", L"K"},
    508,
    100};
// Liquid viscosity, DIPPR 101, Pa s, 273.1 ... 647.13 K (the default form: no selector).
inline const Correlation kWaterLiquidViscosity{
    property::kLiquidViscosityParameters,
    {-133.7, 6785.7, 18.47, -0.000014736, 2, 273.1, 647.13},
    property::kLiquidViscosityUnits,
    {L"N-s/sqm", L"K"}};
// Vapour viscosity, DIPPR 102, Pa s, 273.16 ... 1073.15 K (the default form).
inline const Correlation kWaterVapourViscosity{
    property::kVaporViscosityParameters,
    {7.002327e-08, 0.934576, 195.6338, -13045.99, 0, 273.16, 1073.15},
    property::kVaporViscosityUnits,
    {L"N-s/sqm", L"K"}};
// Vapour conductivity, DIPPR 102, W/m-K, 273.16 ... 1073.15 K (the default form).
inline const Correlation kWaterVapourConductivity{
    property::kVaporThermalConductivityParameters,
    {0.0000065986, 1.3947, 59.478, -15484, 0, 273.16, 1073.15},
    property::kVaporThermalConductivityUnits,
    {L"watt/m-K", L"K"}};
// Liquid conductivity, DIPPR 100 (Perry's), W/m-K, 273.16 ... 633.15 K (the default form).
inline const Correlation kWaterLiquidConductivity{
    property::kLiquidThermalConductivityParameters,
    {-0.432, 0.0057255, -0.000008078, 1.861e-09, 0, 273.16, 633.15},
    property::kLiquidThermalConductivityUnits,
    {L"watt/m-K", L"K"}};

// Nitrogen.
inline constexpr double kNitrogenMolecularWeight = 28.0134;
// DIPPR 105, kmol/m3, 63.15 ... 126.26 K (the default form).
inline const Correlation kNitrogenLiquidDensity{property::kLiquidDensityParameters,
                                                {2.435, 0.25137, 126.27, 0.249, 0, 63.15, 126.26},
                                                property::kLiquidDensityUnits,
                                                {L"kmole/Cubic m", L"K"}};
// Ideal-gas heat capacity, DIPPR 107 (Perry's), J/kmol-K, 50 ... 1500 K (the default form).
inline const Correlation kNitrogenIdealGasHeatCapacity{
    property::kIdealGasHeatCapacityParameters,
    {29105, 8614.9, 1701.6, 103.47, 909.79, 50, 1500},
    property::kIdealGasHeatCapacityUnits,
    {L"J/kmole-K", L"K"}};
// Vapour viscosity, DIPPR 102, Pa s, 63.15 ... 1970 K (the default form).
inline const Correlation kNitrogenVapourViscosity{
    property::kVaporViscosityParameters,
    {4.6051e-07, 0.65049, 5.8019, 2822.7, 0, 63.15, 1970},
    property::kVaporViscosityUnits,
    {L"N-s/sqm", L"K"}};

// The master row ("Ethanol", "Water", "Nitrogen") and the molecular weight.
ComponentRows ethanol(long materialID = 1);
ComponentRows water(long materialID = 1);
ComponentRows nitrogen(long materialID = 1);

}  // namespace qxm::test
