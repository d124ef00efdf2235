/*
 * Runs one prepared SQLite statement: values are bound, step() moves from row to row, and the
 * column getters read the current row. Each getter except columnInt() looks at the stored type
 * first. The common types are read straight from SQLite, and the rest fall back to the base class,
 * which converts the result of column(). Failures in bind() and step() go to the connection's
 * fail().
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "SqliteConnection.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* stmt, std::string sql)
    : connection_(connection), stmt_(stmt), sql_(std::move(sql)) {}

SqliteStatement::~SqliteStatement() {
    // The statement must be destroyed before its connection, which SQLite will not close normally
    // while statements remain unfinalized.
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int index, const DbValue& value) {
    int rc = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the value may go away
        // before step(). The explicit length keeps zero bytes inside the text.
        rc = sqlite3_bind_text64(stmt_, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    } else {
        rc = sqlite3_bind_null(stmt_, index);
    }
    if (rc != SQLITE_OK) connection_.fail(rc);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail() must not return, as no result is left to give here.
    connection_.fail(rc);
}

DbValue SqliteStatement::column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, index);
        // Text and blobs both end here, so a blob's bytes come back as a string.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
            // The length is asked after the text, because fetching the text may convert the value
            // and change its size. An empty blob gives a null pointer and 0 bytes, hence the ""
            // fallback.
            const int bytes = sqlite3_column_bytes(stmt_, index);
            return std::string(text ? text : "", static_cast<std::size_t>(bytes));
        }
    }
}

std::int64_t SqliteStatement::columnInt(int index) const {
    // SQLite's own conversion applies here: a null reads as 0 and the text '12abc' as 12. Use
    // columnLong() where a null must stay recognizable.
    return sqlite3_column_int64(stmt_, index);
}

// The stored types the getters take as they are (a null is the type's marker); any other
// goes through the conversions of the value read whole.
bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

long SqliteStatement::columnLong(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return static_cast<long>(sqlite3_column_int64(stmt_, index));
        case SQLITE_NULL:
            return kNotSetInt;
        default:
            // The base method calls column(), which lands in this class again, and converts the
            // value it returns.
            return Statement::columnLong(index);
    }
}

double SqliteStatement::columnDouble(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_FLOAT: {
            const double stored = sqlite3_column_double(stmt_, index);
            // SQLite can store an infinity (the literal 9e999 gives one); it reads as not set,
            // like a null.
            return std::isfinite(stored) ? stored : kNotSet;
        }
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(stmt_, index));
        case SQLITE_NULL:
            return kNotSet;
        default:
            return Statement::columnDouble(index);
    }
}

std::wstring SqliteStatement::columnText(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
            const int bytes = sqlite3_column_bytes(stmt_, index);
            // SQLite's buffer lasts only until the next step, reset or conversion of the column,
            // so the text is converted into a string of its own at once.
            return fromUtf8(std::string_view(text ? text : "", static_cast<std::size_t>(bytes)));
        }
        // A null and an empty text give the same result; columnIsNull() tells them apart.
        case SQLITE_NULL:
            return {};
        default:
            return Statement::columnText(index);
    }
}

std::string SqliteStatement::columnUtf8(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
            const int bytes = sqlite3_column_bytes(stmt_, index);
            return std::string(text ? text : "", static_cast<std::size_t>(bytes));
        }
        case SQLITE_NULL:
            return {};
        default:
            // For an integer the path is Statement::columnUtf8(), then this class's columnText(),
            // whose default case converts the value, then toUtf8().
            return Statement::columnUtf8(index);
    }
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

// StatementUse calls this from its destructor, so it must not throw.
void SqliteStatement::reset() {
    sqlite3_reset(stmt_);  // its code repeats the last step's, which was reported then
}

}  // namespace qxm
