#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "qxmaterial/platform/MessageBox.h"

// The entry function of every fuzz target, called by libFuzzer or by the seed driver.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace qxm::fuzz {

// The input as bytes, taken apart from the front.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next eight bytes as a double (any bit pattern: NaN, infinities, subnormals), 0
    // when fewer are left.
    double number() {
        double value = 0;
        if (rest_.size() < sizeof value) return value;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// Messages of the library go nowhere while a target runs: the fuzzer looks for crashes.
class QuietMessages {
public:
    QuietMessages() : previous_(setMessageHandler([](const Message&) {})) {}
    ~QuietMessages() { setMessageHandler(std::move(previous_)); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    MessageHandler previous_;
};

}  // namespace qxm::fuzz
