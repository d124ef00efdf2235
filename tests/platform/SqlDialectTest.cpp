#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/database/SqlDialect.h"
#include "qxmaterial/platform/FilterExpression.h"

namespace {

using qxm::SqlDialect;
using qxm::SqlEngine;

const SqlDialect& sqlite = SqlDialect::of(SqlEngine::Sqlite);
const SqlDialect& server = SqlDialect::of(SqlEngine::PostgreSql);

struct Case {
    std::string sqlite;
    std::string server;
};

TEST(SqlDialect, WritesEachEnginesStatements) {
    const std::vector<std::string> pair{R"("Material ID")", R"("Name")"};
    const struct {
        std::function<std::string(const SqlDialect&)> build;
        const char* sqlite;
        const char* server;
    } cases[] = {
        // Names are quoted alike; a quote inside is doubled.
        {[](const SqlDialect& d) { return d.quoted(L"we\"ird [x] 水"); }, "\"we\"\"ird [x] 水\"",
         "\"we\"\"ird [x] 水\""},
        {[](const SqlDialect& d) {
             return d.statement(R"(SELECT "a" FROM "t" WHERE ("a", "b") > (?, ?) AND "c" = ?)");
         },
         R"(SELECT "a" FROM "t" WHERE ("a", "b") > (?, ?) AND "c" = ?)",
         R"(SELECT "a" FROM "t" WHERE ("a", "b") > ($1, $2) AND "c" = $3)"},
        {[](const SqlDialect& d) { return d.like(R"("Name")", "?", false); }, R"("Name" LIKE ?)",
         R"("Name" ILIKE ? ESCAPE '')"},
        {[](const SqlDialect& d) { return d.like("?", R"("Name")", true); }, R"(? NOT LIKE "Name")",
         R"(? NOT ILIKE "Name" ESCAPE '')"},
        {[](const SqlDialect& d) { return d.limit(1); }, " LIMIT 1", " LIMIT 1"},
        {[](const SqlDialect& d) { return std::string(d.rowIdentity()); }, "rowid", "rowid"},
        {[&](const SqlDialect& d) { return d.upsert(R"("T")", pair, {R"("Material ID")"}); },
         R"(INSERT OR REPLACE INTO "T" ("Material ID", "Name") VALUES (?, ?))",
         R"(INSERT INTO "T" ("Material ID", "Name") VALUES (?, ?) ON CONFLICT ("Material ID") )"
         R"(DO UPDATE SET "Name" = EXCLUDED."Name")"},
        // A row that is all key has nothing to replace.
        {[&](const SqlDialect& d) { return d.upsert(R"("T")", pair, pair); },
         R"(INSERT OR REPLACE INTO "T" ("Material ID", "Name") VALUES (?, ?))",
         R"(INSERT INTO "T" ("Material ID", "Name") VALUES (?, ?) ON CONFLICT ("Material ID", )"
         R"("Name") DO NOTHING)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(sqlite), c.sqlite);
        EXPECT_EQ(c.build(server), c.server);
    }
}

TEST(SqlDialect, NumbersOnlyTheParametersOfAServerStatement) {
    const Case cases[] = {
        // Strings, quoted names and comments keep their question marks.
        {"SELECT '?''?', \"a?\"\"?\" -- ?\n, ? /* ? */ FROM \"t\" WHERE \"x\" = ?",
         "SELECT '?''?', \"a?\"\"?\" -- ?\n, $1 /* ? */ FROM \"t\" WHERE \"x\" = $2"},
        // SQLite's numbered parameters: "?" takes the number after the largest so far.
        {"SELECT ?2, ?, ?1, ?", "SELECT $2, $3, $1, $4"},
        {"SELECT x::regclass, a - 1, a / 2, c <> ? FROM t",
         "SELECT x::regclass, a - 1, a / 2, c <> $1 FROM t"},
        // Text cut short is passed on for the server to refuse.
        {"SELECT 'open ?", "SELECT 'open ?"},
        {"SELECT ? /* open ?", "SELECT $1 /* open ?"},
        {"SELECT ? -- ?", "SELECT $1 -- ?"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sqlite.statement(c.sqlite), c.sqlite);
        EXPECT_EQ(server.statement(c.sqlite), c.server) << c.sqlite;
    }
}

TEST(SqlDialect, FiltersAreWrittenForTheirEngine) {
    const std::vector<std::wstring> columns{L"Name", L"Cost"};
    const wchar_t* filter =
        L"[Name] NOT LIKE 'Eth*' AND NOT [Cost] NOT BETWEEN 1 AND 2 OR "
        L"'w' LIKE [Name] OR [Cost] NOT IN (1)";
    EXPECT_EQ(qxm::FilterExpression::parse(filter, columns, SqlEngine::Sqlite).sql(),
              R"(("Name" NOT LIKE ? AND NOT "Cost" NOT BETWEEN ? AND ? OR ? LIKE "Name" OR )"
              R"("Cost" NOT IN (?)))");
    const qxm::FilterExpression onServer =
        qxm::FilterExpression::parse(filter, columns, SqlEngine::PostgreSql);
    EXPECT_EQ(onServer.sql(),
              R"(("Name" NOT ILIKE ? ESCAPE '' AND NOT "Cost" NOT BETWEEN ? AND ? OR )"
              R"(? ILIKE "Name" ESCAPE '' OR "Cost" NOT IN (?)))");
    EXPECT_EQ(onServer.parameters().front(), qxm::DbValue(std::string("Eth%")));
}

}  // namespace
