/*
 * Adds the units subcommand, which lists the rows of the unit table whose name or dimension
 * contains an optional filter. The callback copies the matching rows into a record, and that
 * record goes to the shared output code together with the chosen format and a text printer. The
 * printer reads the fields back by name, so the names and value types written on one side must
 * match those read on the other.
 */
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "OutputFormat.h"
#include "UnitHint.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

// An empty part matches any text, so a run without FILTER lists the whole table. The bound adds to
// i rather than subtracting the sizes, which are unsigned and would wrap when part is the longer
// one. "PA" in "kPa" fails at i = 0 and matches at i = 1.
bool containsNoCase(std::wstring_view text, std::wstring_view part) {
    if (part.empty()) return true;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (qxm::equalsNoCase(text.substr(i, part.size()), part)) return true;
    return false;
}

// What the type column says: how a value changes its amount basis on its way to the
// internal unit, after it is scaled.
constexpr const char* kTypeLegend =
    "A value times its unit's factor, plus its offset, is in the internal unit; then its type\n"
    "changes its basis: 1 a mass, divided by the molecular weight (kg to kmol); 2 no change;\n"
    "3 a volume, times the molar density; 4 per mass, times the molecular weight (per kg to\n"
    "per kmol); 5 per volume, divided by the molar density.";

void printUnits(const Record& table) {
    std::string dimension;
    bool first = true;
    for (const Record& unit : table.part("units")->items) {
        const auto text = [&](const char* name) { return scalarText(unit.field(name)->value); };
        // A heading is printed when the dimension differs from the row before. Nothing is sorted
        // here, so a dimension whose rows are not adjacent gets its heading again.
        if (text("dimension") != dimension) {
            dimension = text("dimension");
            fmt::print("{}{} (internal {})\n", first ? "" : "\n", dimension, text("internal unit"));
        }
        // std::get throws if the field holds another type than double.
        const double offset = std::get<double>(unit.field("offset")->value);
        // Numbers print as the shortest text that reads back as the same value.
        fmt::print("  {:<20} type {}  factor {}{}\n", text("name"), text("type"), text("factor"),
                   std::get<bool>(unit.field("gauge")->value) ? "  + atmospheric pressure"
                   : offset != 0                              ? fmt::format("  + {}", offset)
                                                              : std::string());
        first = false;
    }
    fmt::print("\n{}\n", kTypeLegend);
}

int runUnits(const std::string& filterText, OutputFormat format) {
    const std::wstring filter = qxm::fromUtf8(filterText);
    CommandOutput output{Record(), "units", printUnits};
    std::vector<Record>& units = output.record.list("units");
    for (const qxm::UnitRow& row : qxm::UnitTable::instance().rows()) {
        if (!containsNoCase(row.name, filter) && !containsNoCase(row.dimension, filter)) continue;
        Record& unit = units.emplace_back("name");
        unit.add("name", qxm::toUtf8(row.name));
        unit.add("dimension", qxm::toUtf8(row.dimension));
        // Named as the table spells it, so that the name can be given back to convert.
        unit.add("internal unit", internalSpelling(row.internalUnit));
        unit.add("type", static_cast<long long>(row.type));
        unit.add("factor", row.factor);
        unit.add("offset", row.offset);
        unit.add("gauge", row.gauge);
    }
    // Returning before the output leaves standard output empty in every format when nothing
    // matches.
    if (units.empty()) {
        fmt::print(stderr, "qxmat: no unit matches \"{}\"\n", filterText);
        return 1;
    }
    printOutput(output, format);
    return 0;
}

}  // namespace

void addUnitsCommand(CLI::App& app, int& status) {
    auto filter = std::make_shared<std::string>();
    auto format = std::make_shared<OutputFormat>(OutputFormat::Text);
    CLI::App* cmd = app.add_subcommand("units", "List the unit table by dimension");
    cmd->footer(kTypeLegend);
    cmd->add_option("FILTER", *filter, "only units whose name or dimension contains this");
    addFormatOption(*cmd, *format, "one row per unit");
    // The callback runs during parsing, after this function has returned: its copies of the shared
    // pointers keep the option values alive, while status must outlive the parsing.
    cmd->callback([filter, format, &status] { status = runUnits(*filter, *format); });
}

}  // namespace qxmat
