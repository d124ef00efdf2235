/*
 * Builds the SQL texts of record sets by joining pieces that SourceInfo supplies already quoted.
 * Nothing is kept between calls and no value is seen here, so whoever runs a text binds its values
 * in the order of the "?" marks. Conditions come without WHERE, while orderBy brings its own
 * leading space and keyword, ready to be appended.
 */
#include "RecordsetSql.h"

#include "SourceInfo.h"

namespace qxm {
namespace {

const char* sqlOf(Comparison comparison) {
    switch (comparison) {
        case Comparison::Equal:
            return "=";
        case Comparison::Less:
            return "<";
        case Comparison::LessOrEqual:
            return "<=";
        case Comparison::GreaterOrEqual:
            return ">=";
        case Comparison::Greater:
            return ">";
    }
    return "=";
}

const std::string& quotedColumn(const SourceInfo& source, int column) {
    return source.columns()[static_cast<std::size_t>(column)].quoted;
}

// "a<suffix>, b<suffix>".
std::string columnList(const SourceInfo& source, const std::vector<int>& columns,
                       const char* suffix) {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += (i ? ", " : "") + quotedColumn(source, columns[i]) + suffix;
    return out;
}

}  // namespace

// The key leads the list, so with a key of one column, source column 0 is at result position 1 and
// column 4 at position 5.
std::string RecordsetSql::selectRow(const SourceInfo& source) {
    std::string sql = "SELECT " + source.keySelect();
    for (const auto& column : source.columns()) sql += ", " + column.quoted;
    return sql + " FROM " + source.quoted();
}

std::string RecordsetSql::selectRowByKey(const SourceInfo& source) {
    return selectRow(source) + " WHERE " + source.keyCondition();
}

std::string RecordsetSql::selectKeys(const SourceInfo& source) {
    return "SELECT " + source.keySelect() + " FROM " + source.quoted();
}

std::string RecordsetSql::selectAll(const SourceInfo& source) {
    return "SELECT * FROM " + source.quoted();
}

std::string RecordsetSql::count(const SourceInfo& source) {
    return "SELECT count(*) FROM " + source.quoted();
}

std::string RecordsetSql::maxKey(const SourceInfo& source) {
    return "SELECT max(" + source.keySelect() + ") FROM " + source.quoted();
}

// count may be less than the number of expressions, to compare only the leading ones: for a, b, c
// with count 2, LessOrEqual gives "(a, b) <= (?, ?)" and c plays no part.
std::string RecordsetSql::seekCondition(const std::vector<std::string>& expressions,
                                        std::size_t count, Comparison comparison) {
    if (comparison != Comparison::Equal)
        return tupleCondition(expressions, count, sqlOf(comparison));
    std::string condition;
    for (std::size_t i = 0; i < count; ++i)
        condition += (i ? " AND " : "") + expressions[i] + " = ?";
    return condition;
}

// Tuples compare from left to right: (1, 9) < (2, 0) holds because 1 < 2, the same order that
// orderBy sorts in. Comparing each column by itself would miss that row. count must be at least 1.
std::string RecordsetSql::tupleCondition(const std::vector<std::string>& expressions,
                                         std::size_t count, const char* op) {
    if (count == 1) return expressions[0] + " " + op + " ?";
    std::string left = "(";
    for (std::size_t i = 0; i < count; ++i) left += (i ? ", " : "") + expressions[i];
    return left + ") " + op + " (" + placeholders(count) + ")";
}

std::string RecordsetSql::orderBy(const std::vector<std::string>& expressions, bool descending) {
    std::string out = " ORDER BY ";
    // DESC applies only to the expression it follows, so it is repeated after each one.
    for (std::size_t i = 0; i < expressions.size(); ++i)
        out += (i ? ", " : "") + expressions[i] + (descending ? " DESC" : "");
    return out;
}

std::string RecordsetSql::placeholders(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += i ? ", ?" : "?";
    return out;
}

std::string RecordsetSql::insert(const SourceInfo& source, const std::vector<int>& columns) {
    // An empty column list is not valid in both engines, so a row with no values set is inserted
    // from the defaults.
    if (columns.empty()) return "INSERT INTO " + source.quoted() + " DEFAULT VALUES";
    return "INSERT INTO " + source.quoted() + " (" + columnList(source, columns, "") +
           ") VALUES (" + placeholders(columns.size()) + ")";
}

// Needs at least one column. For columns 0 and 2 of a, b, c the text sets "a = ?, c = ?", so the
// key is bound from the third parameter on.
std::string RecordsetSql::update(const SourceInfo& source, const std::vector<int>& columns) {
    return "UPDATE " + source.quoted() + " SET " + columnList(source, columns, " = ?") + " WHERE " +
           source.keyCondition();
}

std::string RecordsetSql::deleteByKey(const SourceInfo& source) {
    return "DELETE FROM " + source.quoted() + " WHERE " + source.keyCondition();
}

}  // namespace qxm
