#include "qxmaterial/units/ConversionKernel.h"

#include <string>

#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitSpelling.h"

namespace qxm::units {
namespace {

void showUnknownUnit(const wchar_t* direction, const std::wstring& unit) {
    showMessage(std::wstring(L"Could not convert ") + direction + L" units.  Unit String = \"" +
                unit + L"\"" + unknownUnitHint(unit));
}

}  // namespace

double unknownToInternal(const std::wstring& name, double value) {
    showUnknownUnit(L"user units to internal", name);
    return value;
}

double unknownToUser(const std::wstring& name) {
    showUnknownUnit(L"internal units to user", name);
    return 0.0;
}

}  // namespace qxm::units
