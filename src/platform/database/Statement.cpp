#include "Statement.h"

#include "Connection.h"

namespace qxm {

Statement::Statement(Connection& connection, CachedStatement* cached)
    : connection_(connection), stmt_(cached->stmt), cached_(cached) {
    cached_->inUse = true;
}

Statement::Statement(Connection& connection, sqlite3_stmt* own)
    : connection_(connection), stmt_(own), cached_(nullptr) {}

Statement::~Statement() {
    if (cached_) {
        sqlite3_reset(stmt_);
        cached_->inUse = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

void Statement::bind(int index, const DbValue& value) {
    int rc = SQLITE_OK;
    switch (value.index()) {
        case 0:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case 1:
            rc = sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value));
            break;
        case 2:
            rc = sqlite3_bind_double(stmt_, index, std::get<double>(value));
            break;
        default: {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
    }
    if (rc != SQLITE_OK) connection_.fail(rc);
}

void Statement::bindInt(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) connection_.fail(rc);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    connection_.fail(rc);
}

void Statement::run() {
    while (step()) {
    }
}

DbValue Statement::column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, index);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
            const int bytes = sqlite3_column_bytes(stmt_, index);
            return std::string(text ? text : "", static_cast<std::size_t>(bytes));
        }
    }
}

}  // namespace qxm
