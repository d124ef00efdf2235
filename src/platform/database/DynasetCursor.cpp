#include "DynasetCursor.h"

#include <algorithm>
#include <set>

#include "Connection.h"
#include "RowBuffer.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"

namespace qxm {

DynasetCursor::DynasetCursor(Connection& connection, const SourceInfo& source, RowBuffer& row,
                             const DynasetCriteria& criteria, bool snapshot)
    : Cursor(connection, source, row),
      criteria_(criteria),
      wholeRows_(snapshot || !source.hasKey()) {
    requery();
}

void DynasetCursor::buildWhere() {
    where_.clear();
    whereValues_.clear();
    parameterColumn_ = -1;
    std::vector<std::string> conditions;
    for (const auto& [name, value] : criteria_.parameters) {
        const std::wstring columnName = name.size() > 1 && name[0] == L'P' ? name.substr(1) : name;
        const int column = source_.findColumn(columnName);
        if (column < 0)
            throw DbError(L"The query [" + source_.name() + L"] has no parameter " + name + L".");
        if (value == -1) continue;
        conditions.push_back(source_.columns()[static_cast<std::size_t>(column)].quoted + " = ?");
        whereValues_.emplace_back(static_cast<std::int64_t>(value));
        parameterColumn_ = conditions.size() == 1 ? column : -1;
    }
    if (!criteria_.filter.empty()) {
        FilterExpression parsed =
            FilterExpression::parse(criteria_.filter, source_.columnNames(), connection_.engine());
        conditions.push_back(parsed.sql());
        for (const DbValue& value : parsed.parameters()) whereValues_.push_back(value);
    }
    for (std::size_t i = 0; i < conditions.size(); ++i)
        where_ += (i ? " AND " : " WHERE ") + conditions[i];
}

StatementUse DynasetCursor::query(const std::string& sql) {
    return criteria_.filter.empty() ? connection_.statement(sql) : connection_.once(sql);
}

void DynasetCursor::requery() {
    buildWhere();
    // The same query again reading the same state (a material's master row read by each of
    // its loaders): the keys (or rows) it gave stand; each row is read again when current.
    if (!lastQueryHolds()) {
        rows_.clear();
        ahead_.clear();
        if (!takeReadAhead()) {
            DynasetRows read = this->read(where_, whereValues_, connection_.readsRowsAhead());
            keys_ = std::move(read.keys);
            (wholeRows_ ? rows_ : ahead_) = std::move(read.rows);
        }
        noteQuery();
    }
    moveFrom(0, +1);
    if (place_ == Place::AfterLast && position_ == 0) place_ = Place::Empty;
}

bool DynasetCursor::lastQueryHolds() const {
    return lastQuery_ && lastQuery_->state && lastQuery_->state == readingState() &&
           lastQuery_->where == where_ && lastQuery_->values == whereValues_;
}

void DynasetCursor::noteQuery() {
    lastQuery_ = LastQuery{where_, whereValues_, readingState()};
}

DynasetRows DynasetCursor::read(const std::string& where, const DbKey& values, bool ahead) {
    DynasetRows read;
    // A query keeps its own order; a table goes by its key.
    const std::string order =
        source_.isView() || !source_.hasKey() ? std::string() : " ORDER BY " + source_.keySelect();
    const bool withRows = wholeRows_ || ahead;
    const std::string select = wholeRows_ ? RecordsetSql::selectAll(source_)
                               : withRows ? RecordsetSql::selectRow(source_)
                                          : RecordsetSql::selectKeys(source_);
    StatementUse statement = query(select + where + order);
    statement.bindAll(values);
    const int k = wholeRows_ ? 0 : source_.keySize();
    const int width = withRows ? source_.columnCount() : 0;
    aheadOf_ = connection_.changes();
    aheadIn_ = connection_.readingState();
    while (statement->step()) {
        if (!wholeRows_) {
            DbKey rowKey(static_cast<std::size_t>(k));
            for (int i = 0; i < k; ++i) rowKey[static_cast<std::size_t>(i)] = statement->column(i);
            read.keys.push_back(std::move(rowKey));
        }
        if (!withRows) continue;
        std::vector<DbValue> row(static_cast<std::size_t>(width));
        for (int i = 0; i < width; ++i) row[static_cast<std::size_t>(i)] = statement->column(k + i);
        read.rows.push_back(std::move(row));
    }
    return read;
}

bool DynasetCursor::takeReadAhead() {
    ReadAheadRows* store = ReadAheadRows::active();
    // One parameter selects the rows, and nothing else. Rows are read ahead only in a
    // transaction that reads one state of the database: they are what each query would give
    // there, whoever writes meanwhile.
    if (!store || !connection_.readsOneState() || parameterColumn_ < 0 || !criteria_.filter.empty())
        return false;
    ReadAheadRows::Read* whole =
        store->find(connection_, source_.name(), parameterColumn_, wholeRows_);
    if (!whole) {
        DynasetRows all = read("", {}, true);
        whole = &store->add(connection_, source_.name(), parameterColumn_, wholeRows_);
        for (std::size_t i = 0; i < all.rows.size(); ++i) {
            DynasetRows& group =
                whole->byValue[all.rows[i][static_cast<std::size_t>(parameterColumn_)]];
            if (!wholeRows_) group.keys.push_back(std::move(all.keys[i]));
            group.rows.push_back(std::move(all.rows[i]));
        }
    }
    const auto found = whole->byValue.find(whereValues_[0]);
    const DynasetRows none;
    const DynasetRows& rows = found != whole->byValue.end() ? found->second : none;
    keys_ = rows.keys;
    (wholeRows_ ? rows_ : ahead_) = rows.rows;
    aheadOf_ = whole->changes;
    aheadIn_ = whole->state;
    return true;
}

long DynasetCursor::count() const {
    return static_cast<long>(wholeRows_ ? rows_.size() : keys_.size());
}

bool DynasetCursor::load(long i) {
    const auto at = static_cast<std::size_t>(i);
    if (wholeRows_) {
        row_.setRow(rows_[at], i);
        return true;
    }
    // The row the buffer holds already, read in the state the connection reads still.
    if (row_.asRead() && rowReadIn_ && rowReadIn_ == readingState() && row_.key() == keys_[at])
        return true;
    if (at < ahead_.size() && !ahead_[at].empty() && connection_.changes() == aheadOf_ &&
        connection_.readingState() == aheadIn_) {
        row_.setRow(keys_[at], ahead_[at]);
        ahead_[at] = {};
    } else if (!fetch(keys_[at])) {
        return false;
    }
    rowReadIn_ = readingState();
    return true;
}

std::optional<DynasetCursor::State> DynasetCursor::readingState() const {
    return connection_.readingState();
}

void DynasetCursor::moveFrom(long i, int step) {
    const long size = count();
    for (; i >= 0 && i < size; i += step) {
        if (load(i)) {
            position_ = i;
            place_ = Place::OnRow;
            return;
        }
    }
    position_ = i < 0 ? -1 : size;
    place_ = i < 0 ? Place::BeforeFirst : Place::AfterLast;
}

void DynasetCursor::first() {
    moveFrom(0, +1);
    if (place_ == Place::AfterLast) place_ = Place::Empty;
}

void DynasetCursor::last() {
    moveFrom(count() - 1, -1);
    if (place_ == Place::BeforeFirst) place_ = Place::Empty;
}

void DynasetCursor::step(Direction direction) {
    if (direction == Direction::Forward)
        moveFrom(position_ + 1, +1);
    else
        moveFrom(position_ - 1, -1);
}

bool DynasetCursor::find(const FilterExpression& filter, bool afterCurrent) {
    const long start = afterCurrent && amongRows() ? position_ + 1 : 0;
    const std::string condition = (where_.empty() ? " WHERE " : where_ + " AND ") + filter.sql();
    DbKey values = whereValues_;
    values.insert(values.end(), filter.parameters().begin(), filter.parameters().end());
    // The rows the filter keeps, as keys (or whole rows), then the first of them in the
    // dynaset's own order.
    std::multiset<std::vector<DbValue>> matching;
    {
        const std::string select =
            wholeRows_ ? RecordsetSql::selectAll(source_) : RecordsetSql::selectKeys(source_);
        StatementUse statement = connection_.once(select + condition);
        statement.bindAll(values);
        const int width = statement->columnCount();
        while (statement->step()) {
            std::vector<DbValue> row(static_cast<std::size_t>(width));
            for (int i = 0; i < width; ++i) row[static_cast<std::size_t>(i)] = statement->column(i);
            matching.insert(std::move(row));
        }
    }
    if (matching.empty()) return false;
    for (long i = std::max(start, 0L); i < count(); ++i) {
        const auto& candidate =
            wholeRows_ ? rows_[static_cast<std::size_t>(i)] : keys_[static_cast<std::size_t>(i)];
        if (matching.count(candidate) && load(i)) {
            position_ = i;
            place_ = Place::OnRow;
            return true;
        }
    }
    return false;
}

void DynasetCursor::reread() {
    if (place_ == Place::OnRow && !load(position_)) place_ = Place::Deleted;
}

bool DynasetCursor::isBookmarkOf(const DbKey& bookmark, long i) const {
    if (!wholeRows_) return keys_[static_cast<std::size_t>(i)] == bookmark;
    return bookmark.size() == 1 && bookmark[0] == DbValue{static_cast<std::int64_t>(i)};
}

bool DynasetCursor::moveTo(const DbKey& bookmark) {
    // From the last row: the bookmark most often asked for is that of a row just added.
    for (long i = count() - 1; i >= 0; --i) {
        if (isBookmarkOf(bookmark, i) && load(i)) {
            position_ = i;
            place_ = Place::OnRow;
            return true;
        }
    }
    return false;
}

void DynasetCursor::rowAdded(const DbKey& key) {
    keys_.push_back(key);
}

void DynasetCursor::rowRekeyed(const DbKey& key) {
    keys_[static_cast<std::size_t>(position_)] = key;
}

}  // namespace qxm
