#include "PropertyPlot.h"

#include <fmt/format.h>
#include <plplot.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "OutputFile.h"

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

// The drawing, made in a new file of its own in the temporary folder (made exclusively, so
// that no file or link put there before is written through): the plotting library neither
// reports a file it cannot write nor a write that fails, so the file asked for is written
// here.
class Drawing {
public:
    Drawing() {
        std::string name =
            (std::filesystem::temp_directory_path() / "qxmat-plot-XXXXXX.svg").string();
        const int made = mkstemps(name.data(), 4);
        if (made < 0) return;
        close(made);
        file_ = name;
    }
    ~Drawing() {
        std::error_code ignored;
        if (!file_.empty()) std::filesystem::remove(file_, ignored);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    const std::filesystem::path& file() const { return file_; }
    std::optional<std::string> bytes() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        if (!(in && text << in.rdbuf())) return std::nullopt;
        return std::move(text).str();
    }

private:
    std::filesystem::path file_;
};

void draw(const PropertyCurve& curve, const std::filesystem::path& file) {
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
}

}  // namespace

std::optional<std::string> plotSvg(const PropertyCurve& curve, const std::filesystem::path& file) {
    const Drawing drawing;
    // The plotting library ends the program when it cannot open its file.
    if (drawing.file().empty())
        return fmt::format("cannot write {}: no file for the drawing can be made in {}",
                           file.string(), std::filesystem::temp_directory_path().string());
    draw(curve, drawing.file());
    const std::optional<std::string> svg = drawing.bytes();
    if (!svg) return fmt::format("cannot write {}: the plot was not drawn", file.string());
    return writeFile(file, *svg);
}

}  // namespace qxmat
