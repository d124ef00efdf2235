#include "qxmaterial/db/DatabaseCopy.h"

#include <algorithm>

#include "FileReplacement.h"
#include "MaterialsConnection.h"
#include "SchemaTables.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/TableCopy.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

bool isListed(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::ranges::any_of(
        names, [&](const std::wstring& listed) { return equalsNoCase(listed, name); });
}

bool isAddedLater(const std::wstring& table) {
    return std::ranges::any_of(schema::tables::kTablesAddedLater, [&](std::string_view name) {
        return equalsNoCase(fromUtf8(std::string(name)), table);
    });
}

// The tables of the kind the database has: every one but those added later that it lacks.
std::vector<std::wstring> tablesOf(Database& database, DatabaseKind kind) {
    const std::vector<std::wstring> present = TableCopy::tableNames(database);
    std::vector<std::wstring> tables;
    for (const std::wstring& table : DatabaseSchema::tableNames(kind))
        if (!isAddedLater(table) || isListed(present, table)) tables.push_back(table);
    return tables;
}

// The kind whose tables the database has, all of them; otherwise DbError naming what is
// missing for the kind it comes closest to.
DatabaseKind kindOf(Database& database) {
    const std::vector<std::wstring> present = TableCopy::tableNames(database);
    const auto missingOf = [&](DatabaseKind kind) {
        std::vector<std::wstring> missing;
        for (const std::wstring& table : DatabaseSchema::tableNames(kind))
            if (!isListed(present, table) && !isAddedLater(table)) missing.push_back(table);
        return missing;
    };
    const auto kinds = DatabaseSchema::kinds();
    DatabaseKind closest = kinds.front();
    std::vector<std::wstring> fewest = missingOf(closest);
    for (DatabaseKind kind : kinds) {
        std::vector<std::wstring> missing = missingOf(kind);
        if (missing.empty()) return kind;
        const double share = double(missing.size()) / DatabaseSchema::tableNames(kind).size();
        if (share < double(fewest.size()) / DatabaseSchema::tableNames(closest).size())
            closest = kind, fewest = std::move(missing);
    }
    std::wstring names;
    for (const std::wstring& table : fewest)
        names += (names.empty() ? L"[" : L", [") + table + L"]";
    throw DbError(L"\"" + displayDatabaseName(database.GetName()) +
                  L"\" is no database of the library: the tables of a " +
                  DatabaseSchema::name(closest) + L" database are missing (" + names + L").");
}

// Refuses a source with tables its kind has not: the copy would leave them behind.
void requireNoOtherTables(Database& database, DatabaseKind kind) {
    const std::vector<std::wstring> known = DatabaseSchema::tableNames(kind);
    for (const std::wstring& table : TableCopy::tableNames(database))
        if (!isListed(known, table))
            throw DbError(L"\"" + displayDatabaseName(database.GetName()) +
                          L"\" holds the table [" + table + L"], which " +
                          DatabaseSchema::name(kind) +
                          L" databases have not: it cannot be copied.");
}

void requireTwoDatabases(const std::wstring& from, const std::wstring& to) {
    if (TableCopy::sameDatabase(from, to))
        throw DbError(L"\"" + displayDatabaseName(from) + L"\" is copied onto itself" +
                      (from == to ? L"" : L" (\"" + displayDatabaseName(to) + L"\" names it too)") +
                      L": name another target.");
}

void buildTarget(const std::wstring& to, DatabaseKind kind, bool replacing,
                 const std::function<void(Database&)>& fillTarget) {
    // The schema in the target engine's own dialect.
    const auto script = [kind](SqlEngine engine) {
        return DatabaseSchema::script(kind, false, engine);
    };
    if (replacing && !Database::IsServerName(to)) {
        replaceFileBy(to, [&](const std::wstring& building) {
            Database::Build(building, script, false, fillTarget);
        });
        return;
    }
    Database::Build(to, script, replacing, fillTarget);
}

}  // namespace

DatabaseCopy::Result DatabaseCopy::copy(const std::wstring& from, const std::wstring& to,
                                        bool replacing) {
    Database::RequireDatabaseName(from);
    Database::RequireDatabaseName(to);
    requireTwoDatabases(from, to);
    Database source;
    source.Open(connectStringFor(from), true);
    // One snapshot of the source for the whole copy.
    const Transaction reading(source, Transaction::Purpose::Reading);
    Result result;
    result.kind = kindOf(source);
    requireNoOtherTables(source, result.kind);
    buildTarget(to, result.kind, replacing, [&](Database& target) {
        result.tables = TableCopy::copy(source, target, tablesOf(source, result.kind));
    });
    return result;
}

DatabaseCopy::Result DatabaseCopy::sums(const std::wstring& name) {
    Database::RequireDatabaseName(name);
    Database database;
    database.Open(connectStringFor(name), true);
    const Transaction reading(database, Transaction::Purpose::Reading);
    Result result;
    result.kind = kindOf(database);
    for (const std::wstring& table : tablesOf(database, result.kind))
        result.tables.push_back(TableCopy::sum(database, table));
    return result;
}

}  // namespace qxm
