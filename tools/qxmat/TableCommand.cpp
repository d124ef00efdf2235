#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NumberOptions.h"
#include "OutputFormat.h"
#include "ProjectCommand.h"
#include "PropertyPlot.h"
#include "PropertyTable.h"
#include "TabulatedProperty.h"
#include "UnitHint.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct TableOptions {
    std::string project = ".";
    std::vector<std::string> arguments;  // [MATERIAL] PROPERTY[,PROPERTY...]
    std::vector<std::string> materials;
    std::vector<std::string> components;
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

// A column of the table: one property of one material, in the unit it is shown in.
struct Column {
    const TabulatedProperty* property;
    std::wstring unit;
    std::size_t subject;  // index into the table's materials
};

// One material of the table, as the library reads it.
struct Subject {
    StoredMaterial stored;
    std::unique_ptr<Material> material;
};

// The unit each property is shown in: --unit for the property it measures, else the
// property's user unit; nothing after a message when --unit measures none of them.
std::optional<std::vector<std::wstring>> displayUnits(
    const TableOptions& o, const std::vector<const TabulatedProperty*>& properties) {
    std::vector<std::wstring> units;
    bool used = o.unit.empty();
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(o.unit));
    for (const TabulatedProperty* p : properties) {
        const bool measures = row && row->internalUnit == p->internalUnit;
        units.push_back(measures ? qxm::fromUtf8(o.unit) : p->userUnit);
        used = used || measures;
    }
    if (used) return units;
    const TabulatedProperty& first = *properties.front();
    fmt::print(stderr,
               "qxmat: \"{}\" is not a unit of {}{} (internal {}; qxmat units lists them)\n",
               o.unit, first.label, unitHint(o.unit), internalSpelling(first.internalUnit));
    return std::nullopt;
}

// The properties named, comma-separated; nothing after a message for one that is no property.
std::optional<std::vector<const TabulatedProperty*>> propertiesNamed(const std::string& text) {
    std::vector<const TabulatedProperty*> properties;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        const TabulatedProperty* property = tabulatedProperty(name);
        if (!property) {
            fmt::print(stderr, "qxmat: no property \"{}\" to tabulate: {}\n", name, kPropertyNames);
            return std::nullopt;
        }
        properties.push_back(property);
        start = end + 1;
    }
    return properties;
}

// The property's name as a column of the table: "heat capacity", or "Water heat capacity"
// where the table has several materials.
std::string columnName(const Column& c, const std::vector<Subject>& subjects) {
    std::string name = c.property->label;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return subjects.size() > 1 ? qxm::toUtf8(subjects[c.subject].stored.name) + " " + name : name;
}

std::string heading(const Column& c, const std::vector<Subject>& subjects) {
    const std::string label = fmt::format("{} [{}]", c.property->label, qxm::toUtf8(c.unit));
    return subjects.size() > 1 ? qxm::toUtf8(subjects[c.subject].stored.name) + ": " + label
                               : label;
}

std::string shownValue(const Scalar& value) {
    return std::holds_alternative<double>(value) ? fmt::format("{:.8g}", std::get<double>(value))
                                                 : std::string("not set");
}

// The rows under the headings: temperature and each column's value.
void printRows(const Record& table, const std::vector<std::string>& headings) {
    fmt::print("{:>14}", headings.front());
    for (std::size_t i = 1; i < headings.size(); ++i) fmt::print("  {}", headings[i]);
    fmt::print("\n");
    for (const Record& row : table.part("rows")->items) {
        const auto& fields = row.fields();
        fmt::print("{:>14}", shownValue(fields.front().value));
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::string text = shownValue(fields[i].value);
            const bool last = i + 1 == fields.size();
            fmt::print("  {:<{}}", text, last ? 0 : headings[i].size());
        }
        fmt::print("\n");
    }
}

// The value of a column at T in its unit: not set as the library gives it.
double shownAt(const Column& c, const Material& m, double T) {
    const double internal = c.property->value(m, T);
    if (internal == qxm::kNotSet) return internal;
    return InternalToUser(c.unit, internal, m.getMolecularWeight(),
                          m.getDensity(T, qxm::kStandardAtmosphere));
}

int plotTable(const TableOptions& o, PropertyPlot plot) {
    if (const auto problem = drawPlot(plot, o.plot)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    std::fflush(stdout);  // the table first, then the note
    fmt::print(stderr, "plotted to {}\n", o.plot);
    return 0;
}

// The table on standard output, and the plot when one is asked for.
int printTable(const TableOptions& o, const std::vector<Column>& columns,
               const std::vector<Subject>& subjects, const Array<double>& temperatures) {
    const std::wstring temperatureUnit = qxm::fromUtf8(o.temperatureUnit);
    std::vector<std::string> headings{fmt::format("Temperature [{}]", o.temperatureUnit)};
    PropertyPlot plot{{}, headings.front(), heading(columns.front(), {}), {}};
    for (const Column& c : columns) {
        headings.push_back(heading(c, subjects));
        plot.curves.push_back({{}, {}, qxm::toUtf8(subjects[c.subject].stored.name)});
    }
    plot.title = subjects.size() > 1 ? std::string() : plot.curves.front().legend;
    CommandOutput output{Record(), "rows",
                         [&headings](const Record& table) { printRows(table, headings); }};
    std::string names;
    for (const Subject& s : subjects)
        names += (names.empty() ? "" : ", ") + qxm::toUtf8(s.stored.name);
    output.record.add("material", names);
    std::string properties;
    for (std::size_t i = 0; i < columns.size() && columns[i].subject == 0; ++i)
        properties += (i ? ", " : "") + columnName(columns[i], {});
    output.record.add("property", properties);
    std::vector<Record>& rows = output.record.list("rows");
    for (int i = 0; i < temperatures.getSize(); ++i) {
        const double T = temperatures[i];
        const double shownT = InternalToUser(temperatureUnit, T, 1, 1);
        Record& row = rows.emplace_back();
        row.add("T", shownT, o.temperatureUnit);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const double shown = shownAt(columns[k], *subjects[columns[k].subject].material, T);
            row.add(columnName(columns[k], subjects), numberOrNotSet(shown),
                    qxm::toUtf8(columns[k].unit));
            plot.curves[k].x.push_back(shownT);
            plot.curves[k].y.push_back(shown == qxm::kNotSet ? NAN : shown);
        }
    }
    printOutput(output, o.format);
    return o.plot.empty() ? 0 : plotTable(o, std::move(plot));
}

