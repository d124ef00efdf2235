#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qxmat {

// A curve of one property over temperature, with what its axes and title say.
struct PropertyCurve {
    std::vector<double> x;
    std::vector<double> y;
    std::string xLabel;  // quantity and unit: "Temperature [K]"
    std::string yLabel;
    std::string title;
};

// Draws the curve as an SVG file (PLplot's SVG device); a message saying why when the file
// cannot be written.
std::optional<std::string> plotSvg(const PropertyCurve& curve, const std::filesystem::path& file);

}  // namespace qxmat
