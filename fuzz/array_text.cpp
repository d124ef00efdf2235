// The array text of the property-server interface: any text splits into tokens without a
// crash, every token reads as numbers, and the numbers read, written, read back and
// written again give the same text.

#include "FuzzInput.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/WideString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    const std::wstring text = qxm::fromUtf8(input.rest());

    Array<std::wstring> parsed;
    OvexComputationInterf::ParseInString(text, parsed);
    for (const std::wstring& token : qxm::splitArrayText(text)) {
        if (token.empty() || token.front() == L'$') __builtin_trap();
        qxm::tokenToDouble(token);
        qxm::tokenToInt(token);
    }
    double doubles[4] = {};
    int integers[4] = {};
    qxm::readDoubles(text, doubles, 4);
    qxm::readInts(text, integers, 4);

    const std::wstring written = qxm::doubleArrayText(doubles, 4);
    double read[4] = {};
    qxm::readDoubles(written, read, 4);
    if (qxm::doubleArrayText(read, 4) != written) __builtin_trap();
    const std::wstring writtenInts = qxm::intArrayText(integers, 4);
    int readInts[4] = {};
    qxm::readInts(writtenInts, readInts, 4);
    if (qxm::intArrayText(readInts, 4) != writtenInts) __builtin_trap();
    return 0;
}
