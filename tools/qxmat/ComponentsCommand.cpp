#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "MaterialCatalog.h"
#include "OutputFormat.h"
#include "qxmaterial/db/MaterialDirectory.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

struct ComponentsOptions {
    std::string database = "materials.db";
    std::string match;
    OutputFormat format = OutputFormat::Text;
};

int runComponents(const ComponentsOptions& o) {
    const std::optional<qxm::MaterialDirectory> directory = readDirectory(o.database);
    if (!directory) return kFailed;
    const std::vector<qxm::MaterialListing> listings = directory->matching(qxm::fromUtf8(o.match));
    CommandOutput output{Record(), "components",
                         [&](const Record&) { printListings(stdout, listings); }};
    std::vector<Record>& components = output.record.list("components");
    // A text the database does not hold is not set.
    const auto text = [](const std::wstring& t) { return t.empty() ? Scalar() : qxm::toUtf8(t); };
    for (const qxm::MaterialListing& m : listings) {
        Record& component = components.emplace_back("name");
        component.add("id", static_cast<long long>(m.id));
        component.add("name", text(m.name));
        component.add("CAS", text(m.casCode));
        component.add("formula", text(m.formula));
    }
    printOutput(output, o.format);
    return 0;
}

}  // namespace

void addComponentsCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<ComponentsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "components", "List the materials of a database: identifier, name, CAS code, formula");
    cmd->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    cmd->add_option("--match", options->match,
                    "only the materials whose name, CAS code or formula contains this text "
                    "(without regard to case)");
    addFormatOption(*cmd, options->format, "one row per material");
    cmd->callback([options, &status] { status = runComponents(*options); });
}

}  // namespace qxmat
