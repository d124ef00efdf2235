#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "MaterialCatalog.h"
#include "qxmaterial/db/MaterialDirectory.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

struct ComponentsOptions {
    std::string database = "materials.db";
    std::string match;
};

int runComponents(const ComponentsOptions& o) {
    const std::optional<qxm::MaterialDirectory> directory = readDirectory(o.database);
    if (!directory) return kFailed;
    printListings(stdout, directory->matching(qxm::fromUtf8(o.match)));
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
    cmd->callback([options, &status] { status = runComponents(*options); });
}

}  // namespace qxmat
