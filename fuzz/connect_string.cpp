// The connect-string parser: any text parses or is refused with DbError, and a path and
// password that make() accepts read back unchanged.

#include "FuzzInput.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace {

void roundTrip(const std::wstring& path, const std::wstring& password) {
    std::wstring made;
    try {
        made = qxm::ConnectString::make(path, password);
    } catch (const qxm::DbError&) {
        return;  // a path or password that would not read back is refused
    }
    const qxm::ConnectString back = qxm::ConnectString::parse(made);
    if (back.database != path || back.password != password) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    const std::wstring text = qxm::fromUtf8(input.rest());
    try {
        const qxm::ConnectString parts = qxm::ConnectString::parse(text);
        roundTrip(parts.database, parts.password);
    } catch (const qxm::DbError&) {
    }
    // The text itself as a path, and split in two at its middle as path and password.
    roundTrip(text, L"");
    roundTrip(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
    return 0;
}
