#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

struct CreateOptions {
    std::string kind;
    std::string file;
    bool force = false;
    bool sample = false;
};

// The engine's text of a failed replace, naming file where it names the database being
// built beside it (file + ".new", ".new1", ...), which the user never asked for.
std::string namingOnlyTheFile(std::string text, const std::string& file) {
    const std::string building = file + ".new";
    for (std::size_t at = text.find(building); at != std::string::npos;
         at = text.find(building, at + file.size())) {
        std::size_t end = at + building.size();
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        text.replace(at, end - at, file);
    }
    return text;
}

// Why the file cannot be made, or nothing.
std::optional<std::string> fileProblem(const CreateOptions& o) {
    if (auto problem = pathProblem(o.file)) return problem;
    const std::filesystem::path file(o.file);
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return fmt::format("{} is a folder, not a database file", o.file);
    if (!o.force &&
        (std::filesystem::exists(file, error) || std::filesystem::is_symlink(file, error)))
        return fmt::format("{} already exists (--force replaces it)", o.file);
    return std::nullopt;
}

int runCreate(const CreateOptions& o) {
    const auto kind = qxm::DatabaseSchema::kindFromName(qxm::fromUtf8(o.kind));
    if (!kind) {
        fmt::print(stderr,
                   "qxmat: unknown kind of database \"{}\" (materials, project, step, results)\n",
                   o.kind);
        return kUsageError;
    }
    if (const auto problem = fileProblem(o)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    if (o.sample && qxm::DatabaseSchema::sample(*kind).empty()) {
        fmt::print(stderr, "qxmat: this build has no sample data for {} databases\n", o.kind);
        return kFailed;
    }
    try {
        const std::wstring path = qxm::fromUtf8(o.file);
        if (o.force)
            qxm::DatabaseSchema::replace(*kind, path, o.sample);
        else
            qxm::DatabaseSchema::create(*kind, path, o.sample);
    } catch (const qxm::DbError& failure) {
        fmt::print(stderr, "qxmat: cannot create {}: {}\n", o.file,
                   namingOnlyTheFile(failure.what(), o.file));
        return kFailed;
    }
    fmt::print("created {} database {}{}\n", qxm::toUtf8(qxm::DatabaseSchema::name(*kind)), o.file,
               o.sample ? " with sample data" : "");
    return 0;
}

}  // namespace

void addDbCommand(CLI::App& app, int& status) {
    CLI::App* db = app.add_subcommand("db", "Database files of the library");
    db->require_subcommand(1);
    auto options = std::make_shared<CreateOptions>();
    CLI::App* create = db->add_subcommand(
        "create", "Create an empty database from the schema the library was built with");
    create->add_option("KIND", options->kind, "materials, project, step or results")->required();
    create->add_option("FILE", options->file, "the database file to create")->required();
    create->add_flag("--force", options->force, "replace FILE when it exists");
    create->add_flag("--sample", options->sample, "also load the sample data of the kind");
    create->callback([options, &status] { status = runCreate(*options); });
}

}  // namespace qxmat
