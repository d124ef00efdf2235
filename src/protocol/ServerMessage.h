#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The framing of one request or one reply between the bridge and a property server. A
// message is its number of fields on a line of its own, then each field as its length in
// bytes, a colon, the bytes (UTF-8) and a newline:
//
//     3\n8:CalcProp\n4:1.5e2\n0:\n
//
// A request's first field names the operation and the others are its arguments in order; a
// reply's first field is the status and the others are the values handed back. A peer may
// write several requests before it reads a reply; the server answers each in order. Lengths
// make any text safe to carry, and the limits below keep a misbehaving peer from making
// the other side read without end.
namespace qxm {

using MessageFields = std::vector<std::string>;
// The fields of a message decoded in place: views into the bytes it was read from.
using MessageFieldViews = std::vector<std::string_view>;

inline constexpr std::size_t kMaxMessageFields = 64;
inline constexpr std::size_t kMaxMessageBytes = 1 << 20;

// The error code argument of a calculation's request (the last field of
// SwapGlobalPropertySpec_, CalcProp_ and CalcEquilibrium_) may be this text: the error code
// the calculation has as the server answered the request before, so that a client can
// write the requests of one calculation before it reads the first reply.
inline constexpr std::string_view kPreviousErrorCode = "^";

std::string encodeMessage(const MessageFields& fields);

// Writes one message of a known number of fields at the end of out, each field straight
// from its value: no field is made as a string of its own. The writer's user adds exactly
// the number of fields it announced.
class MessageWriter {
public:
    MessageWriter(std::string& out, std::size_t fieldCount);

    MessageWriter& text(std::string_view bytes);
    // The shortest text that reads back as the same double, as formatNumber writes it.
    MessageWriter& number(double value);
    MessageWriter& integer(long long value);
    // A field whose bytes write(out) appends to out.
    template <class Write>
    MessageWriter& written(Write write) {
        const std::size_t start = out_.size();
        write(out_);
        return framed(start);
    }
    // A field of exactly bytes bytes, which fill(out) appends to out: a field whose length
    // is known before its bytes are made, written without moving them.
    template <class Fill>
    MessageWriter& sized(std::size_t bytes, Fill fill) {
        beginField(bytes);
        fill(out_);
        out_ += '\n';
        return *this;
    }
    // The bytes of the last field added.
    std::string_view last() const;

private:
    // The length of a field of bytes bytes, its bytes to follow.
    void beginField(std::size_t bytes);
    // Puts the length before the bytes appended since start and the newline after them.
    MessageWriter& framed(std::size_t start);

    std::string& out_;
    std::size_t lastStart_ = 0;
    std::size_t lastSize_ = 0;
};

enum class DecodeResult { Incomplete, Complete, Malformed };

// Reads one message from the start of buffer (more may follow it). Complete: fields holds
// it and used the bytes it took. Incomplete: more bytes are needed. Malformed: the bytes are
// no message, or the message would break the limits. Fields are left as they were unless
// the message is complete.
DecodeResult decodeMessage(std::string_view buffer, MessageFields& fields, std::size_t& used);
// The same with views into buffer, which must outlive them; the vector's storage is kept
// from one message to the next.
DecodeResult decodeMessage(std::string_view buffer, MessageFieldViews& fields, std::size_t& used);

}  // namespace qxm
