#include "RowWriter.h"

#include "Connection.h"
#include "RecordsetSql.h"
#include "RowBuffer.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/DbError.h"

namespace qxm {

RowWriter::RowWriter(Connection& connection, const SourceInfo& source, bool readOnly)
    : connection_(connection), source_(source), readOnly_(readOnly) {}

template <class Write>
void RowWriter::write(Write&& operation) {
    try {
        if (readOnly_)
            throw DbError(L"The database \"" + connection_.path() + L"\" is opened read-only.");
        connection_.noteChange();
        operation();
    } catch (const DbError&) {
        // The write has undone itself; the transaction around it is its owner's to end.
        connection_.settleFailedWrite();
        throw;
    }
}

template <class Build>
StatementUse RowWriter::use(LastWrite& last, const std::vector<int>& columns, Build&& buildSql) {
    if (!last.statement || last.columns != columns) {
        last.statement = &connection_.prepare(buildSql());
        last.columns = columns;
    }
    return connection_.use(*last.statement);
}

namespace {

void bindColumns(StatementUse& statement, const RowBuffer& row, const std::vector<int>& columns) {
    int parameter = 1;
    for (int column : columns) statement->bind(parameter++, row.value(column));
}

}  // namespace

DbKey RowWriter::insert(const RowBuffer& row) {
    const std::vector<int> columns = row.changedColumns();
    write([&] {
        StatementUse statement =
            use(lastInsert_, columns, [&] { return RecordsetSql::insert(source_, columns); });
        bindColumns(statement, row, columns);
        statement->run();
    });
    return newRowKey(row);
}

DbKey RowWriter::newRowKey(const RowBuffer& row) {
    if (source_.rowidKey()) return {connection_.lastInsertKey()};
    if (!source_.hasKey()) return {};
    DbKey values = row.valuesOf(source_.keyColumns());
    if (values.size() == 1 && isNull(values[0])) {
        // A query's insert gave its table the next identifier.
        StatementUse statement = connection_.statement(RecordsetSql::maxKey(source_));
        if (statement->step()) values[0] = statement->column(0);
    }
    return values;
}

DbKey RowWriter::update(const RowBuffer& row) {
    if (!source_.hasKey())
        throw DbError(L"The rows of [" + source_.name() + L"] cannot be updated.");
    const std::vector<int> columns = row.changedColumns();
    if (!columns.empty()) {
        write([&] {
            StatementUse statement =
                use(lastUpdate_, columns, [&] { return RecordsetSql::update(source_, columns); });
            bindColumns(statement, row, columns);
            statement.bindAll(row.key(), static_cast<int>(columns.size()) + 1);
            statement->run();
        });
    }
    return source_.rowidKey() ? row.key() : row.valuesOf(source_.keyColumns());
}

void RowWriter::remove(const DbKey& key) {
    const std::string sql = RecordsetSql::deleteByKey(source_);
    write([&] {
        StatementUse statement = connection_.statement(sql);
        statement.bindAll(key);
        statement->run();
    });
}

}  // namespace qxm
