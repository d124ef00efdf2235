#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "PropertyTemplate.h"
#include "protocol/ServerMessage.h"

namespace qxthermo {

// The operations of the property server, one request in, one reply out (the fields of both
// are listed in the README). Bad input gives a negative status; a calculation that does
// not converge, or whose result is not finite, gives err 2 with error counters 1 and 17 set.
class ThermoServer {
public:
    qxm::MessageFields handle(const qxm::MessageFields& request);

private:
    using Fields = qxm::MessageFields;

    Fields attachLibrary(const Fields& f);
    Fields releaseTemplate();
    Fields calculationErrors() const;
    Fields initTemplate(const Fields& f);
    Fields calcProp(const Fields& f);
    Fields calcEquilibrium(const Fields& f);
    Fields swapGlobalPropertySpec(const Fields& f);

    // Marks the last calculation as not converged.
    void reportNotConverged();

    std::string templateFolder_;
    std::optional<PropertyTemplate> template_;
    std::string propertySpec_;
    std::array<std::int32_t, 17> counters_{};
};

}  // namespace qxthermo
