/*
 * Moves through a table without holding a result set: each move is a new query for one row, placed
 * relative to the order values of the row in the buffer. setOrder() fixes that order from the
 * current index and the key, and step(), find() and seek() build their conditions and ORDER BY on
 * it. A row that is found goes into the shared row buffer, and place_ records where the cursor
 * stands.
 */
#include "TableCursor.h"

#include "Connection.h"
#include "RowBuffer.h"
#include "SqlDialect.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"

namespace qxm {

TableCursor::TableCursor(Connection& connection, const SourceInfo& source, RowBuffer& row)
    : Cursor(connection, source, row),
      selectRow_(RecordsetSql::selectRow(source)),
      oneRow_(SqlDialect::of(connection).limit(1)) {
    setOrder();
    // Nothing is read yet; the cursor only has its order.
    place_ = Place::Pending;
}

void TableCursor::setOrder() {
    orderExpressions_.clear();
    orderColumns_.clear();
    // The cached seeks were written for the previous index and its order. Only the pointers are
    // dropped here, not the statements.
    seekStatements_.fill(nullptr);
    auto add = [this](int column) {
        // A key column that is also in the index is kept once, at its first position: index (B, A)
        // with key A gives the order B, A.
        for (int existing : orderColumns_)
            if (existing == column) return;
        orderColumns_.push_back(column);
        orderExpressions_.push_back(
            column < 0 ? source_.rowIdentity()
                       : source_.columns()[static_cast<std::size_t>(column)].quoted);
    };
    if (index_)
        for (int column : index_->columns) add(column);
    // The key comes last to make the order unique. Without it, step() would skip rows that share
    // the current row's index values.
    if (source_.rowidKey())
        add(-1);
    else
        for (int column : source_.keyColumns()) add(column);
}

DbKey TableCursor::orderValues() const {
    DbKey values;
    // The row identity is no column of the source, so its value comes from the key.
    for (int column : orderColumns_)
        values.push_back(column < 0 ? row_.key()[0] : row_.value(column));
    return values;
}

bool TableCursor::read(const std::string& condition, std::span<const DbValue> values,
                       bool descending, bool filtered) {
    const std::string sql =
        selectRow_ + condition + RecordsetSql::orderBy(orderExpressions_, descending) + oneRow_;
    // Filter texts vary from call to call, so their statements are not requested for reuse as
    // those of plain moves are.
    StatementUse statement = filtered ? connection_.once(sql) : connection_.statement(sql);
    statement.bindAll(values);
    // With no row found, the buffer keeps the row it had.
    if (!statement->step()) return false;
    row_.read(*statement, source_.keySize());
    return true;
}

void TableCursor::toEnd(bool last) {
    place_ = read("", {}, last) ? Place::OnRow : Place::Empty;
}

void TableCursor::first() {
    toEnd(false);
}

void TableCursor::last() {
    toEnd(true);
}

void TableCursor::step(Direction direction) {
    const bool forward = direction == Direction::Forward;
    const DbKey from = orderValues();
    // Going back needs "<" together with descending order to get the nearest row. With keys 2, 3
    // and 5 and the cursor on 5, "< 5" descending gives 3; ascending would give 2.
    const std::string condition =
        " WHERE " + RecordsetSql::tupleCondition(orderExpressions_, orderExpressions_.size(),
                                                 forward ? ">" : "<");
    if (read(condition, from, !forward))
        place_ = Place::OnRow;
    else
        place_ = forward ? Place::AfterLast : Place::BeforeFirst;
}

bool TableCursor::find(const FilterExpression& filter, bool afterCurrent) {
    std::string condition = " WHERE " + filter.sql();
    DbKey values = filter.parameters();
    // When the cursor is not among the rows, the search covers the whole table from its start.
    if (afterCurrent && amongRows()) {
        condition += " AND " +
                     RecordsetSql::tupleCondition(orderExpressions_, orderExpressions_.size(), ">");
        // Parameters are bound by position, so the order values must follow the filter's, as in
        // the SQL text.
        for (DbValue& value : orderValues()) values.push_back(std::move(value));
    }
    // A search that finds nothing leaves both the row and the place unchanged, unlike seek().
    if (!read(condition, values, false, true)) return false;
    place_ = Place::OnRow;
    return true;
}

Statement& TableCursor::seekStatement(Comparison comparison, std::size_t count) {
    // The slot number is comparison * 9 + count, so comparison 2 with 3 values uses slot 21. A
    // count of 9 would run into the next comparison's slots, so such seeks are not cached here.
    const std::size_t slot = static_cast<std::size_t>(comparison) * kCachedSeekWidth + count;
    const bool cacheable = count < kCachedSeekWidth;
    if (cacheable && seekStatements_[slot]) return *seekStatements_[slot];
    std::vector<std::string> indexColumns;
    for (int column : index_->columns)
        indexColumns.push_back(source_.columns()[static_cast<std::size_t>(column)].quoted);
    // For "less" comparisons the nearest match is the last one in index order, hence the reversed
    // sort.
    const bool descending = comparison == Comparison::Less || comparison == Comparison::LessOrEqual;
    Statement& statement = connection_.prepare(
        selectRow_ + " WHERE " + RecordsetSql::seekCondition(indexColumns, count, comparison) +
        RecordsetSql::orderBy(orderExpressions_, descending) + oneRow_);
    if (cacheable) seekStatements_[slot] = &statement;
    return statement;
}

bool TableCursor::seek(Comparison comparison, std::span<const DbValue> values) {
    if (!index_) throw DbError(L"Seek needs a current index (SetCurrentIndex).");
    // Fewer values than index columns are allowed; the seek then compares the leading columns
    // only.
    if (values.empty() || values.size() > index_->columns.size())
        throw DbError(L"Seek got " + std::to_wstring(values.size()) + L" values for the index " +
                      index_->name + L" of " + std::to_wstring(index_->columns.size()) +
                      L" columns.");
    row_.cancelEdit();  // a seek is a move
    StatementUse statement = connection_.use(seekStatement(comparison, values.size()));
    statement.bindAll(values);
    if (statement->step()) {
        row_.read(*statement, source_.keySize());
        place_ = Place::OnRow;
        return true;
    }
    place_ = Place::Nowhere;
    return false;
}

void TableCursor::setIndex(const std::wstring& name) {
    if (name.empty()) {
        index_ = nullptr;
    } else {
        index_ = source_.findIndex(name);
        if (!index_)
            throw DbError(L"The table [" + source_.name() + L"] has no index " + name + L".");
    }
    // The row and the place stay, so the next step() continues from the same row in the new order.
    setOrder();
}

void TableCursor::requery() {
    if (place_ == Place::OnRow) {
        // A current row that is gone leaves the cursor nowhere, whereas reread() marks it as
        // deleted.
        if (!fetch(row_.key())) place_ = Place::Nowhere;
    } else {
        place_ = Place::Pending;
    }
}

void TableCursor::reread() {
    if (place_ == Place::OnRow && !fetch(row_.key())) place_ = Place::Deleted;
}

long TableCursor::count() const {
    StatementUse statement = connection_.statement(RecordsetSql::count(source_));
    statement->step();
    return static_cast<long>(statement->columnInt(0));
}

bool TableCursor::moveTo(const DbKey& bookmark) {
    // A bookmark with the wrong number of key values is refused before any fetch.
    if (static_cast<int>(bookmark.size()) != source_.keySize() || !fetch(bookmark)) return false;
    place_ = Place::OnRow;
    return true;
}

}  // namespace qxm
