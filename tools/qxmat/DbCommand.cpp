#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "qxmaterial/db/DatabaseCopy.h"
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

struct SchemaOptions {
    std::string kind;
    std::string dialect = "sqlite";
    bool sample = false;
};

struct CopyOptions {
    std::string from;
    std::string to;
    bool force = false;
};

// Why the database cannot be made at target, or nothing. A server database is checked by
// the library: it must exist, and hold no tables unless replaced.
std::optional<std::string> targetProblem(const std::string& target, bool force) {
    if (auto problem = pathProblem(target)) return problem;
    if (isServerName(target)) return std::nullopt;
    const std::filesystem::path file(target);
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return fmt::format("{} is a folder, not a database file", target);
    if (!force &&
        (std::filesystem::exists(file, error) || std::filesystem::is_symlink(file, error)))
        return fmt::format("{} already exists (--force replaces it)", target);
    return std::nullopt;
}

// Why the database at source cannot be copied before the library reads it, or nothing.
std::optional<std::string> sourceProblem(const std::string& source) {
    if (auto problem = pathProblem(source)) return problem;
    std::error_code error;
    if (!isServerName(source) && !std::filesystem::is_regular_file(source, error))
        return fmt::format("no database file at {}", source);
    return std::nullopt;
}

// The kind of database of that name; an unknown one is said on the error stream.
std::optional<qxm::DatabaseKind> kindNamed(const std::string& name) {
    const auto kind = qxm::DatabaseSchema::kindFromName(qxm::fromUtf8(name));
    if (!kind)
        fmt::print(stderr,
                   "qxmat: unknown kind of database \"{}\" (materials, project, step, results)\n",
                   name);
    return kind;
}

int runCreate(const CreateOptions& o) {
    const auto kind = kindNamed(o.kind);
    if (!kind) return kUsageError;
    if (const auto problem = targetProblem(o.file, o.force)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    if (o.sample && qxm::DatabaseSchema::sample(*kind).empty()) {
        fmt::print(stderr, "qxmat: this build has no sample data for {} databases\n", o.kind);
        return kFailed;
    }
    try {
        const std::wstring path = qxm::fromUtf8(o.file);  // a server's as given
        if (o.force)
            qxm::DatabaseSchema::replace(*kind, path, o.sample);
        else
            qxm::DatabaseSchema::create(*kind, path, o.sample);
    } catch (const qxm::DbError& failure) {
        fmt::print(stderr, "qxmat: cannot create {}: {}\n", shownName(o.file),
                   namingOnlyTheFile(failure.what(), o.file));
        return kFailed;
    }
    fmt::print("created {} database {}{}\n", qxm::toUtf8(qxm::DatabaseSchema::name(*kind)),
               shownName(o.file), o.sample ? " with sample data" : "");
    return 0;
}

// Prints the schema (or the sample data) of a kind in an engine's dialect, as the library
// makes databases of it; data/*.sql and data/sample/*.sql are the SQLite ones.
int runSchema(const SchemaOptions& o) {
    const auto kind = kindNamed(o.kind);
    if (!kind) return kUsageError;
    const qxm::SqlEngine engine =
        o.dialect == "postgresql" ? qxm::SqlEngine::PostgreSql : qxm::SqlEngine::Sqlite;
    const std::string_view script = o.sample ? qxm::DatabaseSchema::sample(*kind, engine)
                                             : qxm::DatabaseSchema::schema(*kind, engine);
    if (script.empty()) {
        fmt::print(stderr, "qxmat: there is no sample data for {} databases\n", o.kind);
        return kFailed;
    }
    fmt::print("{}", script);
    return 0;
}

int runCopy(const CopyOptions& o) {
    for (const auto& problem : {sourceProblem(o.from), targetProblem(o.to, o.force)}) {
        if (!problem) continue;
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    qxm::DatabaseCopy::Result copied;
    try {
        copied = qxm::DatabaseCopy::copy(qxm::fromUtf8(o.from), qxm::fromUtf8(o.to), o.force);
    } catch (const qxm::DbError& failure) {
        fmt::print(stderr, "qxmat: cannot copy {} to {}: {}\n", shownName(o.from), shownName(o.to),
                   namingOnlyTheFile(failure.what(), o.to));
        return kFailed;
    }
    for (const qxm::DatabaseCopy::TableSum& table : copied.tables)
        fmt::print("{:<34}{:>10} rows  checksum {:016x}\n", qxm::toUtf8(table.name), table.rows,
                   table.checksum);
    fmt::print("copied {} database {} -> {}\n", qxm::toUtf8(qxm::DatabaseSchema::name(copied.kind)),
               shownName(o.from), shownName(o.to));
    return 0;
}

}  // namespace

void addDbCommand(CLI::App& app, int& status) {
    CLI::App* db = app.add_subcommand("db", "Database files (and server databases) of the library");
    db->require_subcommand(1);
    auto options = std::make_shared<CreateOptions>();
    CLI::App* create = db->add_subcommand(
        "create", "Create an empty database from the schema the library was built with");
    create->add_option("KIND", options->kind, "materials, project, step or results")->required();
    create
        ->add_option("FILE", options->file,
                     "the database file to create, or a server connect string "
                     "(postgresql://host/db) of an existing, empty database")
        ->required();
    create->add_flag("--force", options->force, "replace FILE when it exists");
    create->add_flag("--sample", options->sample, "also load the sample data of the kind");
    create->callback([options, &status] { status = runCreate(*options); });

    auto schemaOptions = std::make_shared<SchemaOptions>();
    CLI::App* schema = db->add_subcommand(
        "schema",
        "Print the schema of a kind of database (tables, indexes, views, triggers) in an "
        "engine's SQL, as the library creates it");
    schema->add_option("KIND", schemaOptions->kind, "materials, project, step or results")
        ->required();
    schema->add_option("--dialect", schemaOptions->dialect, "sqlite (the default) or postgresql")
        ->check(CLI::IsMember({"sqlite", "postgresql"}));
    schema->add_flag("--sample", schemaOptions->sample,
                     "print the sample data of the kind (INSERT statements) instead");
    schema->callback([schemaOptions, &status] { status = runSchema(*schemaOptions); });

    auto copyOptions = std::make_shared<CopyOptions>();
    CLI::App* copy = db->add_subcommand(
        "copy",
        "Copy a whole database (a file or a server database) into a new one, in one "
        "transaction, comparing the rows and a checksum of every table");
    copy->add_option("FROM", copyOptions->from, "the database file or server connect string")
        ->required();
    copy->add_option("TO", copyOptions->to, "the database file or server connect string to fill")
        ->required();
    copy->add_flag("--force", copyOptions->force,
                   "replace TO when it exists (a server database that holds tables)");
    copy->callback([copyOptions, &status] { status = runCopy(*copyOptions); });
}

}  // namespace qxmat
