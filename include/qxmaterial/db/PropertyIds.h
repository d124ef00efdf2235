#pragma once

// The property identifiers of the materials database: the [MaterialPropertyID] of a
// material's property rows. Every identifier the library reads or writes is named here and
// nowhere else.
//
// A parameter set is named by its first parameter and its first unit; its parameters and
// its units lie at consecutive identifiers from there. An inorganic temperature range is
// named by its first identifier: ten parameters, then four units, ranges kInorganicRangeStride
// apart.
namespace qxm::property {

// Constants.
inline constexpr long kMolecularWeight = 1;
inline constexpr long kRegulatoryCategories = 4;  // ten category codes, 4 to 13
inline constexpr long kPhase = 30;                // the phase name, in [TextValue]
inline constexpr long kCriticalTemperature = 31;
inline constexpr long kCriticalPressure = 32;
inline constexpr long kCriticalVolume = 33;
inline constexpr long kCriticalCompressibility = 34;
inline constexpr long kNormalBoilingPoint = 35;
inline constexpr long kFreezingPoint = 36;
inline constexpr long kAtomicNumbers = 38;  // of elements 0 to 9, 38 to 47
inline constexpr long kAtomCounts = 48;     // number of atoms of elements 0 to 9, 48 to 57
inline constexpr int kElementCount = 10;
inline constexpr long kHeatOfFormation = 58;
inline constexpr long kGibbsEnergyOfFormation = 59;
inline constexpr long kProperty60 = 60;
inline constexpr long kHeatOfCombustion = 61;
inline constexpr long kProperty62 = 62;
inline constexpr long kHeatOfVaporizationAtBoilingPoint = 63;
inline constexpr long kRackettCompressibility = 64;
inline constexpr long kBiochemicalOxygenDemand = 65;
inline constexpr long kChemicalOxygenDemand = 66;
inline constexpr long kTheoreticalOxygenDemand = 67;
inline constexpr long kTotalOrganicCarbon = 68;
inline constexpr long kNitrogenContent = 69;
inline constexpr long kHeatingValue = 70;

// Fixed values that replace the correlations.
inline constexpr long kFixedHeatCapacity = 71;
inline constexpr long kFixedLiquidDensity = 113;
inline constexpr long kFixedSolidDensity = 114;
inline constexpr long kVoidFraction = 116;
inline constexpr long kFixedVaporPressure = 137;
inline constexpr long kFixedHeatOfVaporization = 149;
inline constexpr long kFixedViscosity = 166;
inline constexpr long kFixedThermalConductivity = 185;

// Parameter sets: first parameter, first unit (property unit, then temperature unit).
inline constexpr long kIdealGasHeatCapacityParameters = 72;
inline constexpr long kIdealGasHeatCapacityUnits = 79;
inline constexpr long kIdealGasPolynomialParameters = 81;
inline constexpr long kIdealGasPolynomialUnits = 92;
inline constexpr long kLiquidHeatCapacityParameters = 94;
inline constexpr long kLiquidHeatCapacityUnits = 101;
inline constexpr long kSolidPolynomialParameters = 103;
inline constexpr long kSolidPolynomialUnits = 111;
inline constexpr long kLiquidDensityParameters = 119;
inline constexpr long kLiquidDensityUnits = 126;
inline constexpr long kSolidMolarVolumeParameters = 128;
inline constexpr long kSolidMolarVolumeUnits = 135;
inline constexpr long kVaporPressureParameters = 138;
inline constexpr long kVaporPressureUnits = 147;
inline constexpr long kHeatOfVaporizationParameters = 150;
inline constexpr long kHeatOfVaporizationUnits = 157;
inline constexpr long kWatsonParameters = 159;
inline constexpr long kWatsonUnits = 164;
inline constexpr long kVaporViscosityParameters = 167;
inline constexpr long kVaporViscosityUnits = 174;
inline constexpr long kLiquidViscosityParameters = 176;
inline constexpr long kLiquidViscosityUnits = 183;
inline constexpr long kVaporThermalConductivityParameters = 186;
inline constexpr long kVaporThermalConductivityUnits = 193;
inline constexpr long kLiquidThermalConductivityParameters = 195;
inline constexpr long kLiquidThermalConductivityUnits = 202;
inline constexpr long kSurfaceTensionParameters = 399;
inline constexpr long kSurfaceTensionUnits = 406;
inline constexpr long kSolidDensityParameters = 420;
inline constexpr long kSolidDensityUnits = 427;
inline constexpr long kSolidHeatCapacityParameters = 429;
inline constexpr long kSolidHeatCapacityUnits = 436;
inline constexpr long kWaterSolubilityParameters = 445;
inline constexpr long kWaterSolubilityUnit = 450;  // its one unit
inline constexpr long kSublimationParameters = 459;
inline constexpr long kSublimationUnits = 464;

// Inorganic temperature ranges: parameters 0 to 9 (lower bound, upper bound, coefficients),
// then the temperature, energy, entropy and heat-capacity units.
inline constexpr long kIdealGasInorganicRanges = 204;  // three ranges
inline constexpr long kLiquidInorganicRanges = 246;    // two ranges
inline constexpr long kSolidInorganicRanges = 274;     // seven ranges
inline constexpr long kInorganicRangeStride = 14;
inline constexpr int kInorganicParameterCount = 10;
inline constexpr int kInorganicUnitCount = 4;
inline constexpr int kIdealGasInorganicRangeCount = 3;
inline constexpr int kLiquidInorganicRangeCount = 2;
inline constexpr int kSolidInorganicRangeCount = 7;

// Further constants of the pure-component record.
inline constexpr long kAcentricFactor = 372;
inline constexpr long kProperty373 = 373;
inline constexpr long kProperty374 = 374;
inline constexpr long kDipoleMoment = 375;
inline constexpr long kSpecificGravity = 376;
inline constexpr long kApiGravity = 377;
inline constexpr long kProperty378 = 378;
inline constexpr long kProperty379 = 379;
inline constexpr long kProperty380 = 380;
inline constexpr long kProperty381 = 381;
inline constexpr long kProperty382 = 382;
inline constexpr long kProperty383 = 383;
inline constexpr long kProperty384 = 384;
inline constexpr long kStandardLiquidVolume = 385;
inline constexpr long kProperty386 = 386;
inline constexpr long kProperty387 = 387;
inline constexpr long kProperty388 = 388;
inline constexpr long kProperty389 = 389;
inline constexpr long kProperty390 = 390;
inline constexpr long kLiquidVolumeAtBoilingPoint = 391;
inline constexpr long kProperty392 = 392;
inline constexpr long kProperty393 = 393;
inline constexpr long kProperty394 = 394;
inline constexpr long kProperty395 = 395;
inline constexpr long kSolidHeatOfFormation = 396;
inline constexpr long kSolidGibbsEnergyOfFormation = 397;
inline constexpr long kProperty398 = 398;

// Runs of the thermodynamic record kept without interpretation: first identifier.
inline constexpr long kProperties408 = 408;  // twelve doubles, 408 to 419
inline constexpr long kProperties438 = 438;  // seven doubles, 438 to 444
inline constexpr long kProperties451 = 451;  // three doubles, 451 to 453
inline constexpr long kProperty454 = 454;    // a text, in [ValueUOM]
inline constexpr long kProperties455 = 455;  // three doubles, 455 to 457
inline constexpr long kProperty458 = 458;    // a text, in [ValueUOM]

// Master values of a material kept as property rows (the material master record), stored
// and returned without interpretation but for the measured density.
inline constexpr long kProperty3 = 3;      // a text
inline constexpr long kProperty22 = 22;    // a whole number in [DoubleValue], with a unit
inline constexpr long kProperty466 = 466;  // a double
inline constexpr long kProperty467 = 467;  // a double with a unit
inline constexpr long kMeasuredDensity = 468;

// The integer of this row names the material whose property rows hold a material's values.
inline constexpr long kRedirection = 469;

// Equation selectors of the correlations, 502 to 514, in the order of
// PureComponentData's equation numbers.
inline constexpr long kEquationSelectors = 502;
inline constexpr int kEquationSelectorCount = 13;
inline constexpr long kSolidDensitySelector = 502;
inline constexpr long kLiquidDensitySelector = 503;
inline constexpr long kVaporPressureSelector = 504;
inline constexpr long kHeatOfVaporizationSelector = 505;
inline constexpr long kSolidHeatCapacitySelector = 506;
inline constexpr long kLiquidHeatCapacitySelector = 507;
inline constexpr long kIdealGasHeatCapacitySelector = 508;
inline constexpr long kSolidMolarVolumeSelector = 509;
inline constexpr long kLiquidViscositySelector = 510;
inline constexpr long kVaporViscositySelector = 511;
inline constexpr long kLiquidThermalConductivitySelector = 512;
inline constexpr long kVaporThermalConductivitySelector = 513;
inline constexpr long kSurfaceTensionSelector = 514;

}  // namespace qxm::property
