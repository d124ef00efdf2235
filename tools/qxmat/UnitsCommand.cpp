#include <fmt/format.h>

#include <memory>

#include "Commands.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

bool containsNoCase(std::wstring_view text, std::wstring_view part) {
    if (part.empty()) return true;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (qxm::equalsNoCase(text.substr(i, part.size()), part)) return true;
    return false;
}

int runUnits(const std::string& filterText) {
    const std::wstring filter = qxm::fromUtf8(filterText);
    std::wstring_view dimension;
    int shown = 0;
    for (const qxm::UnitRow& row : qxm::UnitTable::instance().rows()) {
        if (!containsNoCase(row.name, filter) && !containsNoCase(row.dimension, filter)) continue;
        if (row.dimension != dimension) {
            dimension = row.dimension;
            fmt::print("{}{} (internal {})\n", shown ? "\n" : "", qxm::toUtf8(row.dimension),
                       qxm::toUtf8(row.internalUnit));
        }
        // Numbers print as the shortest text that reads back as the same value.
        fmt::print("  {:<20} type {}  factor {}{}\n", qxm::toUtf8(row.name), row.type, row.factor,
                   row.gauge         ? "  + atmospheric pressure"
                   : row.offset != 0 ? fmt::format("  + {}", row.offset)
                                     : std::string());
        ++shown;
    }
    if (shown == 0) {
        fmt::print(stderr, "qxmat: no unit matches \"{}\"\n", filterText);
        return 1;
    }
    return 0;
}

}  // namespace

void addUnitsCommand(CLI::App& app, int& status) {
    auto filter = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("units", "List the unit table by dimension");
    cmd->add_option("FILTER", *filter, "only units whose name or dimension contains this");
    cmd->callback([filter, &status] { status = runUnits(*filter); });
}

}  // namespace qxmat
