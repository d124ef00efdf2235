// The ChemSep reader: any bytes are read as a compound library or refused with
// ChemSepImportError; every compound read has a name, CAS code and alias that fit their
// columns and hold no NUL, and only finite numbers.

#include <cmath>

#include "FuzzInput.h"
#include "import/ChemSepReader.h"
#include "qxmaterial/import/ChemSepImport.h"

namespace {

bool fitText(const std::wstring& text) {
    return !text.empty() && text.size() <= 255 && text.find(L'\0') == std::wstring::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    qxm::ChemSepFile file;
    try {
        file = qxm::readChemSep(std::string(input.rest()), L"fuzz.xml", 298.15);
    } catch (const qxm::ChemSepImportError&) {
        return 0;
    }
    for (const qxm::ChemSepCompound& compound : file.compounds) {
        if (!fitText(compound.name) || !fitText(compound.casCode) || !fitText(compound.alias))
            __builtin_trap();
        for (const qxm::ImportRow& row : compound.rows)
            if (!std::isfinite(row.number)) __builtin_trap();
    }
    return 0;
}
