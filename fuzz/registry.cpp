// The registry stand-in: any text reads as a registry without a crash, and a value is
// found again, as written, by its key and name in any case.

#include "FuzzInput.h"
#include "qxmaterial/platform/RegistryFile.h"
#include "qxmaterial/platform/WideString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    const std::string text(input.rest());
    const qxm::RegistryFile registry = qxm::RegistryFile::fromText(text);

    // The first line taken apart as a key path and a value name, looked up as written.
    const std::string first = text.substr(0, text.find('\n'));
    const std::size_t cut = first.size() / 2;
    (void)registry.value(qxm::fromUtf8(first.substr(0, cut)), qxm::fromUtf8(first.substr(cut)));

    // The text once more as the value of a known key: it reads back as written when it is
    // one line without blanks around it.
    const std::wstring value = qxm::fromUtf8(first);
    const qxm::RegistryFile known =
        qxm::RegistryFile::fromText("[Software\\Key]\nName=" + first + "\n");
    const auto found = known.value(L"SOFTWARE\\KEY", L"name");
    const std::string_view blanksOff = qxm::trimBlanks(first);
    if (blanksOff.size() == first.size() && (!found || *found != value)) __builtin_trap();
    return 0;
}
