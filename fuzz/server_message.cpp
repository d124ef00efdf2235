// The framing of the property server's messages: any bytes decode into a message, need
// more, or are malformed, the same whether decoded into strings or in place; a message decoded
// is encoded back into bytes that decode into the same fields, and no shorter part of it is
// taken for a message.

#include "FuzzInput.h"
#include "protocol/ServerMessage.h"

namespace {

qxm::DecodeResult decode(std::string_view bytes, qxm::MessageFields& fields, std::size_t& used) {
    used = 0;
    return qxm::decodeMessage(bytes, fields, used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    const std::string_view bytes = input.rest();
    qxm::MessageFields fields;
    std::size_t used = 0;
    const qxm::DecodeResult result = decode(bytes, fields, used);
    qxm::MessageFieldViews views;
    std::size_t usedInPlace = 0;
    if (qxm::decodeMessage(bytes, views, usedInPlace) != result) __builtin_trap();
    if (result != qxm::DecodeResult::Complete) return 0;
    if (usedInPlace != used || qxm::MessageFields(views.begin(), views.end()) != fields)
        __builtin_trap();
    if (used == 0 || used > bytes.size() || fields.size() > qxm::kMaxMessageFields)
        __builtin_trap();

    const std::string encoded = qxm::encodeMessage(fields);
    qxm::MessageFields again;
    std::size_t usedAgain = 0;
    if (decode(encoded, again, usedAgain) != qxm::DecodeResult::Complete ||
        usedAgain != encoded.size() || again != fields)
        __builtin_trap();

    // A message cut short is one that needs more bytes.
    qxm::MessageFields partial;
    std::size_t usedPartial = 0;
    for (std::size_t cut : {used - 1, used / 2})
        if (decode(bytes.substr(0, cut), partial, usedPartial) != qxm::DecodeResult::Incomplete)
            __builtin_trap();
    return 0;
}
