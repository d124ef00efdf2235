#pragma once

#include <string>
#include <vector>

#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// One property row as the import writes it; a column at its not-set marker stores null.
struct ImportRow {
    long id;
    double number = kNotSet;
    std::wstring unit;
    std::wstring text;
    long integer = kNotSetInt;

    static ImportRow numberOnly(long id, double value, std::wstring unit = L"") {
        return {id, value, std::move(unit), L"", kNotSetInt};
    }
    static ImportRow unitOnly(long id, std::wstring unit) {
        return {id, kNotSet, std::move(unit), L"", kNotSetInt};
    }
    static ImportRow textOnly(long id, std::wstring text) {
        return {id, kNotSet, L"", std::move(text), kNotSetInt};
    }
    static ImportRow integerOnly(long id, long value) { return {id, kNotSet, L"", L"", value}; }
};

// A correlation stored as a refit: "liquid heat capacity, equation 16 as DIPPR 100" and the
// fit's largest relative deviation from it.
struct ImportRefit {
    std::wstring key;
    double deviation;
};

// A property the library computes that no correlation of the compound gives: what stands
// in ("the Rackett estimate ...") and why ("LiquidDensity equation 106: ...").
struct ImportStandIn {
    std::wstring property;
    std::wstring standIn;
    std::wstring reason;
};

// A compound of the file, checked and turned into what the materials database keeps.
struct ChemSepCompound {
    std::wstring name;
    std::wstring casCode;
    std::wstring alias;
    std::vector<ImportRow> rows;
    std::vector<std::wstring> correlationsImported;  // "liquid density, equation 105"
    std::vector<std::wstring> correlationsSkipped;   // the reason of each
    std::vector<ImportRefit> correlationsRefitted;
    std::vector<ImportStandIn> standIns;
    bool formulaRead = false;
};

// A ChemSep file read: its data source ("ChemSep 8.3") and the compounds that passed the
// checks, in file order; each compound that did not is a problem naming it and the field.
struct ChemSepFile {
    std::wstring dataSource;
    std::vector<ChemSepCompound> compounds;
    std::vector<std::wstring> problems;
};

// Parses the XML and reads every compound; throws ChemSepImportError when the text does
// not parse or is not a ChemSep compound library. ambientTemperature (K) decides the
// phase each compound is stored in.
ChemSepFile readChemSep(const std::string& xml, const std::wstring& source,
                        double ambientTemperature);

}  // namespace qxm
