#include "qxmaterial/db/DatabaseSchema.h"

#include <array>
#include <regex>

#include "EmbeddedSql.h"
#include "FileReplacement.h"
#include "SchemaSqliteTriggers.h"
#include "SchemaWriteThrough.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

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

std::vector<std::wstring> DatabaseSchema::tableNames(DatabaseKind kind) {
    // The schema files name each table in brackets: CREATE TABLE [Name] (
    static const std::regex table(R"(CREATE TABLE \[([^\]]+)\])");
    const std::string text(embedded::sqlFile(fileName(kind)));
    std::vector<std::wstring> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), table);
         it != std::sregex_iterator(); ++it)
        names.push_back(fromUtf8((*it)[1].str()));
    return names;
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
    // Database::Create removes what it made when the build fails.
    replaceFileBy(path, [&](const std::wstring& building) { create(kind, building, withSample); });
}

}  // namespace qxm
