// Unit lookup and conversion: any name is found or not, and any value, molecular weight
// and density convert either way without a crash.

#include "FuzzInput.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::QuietMessages quiet;
    qxm::fuzz::FuzzInput input(data, size);
    const double value = input.number();
    const double mw = input.number();
    const double density = input.number();
    const std::wstring unit = qxm::fromUtf8(input.rest());

    if (const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit)) {
        // A found row is found again by its own name.
        if (qxm::UnitTable::instance().find(row->name) != row) __builtin_trap();
    }
    const double internal = UserToInternal(unit, value, mw, density);
    InternalToUser(unit, internal, mw, density);
    InternalToUser(unit, value, mw, density);
    return 0;
}
