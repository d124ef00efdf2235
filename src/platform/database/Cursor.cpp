#include "Cursor.h"

#include "Connection.h"
#include "RowBuffer.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/DbError.h"

namespace qxm {

Cursor::Cursor(Connection& connection, const SourceInfo& source, RowBuffer& row)
    : connection_(connection), source_(source), row_(row) {
    if (source.hasKey())
        selectRowByKey_ = &connection.prepare(RecordsetSql::selectRowByKey(source));
}

bool Cursor::seek(Comparison, std::span<const DbValue>) {
    throw DbError(L"Seek needs a table-type record set.");
}

void Cursor::setIndex(const std::wstring&) {
    throw DbError(L"Only a table-type record set has a current index.");
}

bool Cursor::fetch(const DbKey& key) {
    StatementUse statement = connection_.use(*selectRowByKey_);
    statement.bindAll(key);
    if (!statement->step()) return false;
    row_.read(*statement, source_.keySize());
    return true;
}

}  // namespace qxm
