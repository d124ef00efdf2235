#include "PropertyPlot.h"

#include <fmt/format.h>
#include <plplot.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qxmat {
namespace {

// PLplot reads '#' as the start of an escape sequence; "##" is a plain '#'.
std::string plainText(const std::string& text) {
    std::string plain;
    for (char c : text) plain += c == '#' ? std::string("##") : std::string(1, c);
    return plain;
}

// The range of values with a margin, never empty: a flat curve gets room above and below.
std::pair<double, double> axisRange(const std::vector<double>& values, double margin) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    double span = *high - *low;
    if (span <= 0) span = std::max(std::abs(*low), 1.0);
    return {*low - margin * span, *high + margin * span};
}

// The file is opened here first, so that a folder that is missing or cannot be written is
// reported instead of ending the program inside the plotting library.
std::optional<std::string> checkWritable(const std::filesystem::path& file) {
    std::FILE* probe = std::fopen(file.c_str(), "wb");
    if (!probe) return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
    std::fclose(probe);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> plotSvg(const PropertyCurve& curve, const std::filesystem::path& file) {
    if (auto problem = checkWritable(file)) return problem;
    const auto [xMin, xMax] = axisRange(curve.x, 0);
    const auto [yMin, yMax] = axisRange(curve.y, 0.05);
    plsdev("svg");
    plsfnam(file.c_str());
    plscolbg(255, 255, 255);   // a white page
    plscol0(1, 0, 0, 0);       // black axes and labels
    plscol0(2, 31, 119, 180);  // a blue curve
    plinit();
    plcol0(1);
    plenv(xMin, xMax, yMin, yMax, 0, 0);
    pllab(plainText(curve.xLabel).c_str(), plainText(curve.yLabel).c_str(),
          plainText(curve.title).c_str());
    plcol0(2);
    plwidth(2);
    plline(static_cast<PLINT>(curve.x.size()), curve.x.data(), curve.y.data());
    plend();
    return std::nullopt;
}

}  // namespace qxmat
