#pragma once

#include <array>
#include <span>
#include <vector>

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

// A parameter set of the library that a correlation fills: its first parameter, how many,
// its two units (the property's, then "K") and its equation selector.
struct ParameterSet {
    const wchar_t* name;
    long firstParameter;
    int parameterCount;
    long firstUnit;
    const wchar_t* propertyUnit;
    long selector;
};

// Where a parameter of the set takes its value from: a coefficient of the file (a missing
// one is 0), its negative, 0, or a temperature bound.
enum class Slot { A, B, C, D, E, MinusB, Zero, Tmin, Tmax };
inline constexpr int kMaxParameters = 9;
using Layout = std::array<Slot, kMaxParameters>;

// A ChemSep correlation (element and equation number) that the library evaluates as it is
// written: the set it fills, how, and the selector value that makes the library use the
// same equation.
struct Correlation {
    const char* element;
    int equation;
    const char* fileUnit;
    const ParameterSet* set;
    const Layout* layout;
    double selector;
    // The equation takes the reduced temperature T/Tc with the compound's critical
    // temperature, which the library uses only inside (5 K, 2000 K).
    bool needsCriticalTemperature = false;
};

inline constexpr const char* kTemperatureUnit = "K";  // of every bound
inline constexpr const wchar_t* kStoredTemperatureUnit = L"K";
inline constexpr double kLowestCriticalTemperature = 5;      // K, exclusive
inline constexpr double kHighestCriticalTemperature = 2000;  // K, exclusive

std::span<const Constant> constants();
// In order of preference: where two correlations fill one set, the first present wins.
std::span<const Correlation> correlations();
// The element names of correlations(), each once, in that order.
const std::vector<const char*>& correlationElements();
// Every property identifier an import may write: on re-import the ones a compound no
// longer has are deleted.
const std::vector<long>& writtenIdentifiers();

}  // namespace qxm::chemsep
