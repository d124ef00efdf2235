#include "protocol/ServerMessage.h"

#include <charconv>

namespace qxm {
namespace {

// Reads a decimal number ended by terminator at position pos; advances pos past it.
DecodeResult readCount(std::string_view buffer, std::size_t& pos, char terminator,
                       std::size_t limit, std::size_t& count) {
    constexpr std::size_t kMaxDigits = 8;
    std::size_t end = pos;
    while (end < buffer.size() && end - pos <= kMaxDigits && buffer[end] >= '0' &&
           buffer[end] <= '9')
        ++end;
    if (end - pos > kMaxDigits) return DecodeResult::Malformed;
    if (end == buffer.size()) return DecodeResult::Incomplete;
    if (end == pos || buffer[end] != terminator) return DecodeResult::Malformed;
    std::from_chars(buffer.data() + pos, buffer.data() + end, count);
    if (count > limit) return DecodeResult::Malformed;
    pos = end + 1;
    return DecodeResult::Complete;
}

}  // namespace

std::string encodeMessage(const MessageFields& fields) {
    std::string message = std::to_string(fields.size()) + '\n';
    for (const auto& field : fields) {
        message += std::to_string(field.size());
        message += ':';
        message += field;
        message += '\n';
    }
    return message;
}

DecodeResult decodeMessage(std::string_view buffer, MessageFields& fields, std::size_t& used) {
    // The limit is the message's own: more messages may follow it in the buffer, and a
    // message not yet complete within more bytes than a message may hold never will be.
    const auto incomplete = [&buffer] {
        return buffer.size() > kMaxMessageBytes ? DecodeResult::Malformed
                                                : DecodeResult::Incomplete;
    };
    std::size_t pos = 0;
    std::size_t count = 0;
    if (const auto r = readCount(buffer, pos, '\n', kMaxMessageFields, count);
        r != DecodeResult::Complete)
        return r == DecodeResult::Incomplete ? incomplete() : r;
    MessageFields decoded;
    decoded.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t length = 0;
        if (const auto r = readCount(buffer, pos, ':', kMaxMessageBytes, length);
            r != DecodeResult::Complete)
            return r == DecodeResult::Incomplete ? incomplete() : r;
        if (pos + length + 1 > kMaxMessageBytes) return DecodeResult::Malformed;
        if (buffer.size() < pos + length + 1) return DecodeResult::Incomplete;
        if (buffer[pos + length] != '\n') return DecodeResult::Malformed;
        decoded.emplace_back(buffer.substr(pos, length));
        pos += length + 1;
    }
    fields = std::move(decoded);
    used = pos;
    return DecodeResult::Complete;
}

}  // namespace qxm
