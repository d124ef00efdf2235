#include "qxmaterial/db/DatabaseSchema.h"

#include "EmbeddedSql.h"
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
        default:
            return "results";
    }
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
    return embedded::sqlFile(fileName(kind));
}

std::string_view DatabaseSchema::sample(DatabaseKind kind) {
    return embedded::sqlFile(std::string("sample/") + fileName(kind));
}

void DatabaseSchema::create(DatabaseKind kind, const std::wstring& path, bool withSample) {
    std::string script(schema(kind));
    if (withSample) {
        const std::string_view data = sample(kind);
        if (data.empty())
            throw DbError(L"This build has no sample data for " + name(kind) + L" databases.");
        script += "\n";
        script += data;
    }
    Database::Create(path, fromUtf8(script));
}

}  // namespace qxm
