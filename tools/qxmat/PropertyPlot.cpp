#include "PropertyPlot.h"

#include <fmt/format.h>
#include <plplot.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "OutputFile.h"

namespace qxmat {
namespace {

// PLplot reads '#' as the start of an escape sequence; "##" is a plain '#'.
std::string plainText(const std::string& text) {
    std::string plain;
    for (char c : text) plain += c == '#' ? std::string("##") : std::string(1, c);
    return plain;
}

struct Device {
    const char* extension;  // lower case, with its dot
    const char* name;       // PLplot's
};

// PLplot's own SVG device, and the Cairo devices of plplot-driver-cairo.
constexpr Device kDevices[] = {{".svg", "svg"}, {".png", "pngcairo"}, {".pdf", "pdfcairo"}};

// The range of the finite values with a margin, never empty: a flat curve gets room above and
// below.
std::pair<double, double> axisRange(const std::vector<const std::vector<double>*>& series,
                                    double margin) {
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (const std::vector<double>* values : series)
        for (double v : *values)
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    double span = high - low;
    if (span <= 0) span = std::max(std::abs(low), 1.0);
    return {low - margin * span, high + margin * span};
}

bool deviceAvailable(const char* name) {
    const char* menus[64];
    const char* devices[64];
    const char** menuList = menus;
    const char** deviceList = devices;
    int count = 64;
    plgDevs(&menuList, &deviceList, &count);
    return std::any_of(devices, devices + count,
                       [&](const char* device) { return std::string(device) == name; });
}

bool hasPoint(const PropertyCurve& curve) {
    return std::any_of(curve.y.begin(), curve.y.end(), [](double y) { return std::isfinite(y); });
}

// The curve's line, broken where a value is not finite.
void drawLine(const PropertyCurve& curve) {
    std::size_t i = 0;
    while (i < curve.x.size()) {
        while (i < curve.x.size() && !std::isfinite(curve.y[i])) ++i;
        const std::size_t start = i;
        while (i < curve.x.size() && std::isfinite(curve.y[i])) ++i;
        if (i - start == 1) plpoin(1, &curve.x[start], &curve.y[start], 1);
        if (i - start > 1) plline(static_cast<PLINT>(i - start), &curve.x[start], &curve.y[start]);
    }
}

constexpr int kColours[][3] = {{31, 119, 180},  {214, 39, 40},  {44, 160, 44},
                               {148, 103, 189}, {255, 127, 14}, {23, 190, 207}};
constexpr int kColourCount = static_cast<int>(std::size(kColours));

PLINT colourOf(std::size_t curve) {
    return static_cast<PLINT>(2 + curve % kColourCount);
}

void drawLegend(const PropertyPlot& plot) {
    const std::size_t n = plot.curves.size();
    std::vector<std::string> texts;
    std::vector<const char*> text;
    std::vector<PLINT> options(n, PL_LEGEND_LINE), colours, styles(n, 1);
    std::vector<PLFLT> widths(n, 2);
    for (std::size_t i = 0; i < n; ++i) {
        texts.push_back(plainText(plot.curves[i].legend));
        colours.push_back(colourOf(i));
    }
    for (const std::string& t : texts) text.push_back(t.c_str());
    PLFLT width = 0, height = 0;
    pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_LEFT | PL_POSITION_TOP, 0, 0, 0.1, 0, 1, 1, 0, 0, static_cast<PLINT>(n),
             options.data(), 1.0, 0.8, 2.0, 0, colours.data(), text.data(), nullptr, nullptr,
             nullptr, nullptr, colours.data(), styles.data(), widths.data(), nullptr, nullptr,
             nullptr, nullptr);
}

// The drawing, made in a new file of its own in the temporary folder (made exclusively, so
// that no file or link put there before is written through): the plotting library neither
// reports a file it cannot write nor a write that fails, so the file asked for is written
// here.
class Drawing {
public:
    explicit Drawing(const std::string& extension) {
        std::string name =
            (std::filesystem::temp_directory_path() / ("qxmat-plot-XXXXXX" + extension)).string();
        const int made = mkstemps(name.data(), static_cast<int>(extension.size()));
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

void draw(const PropertyPlot& plot, const char* device, const std::filesystem::path& file) {
    std::vector<const std::vector<double>*> xs, ys;
    for (const PropertyCurve& curve : plot.curves) xs.push_back(&curve.x), ys.push_back(&curve.y);
    const auto [xMin, xMax] = axisRange(xs, 0);
    const auto [yMin, yMax] = axisRange(ys, 0.05);
    plsdev(device);
    plsfnam(file.c_str());
    plscolbg(255, 255, 255);  // a white page
    plscol0(1, 0, 0, 0);      // black axes and labels
    for (int i = 0; i < kColourCount; ++i)
        plscol0(2 + i, kColours[i][0], kColours[i][1], kColours[i][2]);
    plinit();
    plcol0(1);
    plenv(xMin, xMax, yMin, yMax, 0, 0);
    pllab(plainText(plot.xLabel).c_str(), plainText(plot.yLabel).c_str(),
          plainText(plot.title).c_str());
    plwidth(2);
    for (std::size_t i = 0; i < plot.curves.size(); ++i) {
        plcol0(colourOf(i));
        drawLine(plot.curves[i]);
    }
    plwidth(1);
    plcol0(1);
    drawLegend(plot);
    plend();
}

}  // namespace

std::optional<std::string> plotDevice(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name without an extension is drawn as SVG, as before the other formats.
    if (extension.empty()) return kDevices[0].name;
    for (const Device& device : kDevices)
        if (extension == device.extension) return device.name;
    return std::nullopt;
}

std::string plotExtensions() {
    return ".svg, .png or .pdf";
}

std::optional<std::string> drawPlot(const PropertyPlot& plot, const std::filesystem::path& file) {
    const std::optional<std::string> device = plotDevice(file);
    if (!device) return fmt::format("no plot device writes {}", file.string());
    // Asked for a device it lacks, the plotting library asks on the terminal for another.
    if (!deviceAvailable(device->c_str()))
        return fmt::format(
            "cannot write {}: PLplot has no {} device here (Debian: "
            "plplot-driver-cairo)",
            file.string(), *device);
    if (!std::any_of(plot.curves.begin(), plot.curves.end(), hasPoint))
        return fmt::format("no plot: no value of the table is a number");
    const Drawing drawing(file.extension().string());
    // The plotting library ends the program when it cannot open its file.
    if (drawing.file().empty())
        return fmt::format("cannot write {}: no file for the drawing can be made in {}",
                           file.string(), std::filesystem::temp_directory_path().string());
    draw(plot, device->c_str(), drawing.file());
    const std::optional<std::string> bytes = drawing.bytes();
    if (!bytes || bytes->empty())
        return fmt::format("cannot write {}: the plot was not drawn", file.string());
    return writeFile(file, *bytes);
}

}  // namespace qxmat
