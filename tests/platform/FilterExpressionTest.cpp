#include <gtest/gtest.h>

#include "SchemaDatabase.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::DbValue;
using qxm::FilterExpression;

const std::vector<std::wstring> kColumns{L"MaterialID", L"MaterialName", L"Cost", L"Phase Name"};

TEST(FilterExpression, ParsesTheGrammarIntoParameters) {
    const struct {
        const wchar_t* filter;
        const char* sql;
        std::vector<DbValue> parameters;
    } cases[] = {
        {L"[MaterialName] = 'Water'", R"(("MaterialName" = ?))", {std::string("Water")}},
        {L"materialid <> 5 and Cost >= -2.5e3",
         R"(("MaterialID" <> ? AND "Cost" >= ?))",
         {std::int64_t{5}, -2500.0}},
        {L"[MaterialID] != 1 OR NOT ([Cost] < .5)",
         R"(("MaterialID" <> ? OR NOT ("Cost" < ?)))",
         {std::int64_t{1}, 0.5}},
        {L"[MaterialName] LIKE 'Wat%' AND [Phase Name] NOT LIKE \"L_quid\"",
         R"(("MaterialName" LIKE ? AND "Phase Name" NOT LIKE ?))",
         {std::string("Wat%"), std::string("L_quid")}},
        {L"[Cost] IS NULL or [Cost] is not null", R"(("Cost" IS NULL OR "Cost" IS NOT NULL))", {}},
        {L"[MaterialID] IN (1, 2,3) AND [Cost] NOT BETWEEN 1 AND 2",
         R"(("MaterialID" IN (?, ?, ?) AND "Cost" NOT BETWEEN ? AND ?))",
         {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{1}, std::int64_t{2}}},
        {L"'O''Brien' = [MaterialName]", R"((? = "MaterialName"))", {std::string("O'Brien")}},
        {L"[MaterialName] = 'x''; DROP TABLE Material; --'",
         R"(("MaterialName" = ?))",
         {std::string("x'; DROP TABLE Material; --")}},
        {L"[MaterialName] = 'Вода 水'", R"(("MaterialName" = ?))", {qxm::toUtf8(L"Вода 水")}},
        {L"[MaterialID] = 99999999999999999999", R"(("MaterialID" = ?))", {1e20}},
        {L"[MaterialID] = TRUE", R"(("MaterialID" = ?))", {std::int64_t{1}}},
        // The host-filter wildcards in a LIKE pattern, and nowhere else.
        {L"[MaterialName] LIKE 'Eth*' OR [MaterialName] NOT LIKE '?at*r'",
         R"(("MaterialName" LIKE ? OR "MaterialName" NOT LIKE ?))",
         {std::string("Eth%"), std::string("_at%r")}},
        {L"[MaterialName] = 'Eth*?'", R"(("MaterialName" = ?))", {std::string("Eth*?")}},
        {L"'a*' LIKE [MaterialName]", R"((? LIKE "MaterialName"))", {std::string("a*")}},
    };
    for (const auto& c : cases) {
        const FilterExpression parsed = FilterExpression::parse(c.filter, kColumns);
        EXPECT_EQ(parsed.sql(), c.sql) << qxm::toUtf8(c.filter);
        EXPECT_EQ(parsed.parameters(), c.parameters) << qxm::toUtf8(c.filter);
    }
}

// The names of the materials a LIKE filter finds in a materials database of the schema.
TEST(FilterExpression, LikeFindsTheSameRowsWithEitherSpellingOfTheWildcards) {
    qxm::test::SchemaDatabase schema;
    long id = 0;
    for (const wchar_t* name : {L"Ethanol", L"Ethane", L"Methanol", L"Water", L"2*3?"})
        schema.addMaterial(++id, name);
    qxm::Database db;
    db.Open(qxm::ConnectString::make(schema.materialsPath(), L""));
    const auto found = [&db](const std::wstring& pattern) {
        qxm::Recordset rows(db);
        rows.Open(qxm::RecordsetType::Table, L"Material");
        rows.SetCurrentIndex(L"PrimaryKey");
        std::vector<std::wstring> names;
        const std::wstring filter = L"[MaterialName] LIKE '" + pattern + L"'";
        for (bool more = rows.FindFirst(filter); more; more = rows.FindNext(filter))
            names.push_back(rows.GetText(L"MaterialName"));
        return names;
    };
    const struct {
        const wchar_t* sql;
        const wchar_t* host;
        std::vector<std::wstring> names;
    } cases[] = {
        {L"Eth%", L"Eth*", {L"Ethanol", L"Ethane"}},
        {L"%anol", L"*anol", {L"Ethanol", L"Methanol"}},
        {L"_thanol", L"?thanol", {L"Ethanol"}},
        {L"eth_n%", L"eth?n*", {L"Ethanol", L"Ethane"}},
        {L"%", L"*", {L"Ethanol", L"Ethane", L"Methanol", L"Water", L"2*3?"}},
        {L"Water_", L"Water?", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(found(c.sql), c.names) << qxm::toUtf8(c.sql);
        EXPECT_EQ(found(c.host), c.names) << qxm::toUtf8(c.host);
    }
}

TEST(FilterExpression, RefusesWhatDoesNotParseOrNamesAnUnknownColumn) {
    const struct {
        const wchar_t* filter;
        const wchar_t* message;
    } cases[] = {
        {L"[MaterialName] = 'x' OR 1=1; DROP TABLE Material", L"unexpected character ';'"},
        {L"[MaterialName] = 'x' -- comment", L"expected AND, OR or the end"},
        {L"[Cost] = --1", L"expected a number after the sign"},
        {L"[MaterialName] = 'x' /* c */", L"unexpected character '/'"},
        {L"[Password] = 'x'", L"unknown column [Password]"},
        {L"sqlite_schema = 1", L"unknown column [sqlite_schema]"},
        {L"[MaterialName] = 'open", L"no closing quote"},
        {L"[MaterialName = 'x'", L"no closing ]"},
        {L"[MaterialName]", L"expected a comparison"},
        {L"", L"expected a column, a text or a number"},
        {L"[Cost] = 1 [Cost] = 2", L"expected AND, OR or the end"},
        {L"([Cost] = 1", L"expected )"},
        {L"[Cost] = 12abc", L"a number runs into a name"},
        {L"[Cost] IS 5", L"expected NULL"},
        {L"1 = 1 UNION SELECT 1", L"expected AND, OR or the end"},
    };
    for (const auto& c : cases) {
        try {
            FilterExpression::parse(c.filter, kColumns);
            ADD_FAILURE() << "parsed: " << qxm::toUtf8(c.filter);
        } catch (const qxm::DbError& error) {
            EXPECT_NE(error.text().find(c.message), std::wstring::npos)
                << qxm::toUtf8(c.filter) << ": " << error.what();
        }
    }
}

TEST(FilterExpression, DeepNestingIsAnErrorNotACrash) {
    const std::wstring deep =
        std::wstring(100000, L'(') + L"[Cost] = 1" + std::wstring(100000, L')');
    EXPECT_THROW(FilterExpression::parse(deep, kColumns), qxm::DbError);
    std::wstring nots;
    for (int i = 0; i < 100000; ++i) nots += L"NOT ";
    EXPECT_THROW(FilterExpression::parse(nots + L"[Cost] = 1", kColumns), qxm::DbError);
    EXPECT_NO_THROW(FilterExpression::parse(L"((([Cost] = 1)))", kColumns));
}

}  // namespace
