#include "qxmaterial/platform/RowStream.h"

#include <utility>

#include "Connection.h"
#include "RecordsetSql.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"

namespace qxm {
namespace {

// "SELECT a, b FROM source ORDER BY a": identifiers only, quoted by the source's shape.
std::string selectOf(const SourceInfo& source, std::span<const wchar_t* const> columns,
                     std::size_t orderedBy) {
    std::vector<std::string> quoted;
    for (const wchar_t* name : columns) {
        const int column = source.findColumn(name);
        if (column < 0)
            throw DbError(L"The record set [" + source.name() + L"] has no column [" + name +
                          L"].");
        quoted.push_back(source.columns()[static_cast<std::size_t>(column)].quoted);
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < quoted.size(); ++i) sql += (i ? ", " : "") + quoted[i];
    sql += " FROM " + source.quoted();
    if (orderedBy > 0) {
        quoted.resize(std::min(orderedBy, quoted.size()));
        sql += RecordsetSql::orderBy(quoted, false);
    }
    return sql;
}

}  // namespace

struct RowStream::Impl {
    // The query of the columns on the database's connection.
    static std::unique_ptr<Impl> on(Database& database, const std::wstring& source,
                                    std::span<const wchar_t* const> columns,
                                    std::size_t orderedBy) {
        if (!database.IsOpen()) throw DbError(L"The database is not open.");
        const std::shared_ptr<Connection>& connection = database.connection();
        return std::make_unique<Impl>(connection,
                                      selectOf(*connection->source(source), columns, orderedBy));
    }

    Impl(std::shared_ptr<Connection> on, const std::string& sql)
        : connection(std::move(on)),
          rows(connection->streamed(sql)),
          changesAtRead(connection->changes()) {}

    std::shared_ptr<Connection> connection;
    StatementUse rows;
    std::uint64_t changesAtRead;
    bool finished = false;  // past the last row: an engine may start the query over
};

RowStream::RowStream(Database& database, const std::wstring& source,
                     std::span<const wchar_t* const> columns, std::size_t orderedBy)
    : impl_(Impl::on(database, source, columns, orderedBy)) {}

RowStream::~RowStream() = default;

bool RowStream::next() {
    if (impl_->finished) return false;
    impl_->finished = !impl_->rows->step();
    return !impl_->finished;
}

bool RowStream::current() const {
    return impl_->connection->changes() == impl_->changesAtRead;
}

bool RowStream::isNull(int column) const {
    return impl_->rows->columnIsNull(column);
}

long RowStream::getLong(int column) const {
    return impl_->rows->columnLong(column);
}

double RowStream::getDouble(int column) const {
    return impl_->rows->columnDouble(column);
}

std::wstring RowStream::getText(int column) const {
    return impl_->rows->columnText(column);
}

std::string RowStream::getUtf8(int column) const {
    return impl_->rows->columnUtf8(column);
}

}  // namespace qxm
