#pragma once

#include <cstddef>
#include <initializer_list>

// Source data of the unit table: rows grouped by dimension, and the rows every currency
// repeats. Only UnitTable.cpp reads them.
namespace qxm::units {

struct SourceRow {
    const wchar_t* name;
    int type;
    double factor;
    double offset;
    bool gauge = false;
};

struct DimensionRows {
    const wchar_t* dimension;
    const wchar_t* internalUnit;
    std::initializer_list<SourceRow> rows;
};

struct CurrencyPattern {
    const wchar_t* suffix;  // appended to the currency name ("/kg"; "" for the bare name)
    int type;
    double factor;
};

extern const DimensionRows kDimensionRows[];
extern const std::size_t kDimensionCount;
extern const wchar_t* const kCurrencies[];
extern const std::size_t kCurrencyCount;
extern const CurrencyPattern kCurrencyPattern[];
extern const std::size_t kCurrencyPatternCount;

// "BRL", the last currency, has only the first 15 pattern rows.
constexpr std::size_t kShortCurrencyRows = 15;

}  // namespace qxm::units
