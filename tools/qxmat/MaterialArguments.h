#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qxmaterial/qxmaterial.h"

// A material named on the command line as its components, one --component
// ID:AMOUNT:UNIT:PHASE each, from the materials database the command has open.
namespace qxmat {

// One --component: a stored component, its amount in kmol and its phase.
struct Part {
    PureComponent component;
    double kmol = 0;
    PHASE phase = LIQUID1;
};

// True when text has the four fields of a part (three colons).
bool isPartText(const std::string& text);
// The part a --component names; a message saying what is wrong when it names none.
std::optional<Part> partOf(const std::string& text);
// Every part, or nothing after the message of the first that names none.
std::optional<std::vector<Part>> partsOf(const std::vector<std::string>& texts);
// Each part added with its absolute amount: the basis before an addition is what the
// material holds so far.
Material materialOf(const std::vector<Part>& parts, double T, double P);
// True when path is a materials database the engine reads; otherwise one message saying
// why not.
bool isMaterialsFile(const std::string& path);

}  // namespace qxmat
