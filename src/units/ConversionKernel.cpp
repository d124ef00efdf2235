#include "qxmaterial/units/ConversionKernel.h"

#include <string>

#include "qxmaterial/platform/MessageBox.h"

namespace qxm::units {
namespace {

void showUnknownUnit(const wchar_t* direction, std::wstring_view unit) {
    showMessage(std::wstring(L"Could not convert ") + direction + L" units.  Unit String = \"" +
                std::wstring(unit) + L"\"");
}

}  // namespace

double unknownToInternal(std::wstring_view name, double value) {
    showUnknownUnit(L"user units to internal", name);
    return value;
}

double unknownToUser(std::wstring_view name) {
    showUnknownUnit(L"internal units to user", name);
    return 0.0;
}

}  // namespace qxm::units