// The project's materials the options name, each read as the library reads it; a component
// must be a pure component. Nothing after a message when one is not there.
std::optional<std::vector<Subject>> subjectsOf(const TableOptions& o) {
    std::vector<std::pair<std::string, bool>> named;  // name, must be a pure component
    if (o.arguments.size() > 1) named.emplace_back(o.arguments.front(), false);
    for (const std::string& m : o.materials) named.emplace_back(m, false);
    for (const std::string& c : o.components) named.emplace_back(c, true);
    std::vector<Subject> subjects;
    for (const auto& [name, component] : named) {
        std::string problem;
        std::optional<StoredMaterial> stored = findMaterial(name, problem);
        if (stored && component && stored->kind != L"PureComp")
            problem = fmt::format("\"{}\" is a {}, not a pure component", name,
                                  qxm::toUtf8(stored->kind));
        if (!problem.empty() || !stored) {
            fmt::print(stderr, "qxmat: {}\n", problem);
            return std::nullopt;
        }
        auto material = std::make_unique<Material>();
        // A cell material takes its cell phase from the step whose cell types name it.
        material->createFromMaterialID(stored->id, stored->kind == L"Cell" ? kSampleStep : -1);
        subjects.push_back({std::move(*stored), std::move(material)});
    }
    return subjects;
}

int refuseUsage(const std::string& why) {
    fmt::print(stderr, "qxmat: {}\n", why);
    return kUsageError;
}

int runTable(const TableOptions& o) {
    if (o.arguments.size() > 2) return refuseUsage("table takes [MATERIAL] PROPERTY");
    const auto properties = propertiesNamed(o.arguments.back());
    if (!properties) return kUsageError;
    if (o.arguments.size() == 1 && o.materials.empty() && o.components.empty())
        return refuseUsage("name a material (MATERIAL, --material) or --component to tabulate");
    if (!o.plot.empty() && !plotDevice(o.plot))
        return refuseUsage(
            fmt::format("--plot {}: a plot file ends in {}", o.plot, plotExtensions()));
    if (!o.plot.empty() && properties->size() > 1)
        return refuseUsage("--plot draws one property: name one, or plot each in its own file");
    const auto units = displayUnits(o, *properties);
    const auto temperatures = temperaturesOf(o);
    if (!units || !temperatures) return kUsageError;
    return onProject(o.project, [&](ProjectFolder&) {
        const auto subjects = subjectsOf(o);
        if (!subjects) return kUsageError;
        std::vector<Column> columns;
        for (std::size_t s = 0; s < subjects->size(); ++s)
            for (std::size_t p = 0; p < properties->size(); ++p)
                columns.push_back({(*properties)[p], (*units)[p], s});
        return printTable(o, columns, *subjects, *temperatures);
    });
}

}  // namespace

void addTableCommand(CLI::App& app, int& status) {
    auto o = std::make_shared<TableOptions>();
    CLI::App* table = app.add_subcommand(
        "table",
        "Properties of a project's materials or components over a temperature range, and "
        "their plot");
    table
        ->add_option("[MATERIAL] PROPERTY", o->arguments,
                     fmt::format("the material (by identifier, name or CAS code) and the "
                                 "properties, comma-separated: {}",
                                 kPropertyNames))
        ->required()
        ->expected(1, 2);
    table->add_option("--material", o->materials, "also this material (repeatable)");
    table->add_option("--component", o->components,
                      "also this pure component, by identifier, name or CAS code (repeatable)");
    table->add_option("--project", o->project, "the project folder (default: this folder)");
    addNumberOption(*table, "--from", o->from, "the first temperature")->required();
    addNumberOption(*table, "--to", o->to, "the last temperature")->required();
    addNumberOption(*table, "--step", o->step, "between two temperatures", NumberRange::Positive)
        ->required();
    table->add_option("--T-unit", o->temperatureUnit, "unit of the temperatures (default K)");
    table->add_option("--unit", o->unit,
                      "unit of the property it measures (default kg/Cubic m, KJ/kg-K, watt/m-K, "
                      "cp, kPa or KJ/kg)");
    table->add_option("--plot", o->plot,
                      "also draw one curve per material into this file: .svg, .png or .pdf");
    addFormatOption(*table, o->format, "one row per temperature");
    table->callback([o, &status] { status = runTable(*o); });
}

}  // namespace qxmat
