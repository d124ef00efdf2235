#pragma once

#include <array>
#include <span>
#include <vector>

#include "CorrelationRefit.h"

namespace qxm::chemsep {

// A constant of a compound: its element, the unit the format writes it in, the property
// row it becomes and the unit string that row carries. The stored value is the file's
// divided by divisor.
struct Constant {
    const char* element;
    const char* fileUnit;
    long id;
    const wchar_t* storedUnit;
    double divisor = 1;
};

// Where a parameter of a set takes its value from: a coefficient A to E (a missing one is
// 0), the negative of B, a fixed 0, 1 or 2, or a temperature bound.
enum class Slot { A, B, C, D, E, MinusB, Zero, One, Two, Tmin, Tmax };
inline constexpr int kMaxParameters = 9;
using Layout = std::array<Slot, kMaxParameters>;

// A form the library evaluates in a set, as a refit stores it: the fitted coefficients A to
// E laid out into the set, and the selector that makes the library use the form.
struct StoredForm {
    refit::Form form;
    const wchar_t* name;  // "DIPPR 100"
    const Layout* layout;
    double selector;
    // The form takes the reduced temperature T/Tc with the compound's critical temperature,
    // which the library uses only inside (5 K, 2000 K).
    bool needsCriticalTemperature = false;
};

// A parameter set of the library that a correlation fills: its first parameter, how many,
// its two units (the property's, then "K"), its equation selector (0: it has none) and the
// forms a correlation without an exact equivalent is refitted into (none: no refit).
struct ParameterSet {
    const wchar_t* name;
    long firstParameter;
    int parameterCount;
    long firstUnit;
    const wchar_t* propertyUnit;
    long selector;
    std::span<const StoredForm> refitForms;
};

// Bits of Correlation::zeroCoefficients: coefficients that must be 0 for the conversion.
inline constexpr unsigned kZeroA = 1, kZeroC = 4, kZeroD = 8, kZeroE = 16;

// Matches ChemSep's polynomials 1 to 5 and 100 (A, A + B T, ... up to E T^4).
inline constexpr int kPolynomials = -1;

// A ChemSep correlation (element and equation number) that the library evaluates exactly,
// as it is written or converted without loss: the set it fills, how, and the selector
// value that makes the library use the same equation.
struct Correlation {
    const char* element;
    int equation;  // or kPolynomials
    const char* fileUnit;
    const ParameterSet* set;
    const Layout* layout;
    double selector;
    bool needsCriticalTemperature = false;
    // The conversion is exact only when these coefficients are 0.
    unsigned zeroCoefficients = 0;
    // The library's form, when it is not the file's equation by its own number.
    const wchar_t* storedAs = nullptr;
};

// A property the library computes from a set, and what stands in when the set is empty.
enum class StandIn { Default, Rackett, SatoRiedel, Eucken, IdealGasPolynomial };
struct ComputedProperty {
    const wchar_t* name;
    const ParameterSet* set;
    StandIn estimate;          // when the compound's constants allow it
    const wchar_t* byDefault;  // the library's default, in words
};

inline constexpr const char* kTemperatureUnit = "K";  // of every bound
inline constexpr const wchar_t* kStoredTemperatureUnit = L"K";
inline constexpr double kLowestCriticalTemperature = 5;      // K, exclusive
inline constexpr double kHighestCriticalTemperature = 2000;  // K, exclusive
// A refit is kept when its largest relative deviation over the range is at most this.
inline constexpr double kMaxRefitDeviation = 1e-3;

std::span<const Constant> constants();
// In order of preference: where two correlations fill one set, the first present wins.
std::span<const Correlation> correlations();
// The element names of correlations(), each once, in that order.
const std::vector<const char*>& correlationElements();
// The set an element's correlations fill; none for an element the library does not keep.
const ParameterSet* setOf(const char* element);
// The ideal-gas heat-capacity polynomial, which stands in for the ideal-gas set: RPP's
// correlations fill its first parameters, a refit all of them with the low-temperature form.
const ParameterSet& idealGasPolynomial();
inline constexpr int kIdealGasPolynomialCount = 11;
// The properties the library computes, in the order a summary lists them.
std::span<const ComputedProperty> computedProperties();
// Every property identifier an import may write: on re-import the ones a compound no
// longer has are deleted.
const std::vector<long>& writtenIdentifiers();

}  // namespace qxm::chemsep
