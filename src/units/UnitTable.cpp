#include "qxmaterial/units/UnitTable.h"

#include <cstdint>

#include "UnitRows.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr std::size_t kIndexSize = 2048;  // a power of two, well above the row count

std::uint32_t foldedHash(std::wstring_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a over the upper-cased characters
    for (wchar_t c : name) {
        hash ^= static_cast<std::uint32_t>(asciiUpper(c));
        hash *= 16777619u;
    }
    return hash;
}

std::size_t currencyRowCount() {
    return (units::kCurrencyCount - 1) * units::kCurrencyPatternCount + units::kShortCurrencyRows;
}

}  // namespace

const UnitTable& UnitTable::instance() {
    static const UnitTable table;
    return table;
}

UnitTable::UnitTable() {
    for (std::size_t d = 0; d < units::kDimensionCount; ++d) {
        const auto& group = units::kDimensionRows[d];
        for (const auto& r : group.rows)
            addRow({r.name, r.type, r.factor, r.offset, r.gauge, group.dimension,
                    group.internalUnit});
    }
    // Names must not move once rows point at them.
    currencyNames_.reserve(currencyRowCount());
    for (std::size_t c = 0; c < units::kCurrencyCount; ++c) {
        const bool isLast = c + 1 == units::kCurrencyCount;
        const std::size_t patterns =
            isLast ? units::kShortCurrencyRows : units::kCurrencyPatternCount;
        for (std::size_t p = 0; p < patterns; ++p) {
            const auto& pattern = units::kCurrencyPattern[p];
            currencyNames_.push_back(std::wstring(units::kCurrencies[c]) + pattern.suffix);
            addRow({currencyNames_.back(), pattern.type, pattern.factor, 0.0, false, L"Cost",
                    L"cost per kmol, J or s"});
        }
    }
    buildIndex();
}

void UnitTable::addRow(const UnitRow& row) { rows_.push_back(row); }

// Rows are indexed in table order; a later row whose name repeats an earlier one (in any
// case) is not indexed, so the earlier row wins.
void UnitTable::buildIndex() {
    index_.assign(kIndexSize, -1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::size_t slot = foldedHash(rows_[i].name) & (kIndexSize - 1);
        bool duplicate = false;
        while (index_[slot] >= 0 && !duplicate) {
            duplicate = equalsNoCase(rows_[index_[slot]].name, rows_[i].name);
            slot = (slot + 1) & (kIndexSize - 1);
        }
        if (!duplicate) index_[slot] = static_cast<int>(i);
    }
}

const UnitRow* UnitTable::find(std::wstring_view name) const {
    for (std::size_t slot = foldedHash(name) & (kIndexSize - 1); index_[slot] >= 0;
         slot = (slot + 1) & (kIndexSize - 1)) {
        const UnitRow& row = rows_[index_[slot]];
        if (equalsNoCase(row.name, name)) return &row;
    }
    return nullptr;
}

}  // namespace qxm
