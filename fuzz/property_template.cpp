// The property server's template reader: any text is a template or is refused with the
// reason; a template read has components of short names, a pair for every two of them,
// and a vapour pressure that evaluates at any temperature without a crash.

#include "FuzzInput.h"
#include "PropertyTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    std::string error;
    const auto read = qxthermo::PropertyTemplate::fromText(std::string(input.rest()), error);
    if (!read) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::size_t n = read->components.size();
    if (n == 0 || read->pairs.size() != n) __builtin_trap();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& component = read->components[i];
        if (component.name.empty() || component.name.size() > 8 || read->pairs[i].size() != n ||
            read->indexOf(component.name) != static_cast<int>(i))
            __builtin_trap();
        for (double temperature : {373.15, 1e-300, 1e6, -1.0})
            read->vaporPressure(static_cast<int>(i), temperature);
    }
    return 0;
}
