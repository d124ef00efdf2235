#include "qxmaterial/units/UnitTable.h"

#include <cstdint>

#include "UnitRows.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr std::size_t kIndexSize = 2048;  // a power of two, well above the row count

// A hash of the length and the first and last three characters, folded to one case (a
// lookup must stay cheap for long names); full names are compared on a hash match.
std::uint32_t foldedHash(std::wstring_view name) {
    const std::size_t n = name.size();
    auto folded = [&](std::size_t i) { return static_cast<std::uint32_t>(name[i] | 0x20); };
    std::uint64_t h = n;
    if (n > 0) h = h * 0x100000001b3ull ^ folded(0) ^ (folded(n - 1) << 16);
    if (n > 1) h = h * 0x100000001b3ull ^ folded(1) ^ (folded(n - 2) << 16);
    if (n > 2) h = h * 0x100000001b3ull ^ folded(2) ^ (folded(n - 3) << 16);
    h *= 0x9e3779b97f4a7c15ull;
    return static_cast<std::uint32_t>(h >> 32);
}

// Case-insensitive equality, kept here so that the lookup inlines it. No early exit: the
// loop vectorises, which matters for the long names.
bool sameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    std::uint32_t difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<std::uint32_t>(asciiUpper(a[i]) ^ asciiUpper(b[i]));
    return difference == 0;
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
            addRow(
                {r.name, r.type, r.factor, r.offset, r.gauge, group.dimension, group.internalUnit});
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

void UnitTable::addRow(const UnitRow& row) {
    rows_.push_back(row);
}

// Rows are indexed in table order; a later row whose name repeats an earlier one (in any
// case) is not indexed, so the earlier row wins.
void UnitTable::buildIndex() {
    index_.assign(kIndexSize, IndexSlot{});
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::uint32_t hash = foldedHash(rows_[i].name);
        std::size_t slot = hash & (kIndexSize - 1);
        bool duplicate = false;
        for (; index_[slot].row >= 0 && !duplicate; slot = (slot + 1) & (kIndexSize - 1))
            duplicate = sameName(rows_[index_[slot].row].name, rows_[i].name);
        if (!duplicate) index_[slot] = {hash, static_cast<int>(i)};
    }
}

const UnitRow* UnitTable::find(std::wstring_view name) const {
    const std::uint32_t hash = foldedHash(name);
    for (std::size_t slot = hash & (kIndexSize - 1); index_[slot].row >= 0;
         slot = (slot + 1) & (kIndexSize - 1)) {
        const IndexSlot& entry = index_[slot];
        if (entry.hash == hash && sameName(rows_[entry.row].name, name)) return &rows_[entry.row];
    }
    return nullptr;
}

}  // namespace qxm
