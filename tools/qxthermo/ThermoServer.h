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
//
// The server keeps the calculation's error code as its client does: the code each request
// is handed, then the code its reply hands back. A request handed qxm::kPreviousErrorCode
// takes that code, so that a client may write the requests of a calculation together.
class ThermoServer {
public:
    qxm::MessageFields handle(qxm::MessageFields request);

private:
    using Fields = qxm::MessageFields;

    Fields answer(const Fields& request);
    // Ping: a reply of status 0 and one field of as many bytes as the first argument says,
    // whatever else the request holds: a round trip of a chosen size that calculates nothing.
    static Fields ping(const Fields& f);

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
    int errorCode_ = -1;
};

}  // namespace qxthermo
