#include "protocol/ServerMessage.h"

#include <algorithm>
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

void appendCount(std::string& out, std::size_t count, char terminator) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    *end++ = terminator;
    out.append(digits, end);
}

// The fields of the message at the start of buffer appended to decoded.
template <class Field>
DecodeResult decodeInto(std::string_view buffer, std::vector<Field>& decoded, std::size_t& used) {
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
    used = pos;
    return DecodeResult::Complete;
}

}  // namespace

std::string encodeMessage(const MessageFields& fields) {
    std::string message;
    MessageWriter writer(message, fields.size());
    for (const auto& field : fields) writer.text(field);
    return message;
}

MessageWriter::MessageWriter(std::string& out, std::size_t fieldCount) : out_(out) {
    appendCount(out_, fieldCount, '\n');
}

void MessageWriter::beginField(std::size_t bytes) {
    appendCount(out_, bytes, ':');
    lastStart_ = out_.size();
    lastSize_ = bytes;
}

MessageWriter& MessageWriter::text(std::string_view bytes) {
    // Most fields are short: made whole on the stack, they go into out in one append.
    constexpr std::size_t kShortField = 64;
    if (bytes.size() > kShortField) {
        beginField(bytes.size());
        out_.append(bytes);
        out_ += '\n';
        return *this;
    }
    char field[kShortField + 24];
    char* at = std::to_chars(field, field + 22, bytes.size()).ptr;
    *at++ = ':';
    lastStart_ = out_.size() + static_cast<std::size_t>(at - field);
    lastSize_ = bytes.size();
    at = std::copy(bytes.begin(), bytes.end(), at);
    *at++ = '\n';
    out_.append(field, at);
    return *this;
}

MessageWriter& MessageWriter::number(double value) {
    char digits[32];
    return text({digits, std::to_chars(digits, digits + sizeof digits, value).ptr});
}

MessageWriter& MessageWriter::integer(long long value) {
    char digits[24];
    return text({digits, std::to_chars(digits, digits + sizeof digits, value).ptr});
}

MessageWriter& MessageWriter::framed(std::size_t start) {
    lastSize_ = out_.size() - start;
    char length[24];
    char* end = std::to_chars(length, length + sizeof length, lastSize_).ptr;
    *end++ = ':';
    out_.insert(start, length, static_cast<std::size_t>(end - length));
    lastStart_ = start + static_cast<std::size_t>(end - length);
    out_ += '\n';
    return *this;
}

std::string_view MessageWriter::last() const {
    return std::string_view(out_).substr(lastStart_, lastSize_);
}

DecodeResult decodeMessage(std::string_view buffer, MessageFields& fields, std::size_t& used) {
    MessageFields decoded;
    const DecodeResult result = decodeInto(buffer, decoded, used);
    if (result == DecodeResult::Complete) fields = std::move(decoded);
    return result;
}

DecodeResult decodeMessage(std::string_view buffer, MessageFieldViews& fields, std::size_t& used) {
    fields.clear();
    return decodeInto(buffer, fields, used);
}

}  // namespace qxm
