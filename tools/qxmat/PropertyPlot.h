#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qxmat {

// One curve of a plot: a property of one material over temperature, with its legend text.
// Points whose value is not finite are left out of the line.
struct PropertyCurve {
    std::vector<double> x;
    std::vector<double> y;
    std::string legend;
};

// Curves over one pair of axes, with what the axes and title say.
struct PropertyPlot {
    std::vector<PropertyCurve> curves;
    std::string xLabel;  // quantity and unit: "Temperature [K]"
    std::string yLabel;
    std::string title;
};

// The PLplot device that writes a plot file of this name's extension (svg, png, pdf); nothing
// for an extension no device writes. A name without an extension is drawn as SVG.
std::optional<std::string> plotDevice(const std::filesystem::path& file);

// The extensions plotDevice takes, for a message: ".svg, .png or .pdf".
std::string plotExtensions();

// Draws the plot into the file with the device plotDevice gives it; a message saying why when
// it cannot be drawn or written.
std::optional<std::string> drawPlot(const PropertyPlot& plot, const std::filesystem::path& file);

}  // namespace qxmat
