#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CalculationRequest.h"
#include "Nrtl.h"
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
//
// Requests are read in place (views into the bytes received) and replies written straight
// into the bytes to send, so that a request's texts are never copied nor widened.
class ThermoServer {
public:
    using Fields = qxm::MessageFieldViews;

    // Appends the reply to request to out. The request's fields may be changed.
    void handle(Fields& request, std::string& out);

private:
    // Each operation appends its reply to out and returns the reply's last field.
    std::string_view answer(const Fields& request, std::string& out);
    // Ping: a reply of status 0 and one field of as many bytes as the first argument says,
    // whatever else the request holds: a round trip of a chosen size that calculates nothing.
    static std::string_view ping(const Fields& f, std::string& out);

    std::string_view attachLibrary(const Fields& f, std::string& out);
    std::string_view releaseTemplate(std::string& out);
    std::string_view calculationErrors(std::string& out) const;
    std::string_view initTemplate(const Fields& f, std::string& out);
    std::string_view calcProp(const Fields& f, std::string& out);
    std::string_view calcEquilibrium(const Fields& f, std::string& out);
    std::string_view swapGlobalPropertySpec(const Fields& f, std::string& out);

    // The template, and nothing kept from the one before.
    void setTemplate(std::optional<PropertyTemplate> properties);
    // The components of the names' text and the model of the components at indices and T:
    // the last request's when it named the same (calculations repeat them), made anew
    // otherwise. Both need a template.
    const ComponentNames& componentsNamed(std::string_view text);
    const Nrtl& modelOf(const std::vector<int>& indices, double T);
    // Marks the last calculation as not converged.
    void reportNotConverged();
    // Writes the results text of capacity slots: the slots of resultsText with values
    // (full length) in the first ones.
    void writeResults(std::string& out, std::string_view resultsText, int capacity,
                      const std::vector<double>& values);

    std::string templateFolder_;
    std::optional<PropertyTemplate> template_;
    std::string propertySpec_;
    std::array<std::int32_t, 17> counters_{};
    int errorCode_ = -1;
    std::vector<double> results_;  // working storage of writeResults
    CalculationRequest request_;   // working storage of the calculations
    std::optional<ComponentNames> names_;
    std::optional<Nrtl> model_;
    std::vector<int> modelIndices_;
    double modelTemperature_ = 0;
};

}  // namespace qxthermo
