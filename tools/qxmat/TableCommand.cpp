#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "NumberOptions.h"
#include "OutputFormat.h"
#include "ProjectCommand.h"
#include "PropertyPlot.h"
#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

// A property the data-generation exports tabulate: its names, its internal unit and the
// user unit it is shown in unless the user names another.
struct TabulatedProperty {
    const char* name;   // on the command line, without regard to case, '-' and ' '
    const char* label;  // on the axis
    Array<double> (*generate)(const Material*, const Array<double>&);
    const wchar_t* internalUnit;
    const wchar_t* userUnit;
};

constexpr TabulatedProperty kTabulated[] = {
    {"density", "Density", GenerateDensityData, L"kmol/m3", L"kg/Cubic m"},
    {"heatcapacity", "Heat capacity", GenerateHeatCapacityData, L"J/kmol-K", L"KJ/kg-K"},
    {"thermalconductivity", "Thermal conductivity", GenerateThermalConductivityData, L"W/m-K",
     L"watt/m-K"},
    {"viscosity", "Viscosity", GenerateViscosityData, L"Pa s", L"cp"},
};

const TabulatedProperty* tabulatedProperty(const std::string& text) {
    std::string key;
    for (char c : text)
        if (c != '-' && c != ' ' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = std::find_if(std::begin(kTabulated), std::end(kTabulated),
                                    [&](const TabulatedProperty& p) { return key == p.name; });
    return found != std::end(kTabulated) ? found : nullptr;
}

struct TableOptions {
    MaterialOptions material;
    std::string property;
    double from = 0;
    double to = 0;
    double step = 0;
    std::string temperatureUnit = "K";
    std::string unit;  // empty: the property's user unit
    std::string plot;
    OutputFormat format = OutputFormat::Text;
};

constexpr int kMostRows = 10001;

// "1234 rows", or nothing for a count too large to mean anything to the user.
std::string rowCount(double rows) {
    return rows < 1e15 ? fmt::format("{:.0f} rows, ", rows) : std::string();
}

// The temperatures of the table in K, from --from to --to by --step in the temperature
// unit; a message instead when they make no table.
std::optional<Array<double>> temperaturesOf(const TableOptions& o) {
    // One check of the unit, and one message when it is no unit of temperature.
    if (!inInternalUnit(0, o.temperatureUnit, L"K", "--T-unit")) return std::nullopt;
    const auto kelvin = [&](double value) {
        return UserToInternal(qxm::fromUtf8(o.temperatureUnit), value, 1, 1);
    };
    const double from = kelvin(o.from), to = kelvin(o.to);
    const double step = kelvin(o.from + o.step) - from;
    auto refuse = [](const std::string& why) {
        fmt::print(stderr, "qxmat: {}\n", why);
        return std::nullopt;
    };
    if (!(from > 0)) return refuse("--from must be above 0 K");
    if (!(to >= from)) return refuse("--to must not be below --from");
    // A step too small to change --from at all makes rows without end.
    const double rows = step > 0 ? std::floor((to - from) / step + 1e-9) + 1 : HUGE_VAL;
    if (!(rows <= kMostRows))
        return refuse(fmt::format(
            "the table would have {}more than the limit of {} rows: take a larger --step or "
            "a shorter range",
            rowCount(rows), kMostRows));
    Array<double> temperatures;
    for (int i = 0; i < static_cast<int>(rows); ++i) temperatures.add(from + i * step);
    return temperatures;
}

// The unit the table shows the property in, if it measures the property.
std::optional<std::wstring> displayUnit(const TableOptions& o, const TabulatedProperty& p) {
    const std::wstring unit = o.unit.empty() ? p.userUnit : qxm::fromUtf8(o.unit);
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (row && row->internalUnit == p.internalUnit) return unit;
    fmt::print(stderr, "qxmat: \"{}\" is not a unit of {} (internal {}; qxmat units lists them)\n",
               o.unit, p.label, qxm::toUtf8(p.internalUnit));
    return std::nullopt;
}

// The property's name as a column of the table: "heat capacity".
std::string columnName(const TabulatedProperty& p) {
    std::string name = p.label;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The rows under the axis labels of the curve: temperature and value.
void printRows(const PropertyCurve& curve) {
    fmt::print("{:>14}  {}\n", curve.xLabel, curve.yLabel);
    for (std::size_t i = 0; i < curve.x.size(); ++i)
        fmt::print("{:>14.8g}  {:.8g}\n", curve.x[i], curve.y[i]);
}

// The table on standard output, and the plot when one is asked for.
int printTable(const TableOptions& o, const TabulatedProperty& property, const std::wstring& unit,
               const StoredMaterial& stored, const Material& m, const Array<double>& temperatures) {
    const Array<double> values = property.generate(&m, temperatures);
    const std::wstring temperatureUnit = qxm::fromUtf8(o.temperatureUnit);
    PropertyCurve curve{{},
                        {},
                        fmt::format("Temperature [{}]", o.temperatureUnit),
                        fmt::format("{} [{}]", property.label, qxm::toUtf8(unit)),
                        qxm::toUtf8(stored.name)};
    CommandOutput output{Record(), "rows", [&curve](const Record&) { printRows(curve); }};
    output.record.add("material", qxm::toUtf8(stored.name));
    output.record.add("property", columnName(property));
    std::vector<Record>& rows = output.record.list("rows");
    for (int i = 0; i < temperatures.getSize(); ++i) {
        const double T = temperatures[i];
        const double shownT = InternalToUser(temperatureUnit, T, 1, 1);
        const double shown = InternalToUser(unit, values[i], m.getMolecularWeight(),
                                            m.getDensity(T, qxm::kStandardAtmosphere));
        Record& row = rows.emplace_back();
        row.add("T", shownT, o.temperatureUnit);
        row.add(columnName(property), shown, qxm::toUtf8(unit));
        curve.x.push_back(shownT);
        curve.y.push_back(shown);
    }
    printOutput(output, o.format);
    if (o.plot.empty()) return 0;
    if (!std::all_of(curve.y.begin(), curve.y.end(), [](double y) { return std::isfinite(y); })) {
        fmt::print(stderr, "qxmat: no plot: the property is not a number at some temperatures\n");
        return kFailed;
    }
    if (const auto problem = plotSvg(curve, o.plot)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    std::fflush(stdout);  // the table first, then the note
    fmt::print(stderr, "plotted to {}\n", o.plot);
    return 0;
}

int runTable(const TableOptions& o) {
    const TabulatedProperty* property = tabulatedProperty(o.property);
    if (!property) {
        fmt::print(stderr,
                   "qxmat: no property \"{}\" to tabulate: density, heat-capacity, "
                   "thermal-conductivity or viscosity\n",
                   o.property);
        return kUsageError;
    }
    const auto unit = displayUnit(o, *property);
    const auto temperatures = temperaturesOf(o);
    if (!unit || !temperatures) return kUsageError;
    return onMaterial(o.material.project, o.material.material,
                      [&](ProjectFolder&, const StoredMaterial& stored, Material& m) {
                          return printTable(o, *property, *unit, stored, m, *temperatures);
                      });
}

}  // namespace

void addTableCommand(CLI::App& app, int& status) {
    auto o = std::make_shared<TableOptions>();
    CLI::App* table = app.add_subcommand(
        "table", "A property of a project's material over a temperature range, and its plot");
    addMaterialOptions(*table, o->material);
    table
        ->add_option("PROPERTY", o->property,
                     "density, heat-capacity, thermal-conductivity or viscosity")
        ->required();
    addNumberOption(*table, "--from", o->from, "the first temperature")->required();
    addNumberOption(*table, "--to", o->to, "the last temperature")->required();
    addNumberOption(*table, "--step", o->step, "between two temperatures", NumberRange::Positive)
        ->required();
    table->add_option("--T-unit", o->temperatureUnit, "unit of the temperatures (default K)");
    table->add_option("--unit", o->unit,
                      "unit of the property (default kg/Cubic m, KJ/kg-K, watt/m-K or cp)");
    table->add_option("--plot", o->plot, "also draw the table as an SVG file");
    addFormatOption(*table, o->format, "one row per temperature");
    table->callback([o, &status] { status = runTable(*o); });
}

}  // namespace qxmat
