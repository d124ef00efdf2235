// The configuration file reader: any bytes read as settings without a crash.

#include <sstream>

#include "FuzzInput.h"
#include "qxmaterial/platform/Configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    std::istringstream file{std::string(input.rest())};
    const qxm::Configuration settings = qxm::Configuration::read(file);
    (void)settings;
    return 0;
}
