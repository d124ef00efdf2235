#include "qxmaterial/db/DatabaseSchema.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "EmbeddedSql.h"
#include "SchemaSqliteTriggers.h"
#include "SchemaWriteThrough.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

namespace fs = std::filesystem;

constexpr DatabaseKind kKinds[] = {DatabaseKind::Materials, DatabaseKind::Project,
                                   DatabaseKind::Step, DatabaseKind::Results};

const char* fileName(DatabaseKind kind) {
    switch (kind) {
        case DatabaseKind::Materials:
            return "materials";
        case DatabaseKind::Project:
            return "project";
        case DatabaseKind::Step:
            return "step";
        case DatabaseKind::Results:
            return "results";
    }
    return "";
}

std::string completeSchema(DatabaseKind kind) {
    std::string script(embedded::sqlFile(fileName(kind)));
    for (const schema::WriteThroughFamily& family : schema::writeThroughFamilies(kind)) {
        script += '\n';
        script += schema::sqliteTriggers(family);
    }
    return script;
}

bool taken(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error) || fs::is_symlink(file, error);
}

fs::path unusedNameBeside(const std::wstring& path) {
    const std::string base = toUtf8(path) + ".new";
    fs::path candidate = base;
    for (int n = 1; taken(candidate); ++n) candidate = base + std::to_string(n);
    return candidate;
}

}  // namespace

std::optional<DatabaseKind> DatabaseSchema::kindFromName(std::wstring_view name) {
    for (DatabaseKind kind : kKinds)
        if (equalsNoCase(name, fromUtf8(fileName(kind)))) return kind;
    return std::nullopt;
}

std::wstring DatabaseSchema::name(DatabaseKind kind) {
    return fromUtf8(fileName(kind));
}

std::string_view DatabaseSchema::schema(DatabaseKind kind) {
    static const auto scripts = [] {
        std::array<std::string, std::size(kKinds)> all;
        for (DatabaseKind each : kKinds) all[static_cast<std::size_t>(each)] = completeSchema(each);
        return all;
    }();
    return scripts[static_cast<std::size_t>(kind)];
}

std::string_view DatabaseSchema::sample(DatabaseKind kind) {
    return embedded::sqlFile(std::string("sample/") + fileName(kind));
}

std::string DatabaseSchema::script(DatabaseKind kind, bool withSample) {
    std::string script(schema(kind));
    if (withSample) {
        const std::string_view data = sample(kind);
        if (data.empty())
            throw DbError(L"This build has no sample data for " + name(kind) + L" databases.");
        script += "\n";
        script += data;
    }
    return script;
}

void DatabaseSchema::create(DatabaseKind kind, const std::wstring& path, bool withSample) {
    Database::RequireDatabaseName(path);
    Database::Create(path, fromUtf8(script(kind, withSample)));
}

void DatabaseSchema::replace(DatabaseKind kind, const std::wstring& path, bool withSample) {
    if (Database::IsServerName(path)) {
        Database::RequireDatabaseName(path);
        Database::Recreate(path, fromUtf8(script(kind, withSample)));
        return;
    }
    Database::RequireFilePath(path);
    const fs::path target(toUtf8(path));
    std::error_code error;
    if (fs::is_directory(target, error))
        throw DbError(L"\"" + path + L"\" is a directory, not a database file.");
    // Database::Create removes what it made when the build fails.
    const fs::path building = unusedNameBeside(path);
    create(kind, fromUtf8(building.string()), withSample);
    std::error_code renamed;
    fs::rename(building, target, renamed);
    if (renamed) {
        fs::remove(building, error);
        throw DbError(L"Cannot replace \"" + path + L"\": " + fromUtf8(renamed.message()));
    }
}

}  // namespace qxm
