#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qxthermo {

// The components a request names (its array text) and their template indices, -1 for an
// empty name or one the template does not hold.
struct ComponentNames {
    std::string text;
    std::vector<std::string> names;
    std::vector<int> indices{};
};

// The components and composition of a calculation's request, checked against the template:
// names of up to 8 characters known to the template (an empty name stands for a component
// the caller has not got, with fraction 0), fractions between 0 and 1 whose sum lies in
// (0, 1]. The server keeps one from request to request, so that its storage is made once.
class CalculationRequest {
public:
    using Vector = std::vector<double>;

    // Reads the n fractions of xText for the components; false when they do not pass.
    bool read(const ComponentNames& components, std::string_view xText, int n);

    const Vector& fractions() const { return x_; }
    // The template indices of the modelled components, in their order.
    const std::vector<int>& modelIndices() const { return modelIndices_; }
    // The modelled part of a full-length vector, normalised.
    Vector modelPart(const Vector& full) const;
    // A vector over the modelled components spread over all of them, 0 for the others (and
    // for all where part is empty). The storage is the request's: valid until the next call.
    const Vector& fullLength(const Vector& part);

private:
    std::vector<int> indices_;   // template index per component, -1 for an empty name
    std::vector<int> modelled_;  // the positions with a template component
    std::vector<int> modelIndices_;
    Vector x_;
    Vector full_;
};

}  // namespace qxthermo
