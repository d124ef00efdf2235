#include "qxmaterial/db/DatabaseSchema.h"

#include <array>

#include "FileReplacement.h"
#include "SampleRows.h"
#include "SchemaTables.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/SchemaScript.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr DatabaseKind kKinds[] = {DatabaseKind::Materials, DatabaseKind::Project,
                                   DatabaseKind::Step, DatabaseKind::Results};
constexpr SqlEngine kEngines[] = {SqlEngine::Sqlite, SqlEngine::PostgreSql};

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

// One script per kind and engine, written once.
using Scripts = std::array<std::array<std::string, std::size(kKinds)>, std::size(kEngines)>;

template <typename Write>
Scripts writtenForEach(Write write) {
    Scripts scripts;
    for (SqlEngine engine : kEngines)
        for (DatabaseKind kind : kKinds)
            scripts[static_cast<std::size_t>(engine)][static_cast<std::size_t>(kind)] =
                write(kind, engine);
    return scripts;
}

std::string_view scriptOf(const Scripts& scripts, DatabaseKind kind, SqlEngine engine) {
    return scripts[static_cast<std::size_t>(engine)][static_cast<std::size_t>(kind)];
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

std::span<const DatabaseKind> DatabaseSchema::kinds() {
    return kKinds;
}

const schema::Definition& DatabaseSchema::definition(DatabaseKind kind) {
    switch (kind) {
        case DatabaseKind::Materials:
            return schema::tables::kMaterials;
        case DatabaseKind::Project:
            return schema::tables::kProject;
        case DatabaseKind::Step:
            return schema::tables::kStep;
        case DatabaseKind::Results:
            return schema::tables::kResults;
    }
    return schema::tables::kMaterials;
}

std::vector<std::wstring> DatabaseSchema::tableNames(DatabaseKind kind) {
    std::vector<std::wstring> names;
    for (const schema::Table& table : definition(kind).tables)
        names.push_back(fromUtf8(std::string(table.name)));
    return names;
}

std::string_view DatabaseSchema::schema(DatabaseKind kind, SqlEngine engine) {
    static const Scripts scripts = writtenForEach(
        [](DatabaseKind each, SqlEngine in) { return SchemaScript::ddl(definition(each), in); });
    return scriptOf(scripts, kind, engine);
}

std::string_view DatabaseSchema::sample(DatabaseKind kind, SqlEngine engine) {
    static const Scripts scripts = writtenForEach([](DatabaseKind each, SqlEngine in) {
        const schema::Data* rows = schema::sampleRows(each);
        return rows ? SchemaScript::rows(*rows, in) : std::string();
    });
    return scriptOf(scripts, kind, engine);
}

std::string DatabaseSchema::script(DatabaseKind kind, bool withSample, SqlEngine engine) {
    std::string script(schema(kind, engine));
    if (withSample) {
        const std::string_view data = sample(kind, engine);
        if (data.empty())
            throw DbError(L"There is no sample data for " + name(kind) + L" databases.");
        script += "\n";
        script += data;
    }
    return script;
}

void DatabaseSchema::create(DatabaseKind kind, const std::wstring& path, bool withSample) {
    Database::RequireDatabaseName(path);
    Database::Create(path, [&](SqlEngine engine) { return script(kind, withSample, engine); });
}

void DatabaseSchema::replace(DatabaseKind kind, const std::wstring& path, bool withSample) {
    if (Database::IsServerName(path)) {
        Database::RequireDatabaseName(path);
        Database::Recreate(path,
                           [&](SqlEngine engine) { return script(kind, withSample, engine); });
        return;
    }
    // Database::Create removes what it made when the build fails.
    replaceFileBy(path, [&](const std::wstring& building) { create(kind, building, withSample); });
}

}  // namespace qxm
