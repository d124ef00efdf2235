#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

// How a conversion changes the amount basis after scaling.
enum UnitType : int {
    kMassToMolar = 1,  // divide by the molecular weight
    kNoBasisChange = 2,
    kVolumeToMolar = 3,      // multiply by the molar density
    kPerMassToPerMole = 4,   // multiply by the molecular weight
    kPerVolumeToPerMole = 5  // divide by the molar density
};

struct UnitRow {
    std::wstring_view name;
    int type;
    double factor;  // user value x factor = value in the internal unit
    double offset;  // added after scaling; for gauge rows the atmospheric pressure is used
    bool gauge;
    std::wstring_view dimension;
    std::wstring_view internalUnit;
};

// The read-only table of every user unit, with a case-insensitive index built once.
class QXM_API UnitTable {
public:
    static const UnitTable& instance();

    // The row of a unit name in any case, or null; allocates nothing.
    const UnitRow* find(std::wstring_view name) const;
    const std::vector<UnitRow>& rows() const { return rows_; }

private:
    UnitTable();
    void addRow(const UnitRow& row);
    void buildIndex();

    std::vector<std::wstring> currencyNames_;
    std::vector<UnitRow> rows_;
    struct IndexSlot {
        std::uint32_t hash = 0;
        int row = -1;  // -1: empty
    };
    std::vector<IndexSlot> index_;  // open addressing over the case-folded names
};

}  // namespace qxm
