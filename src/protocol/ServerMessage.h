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

inline constexpr std::size_t kMaxMessageFields = 64;
inline constexpr std::size_t kMaxMessageBytes = 1 << 20;

// The error code argument of a calculation's request (the last field of
// SwapGlobalPropertySpec_, CalcProp_ and CalcEquilibrium_) may be this text: the error code
// the calculation has as the server answered the request before, so that a client can
// write the requests of one calculation before it reads the first reply.
inline constexpr std::string_view kPreviousErrorCode = "^";

std::string encodeMessage(const MessageFields& fields);

enum class DecodeResult { Incomplete, Complete, Malformed };

// Reads one message from the start of buffer (more may follow it). Complete: fields holds
// it and used the bytes it took. Incomplete: more bytes are needed. Malformed: the bytes are
// no message, or the message would break the limits.
DecodeResult decodeMessage(std::string_view buffer, MessageFields& fields, std::size_t& used);

}  // namespace qxm
