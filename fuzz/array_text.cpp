// The array text of the property-server interface: any text splits into tokens without a
// crash, every token reads as numbers, and the numbers read, written, read back and
// written again give the same text. The UTF-8 text reads as exactly what its wide text reads
// as, and the UTF-8 writing is the wide writing in UTF-8.

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace {

// The numbers' reader reads what the standard reader reads, from every place in the text.
void checkDecimalReading(std::string_view text) {
    const char* last = text.data() + text.size();
    for (const char* first = text.data(); first < last; ++first) {
        double expected = 0, actual = 0;
        const auto want = std::from_chars(first, last, expected);
        const auto got = qxm::readDecimal(first, last, actual);
        if (got.ec != want.ec || got.ptr != want.ptr ||
            std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    const std::string_view utf8 = input.rest();
    checkDecimalReading(utf8);
    const std::wstring text = qxm::fromUtf8(utf8);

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
    // More slots than the written check takes, as result arrays have.
    constexpr int kSlots = 20;
    double wideDoubles[kSlots] = {}, utf8Doubles[kSlots] = {};
    int wideIntegers[kSlots] = {}, utf8Integers[kSlots] = {};
    qxm::readDoubles(text, wideDoubles, kSlots);
    qxm::readInts(text, wideIntegers, kSlots);
    qxm::readDoubles(utf8, utf8Doubles, kSlots);
    qxm::readInts(utf8, utf8Integers, kSlots);
    if (std::memcmp(wideDoubles, utf8Doubles, sizeof wideDoubles) != 0 ||
        std::memcmp(wideIntegers, utf8Integers, sizeof wideIntegers) != 0)
        __builtin_trap();
    const auto utf8Tokens = qxm::splitArrayText(utf8);
    const auto wideTokens = qxm::splitArrayText(text);
    if (utf8Tokens.size() != wideTokens.size()) __builtin_trap();
    for (std::size_t i = 0; i < wideTokens.size(); ++i)
        if (utf8Tokens[i] != qxm::toUtf8(wideTokens[i])) __builtin_trap();

    const std::wstring written = qxm::doubleArrayText(doubles, 4);
    double read[4] = {};
    qxm::readDoubles(written, read, 4);
    if (qxm::doubleArrayText(read, 4) != written) __builtin_trap();
    std::string writtenUtf8;
    qxm::appendDoubleArrayText(writtenUtf8, doubles, 4);
    if (qxm::fromUtf8(writtenUtf8) != written) __builtin_trap();
    const std::wstring writtenInts = qxm::intArrayText(integers, 4);
    int readInts[4] = {};
    qxm::readInts(writtenInts, readInts, 4);
    if (qxm::intArrayText(readInts, 4) != writtenInts) __builtin_trap();
    return 0;
}
