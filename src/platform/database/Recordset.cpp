#include "qxmaterial/platform/Recordset.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "Connection.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// Where a record set stands.
enum class Place {
    Pending,      // table-type, just opened: on its first row, read when first needed
    BeforeFirst,  // IsBOF
    OnRow,
    AfterLast,  // IsEOF
    Empty,      // no rows: IsBOF and IsEOF
    Nowhere,    // after a failed Seek: no current record (IsEOF)
    Deleted,    // the current row was deleted; moves go on from where it stood
};

enum class Comparison { Equal, Less, LessOrEqual, GreaterOrEqual, Greater };

Comparison comparisonFrom(const std::wstring& text) {
    if (text == L"=") return Comparison::Equal;
    if (text == L"<") return Comparison::Less;
    if (text == L"<=") return Comparison::LessOrEqual;
    if (text == L">=") return Comparison::GreaterOrEqual;
    if (text == L">") return Comparison::Greater;
    throw DbError(L"Seek takes the comparison =, <, <=, >= or >, not \"" + text + L"\".");
}

const char* sqlOf(Comparison c) {
    switch (c) {
        case Comparison::Equal:
            return "=";
        case Comparison::Less:
            return "<";
        case Comparison::LessOrEqual:
            return "<=";
        case Comparison::GreaterOrEqual:
            return ">=";
        default:
            return ">";
    }
}

std::string placeholders(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += i ? ", ?" : "?";
    return out;
}

// "a > ?" or "(a, b) > (?, ?)".
std::string tupleCondition(const std::vector<std::string>& expressions, std::size_t count,
                           const char* op) {
    if (count == 1) return expressions[0] + " " + op + " ?";
    std::string left = "(";
    for (std::size_t i = 0; i < count; ++i) left += (i ? ", " : "") + expressions[i];
    return left + ") " + op + " (" + placeholders(count) + ")";
}

std::string orderBy(const std::vector<std::string>& expressions, bool descending) {
    std::string out = " ORDER BY ";
    for (std::size_t i = 0; i < expressions.size(); ++i)
        out += (i ? ", " : "") + expressions[i] + (descending ? " DESC" : "");
    return out;
}

[[noreturn]] void noCurrentRecord() {
    throw DbError(L"No current record.");
}

}  // namespace

struct Recordset::Impl {
    std::shared_ptr<Connection> connection;
    std::shared_ptr<const SourceInfo> source;
    RecordsetType type = RecordsetType::Dynaset;
    bool readOnly = false;
    std::map<std::wstring, long> parameters;  // upper-case name -> value
    std::wstring filter;

    // The current row: its key and its buffered columns.
    Place place = Place::Empty;
    DbKey key;
    std::vector<DbValue> buffer;
    EditMode mode = EditMode::None;
    std::vector<char> dirty;
    std::vector<DbValue> savedBuffer;  // the row as it was before Edit or AddNew
    DbKey lastModified;

    // Dynasets: the keys of the rows (or, without a key, the rows themselves) and the index
    // of the current one (-1 before the first, size after the last).
    std::vector<DbKey> keys;
    std::vector<std::vector<DbValue>> rows;
    long position = -1;
    std::string where;  // " WHERE ..." from the parameters and the filter
    std::vector<DbValue> whereValues;

    // Table-type: the order of moves (index columns, then the key) and the statements kept
    // for the frequent reads.
    const SourceInfo::Index* index = nullptr;
    std::vector<std::string> orderExpressions;
    std::vector<int> orderColumns;  // per order expression: a column, or -1 for the rowid
    std::string selectRow;          // "SELECT key, columns FROM source"
    CachedStatement* fetchByKey = nullptr;
    std::array<CachedStatement*, 5 * 9> seekStatements{};

    bool keyed() const { return source->hasKey(); }
    int keySize() const { return source->keySize(); }
    int columnCount() const { return static_cast<int>(source->columns().size()); }

    // --- reading rows ---

    // Reads a row selected as "key, columns" into key and buffer.
    void readKeyedRow(Statement& statement) {
        const int k = keySize();
        key.resize(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i) key[static_cast<std::size_t>(i)] = statement.column(i);
        for (int i = 0; i < columnCount(); ++i)
            buffer[static_cast<std::size_t>(i)] = statement.column(k + i);
    }

    void bindKey(Statement& statement, const DbKey& values, int first) {
        for (std::size_t i = 0; i < values.size(); ++i)
            statement.bind(first + static_cast<int>(i), values[i]);
    }

    // Reads the row of a key; false when it is gone.
    bool fetch(const DbKey& rowKey) {
        Statement statement = connection->use(fetchByKey);
        bindKey(statement, rowKey, 1);
        if (!statement.step()) return false;
        readKeyedRow(statement);
        return true;
    }

    // --- dynasets ---

    void buildWhere() {
        where.clear();
        whereValues.clear();
        std::vector<std::string> conditions;
        for (const auto& [name, value] : parameters) {
            const std::wstring columnName =
                name.size() > 1 && name[0] == L'P' ? name.substr(1) : name;
            const int column = source->findColumn(columnName);
            if (column < 0)
                throw DbError(L"The query [" + source->name() + L"] has no parameter " + name +
                              L".");
            if (value == -1) continue;
            conditions.push_back(source->columns()[static_cast<std::size_t>(column)].quoted +
                                 " = ?");
            whereValues.emplace_back(static_cast<std::int64_t>(value));
        }
        if (!filter.empty()) {
            FilterExpression parsed = FilterExpression::parse(filter, columnNames());
            conditions.push_back(parsed.sql());
            for (const DbValue& value : parsed.parameters()) whereValues.push_back(value);
        }
        for (std::size_t i = 0; i < conditions.size(); ++i)
            where += (i ? " AND " : " WHERE ") + conditions[i];
    }

    std::vector<std::wstring> columnNames() const {
        std::vector<std::wstring> names;
        for (const auto& column : source->columns()) names.push_back(column.name);
        return names;
    }

    // The dynaset's own query: kept prepared, unless a filter shapes it.
    Statement query(const std::string& sql) {
        return filter.empty() ? connection->statement(sql) : connection->once(sql);
    }

    std::string dynasetOrder() const {
        // A query keeps its own order; a table goes by its key.
        return source->isView() ? std::string() : " ORDER BY " + source->keySelect();
    }

    void loadDynaset() {
        buildWhere();
        keys.clear();
        rows.clear();
        if (keyed()) {
            Statement statement = query("SELECT " + source->keySelect() + " FROM " +
                                        source->quoted() + where + dynasetOrder());
            bindKey(statement, whereValues, 1);
            const int k = keySize();
            while (statement.step()) {
                DbKey rowKey(static_cast<std::size_t>(k));
                for (int i = 0; i < k; ++i)
                    rowKey[static_cast<std::size_t>(i)] = statement.column(i);
                keys.push_back(std::move(rowKey));
            }
        } else {
            Statement statement = query("SELECT * FROM " + source->quoted() + where);
            bindKey(statement, whereValues, 1);
            while (statement.step()) {
                std::vector<DbValue> row(static_cast<std::size_t>(columnCount()));
                for (int i = 0; i < columnCount(); ++i)
                    row[static_cast<std::size_t>(i)] = statement.column(i);
                rows.push_back(std::move(row));
            }
        }
        dynasetMoveFrom(0, +1);
        if (place == Place::AfterLast && position == 0) place = Place::Empty;
    }

    long dynasetSize() const { return static_cast<long>(keyed() ? keys.size() : rows.size()); }

    // Loads the row at index i; false when it was deleted since.
    bool dynasetLoad(long i) {
        if (!keyed()) {
            buffer = rows[static_cast<std::size_t>(i)];
            key = {static_cast<std::int64_t>(i)};
            return true;
        }
        return fetch(keys[static_cast<std::size_t>(i)]);
    }

    // Goes from index i in direction step to the first row that still exists.
    void dynasetMoveFrom(long i, int step) {
        const long size = dynasetSize();
        for (; i >= 0 && i < size; i += step) {
            if (dynasetLoad(i)) {
                position = i;
                place = Place::OnRow;
                return;
            }
        }
        position = i < 0 ? -1 : size;
        place = i < 0 ? Place::BeforeFirst : Place::AfterLast;
    }

    // Makes current the first row from index start that the filter keeps; false (and the
    // position unchanged) when there is none.
    bool dynasetFind(const FilterExpression& parsed, long start) {
        const std::string condition = (where.empty() ? " WHERE " : where + " AND ") + parsed.sql();
        DbKey values = whereValues;
        values.insert(values.end(), parsed.parameters().begin(), parsed.parameters().end());
        std::multiset<std::vector<DbValue>> matching;
        {
            Statement statement =
                connection->once("SELECT " + (keyed() ? source->keySelect() : std::string("*")) +
                                 " FROM " + source->quoted() + condition);
            bindKey(statement, values, 1);
            const int width = statement.columnCount();
            while (statement.step()) {
                std::vector<DbValue> row(static_cast<std::size_t>(width));
                for (int i = 0; i < width; ++i)
                    row[static_cast<std::size_t>(i)] = statement.column(i);
                matching.insert(std::move(row));
            }
        }
        if (matching.empty()) return false;
        const DbKey savedKey = key;
        const std::vector<DbValue> savedBuffer = buffer;
        for (long i = std::max(start, 0L); i < dynasetSize(); ++i) {
            const auto& candidate =
                keyed() ? keys[static_cast<std::size_t>(i)] : rows[static_cast<std::size_t>(i)];
            if (matching.count(candidate) && dynasetLoad(i)) {
                position = i;
                place = Place::OnRow;
                return true;
            }
        }
        key = savedKey;
        buffer = savedBuffer;
        return false;
    }

    // --- table-type ---

    void prepareTable() {
        selectRow = "SELECT " + source->keySelect();
        for (const auto& column : source->columns()) selectRow += ", " + column.quoted;
        selectRow += " FROM " + source->quoted();
        fetchByKey = connection->prepare(selectRow + " WHERE " + source->keyCondition());
        setOrder();
    }

    void setOrder() {
        orderExpressions.clear();
        orderColumns.clear();
        seekStatements.fill(nullptr);
        auto add = [this](int column) {
            for (int existing : orderColumns)
                if (existing == column) return;
            orderColumns.push_back(column);
            orderExpressions.push_back(
                column < 0 ? std::string("rowid")
                           : source->columns()[static_cast<std::size_t>(column)].quoted);
        };
        if (index)
            for (int column : index->columns) add(column);
        if (source->rowidKey())
            add(-1);
        else
            for (int column : source->keyColumns()) add(column);
    }

    // The order values of the current row.
    DbKey orderValues() const {
        DbKey values;
        for (int column : orderColumns)
            values.push_back(column < 0 ? key[0] : buffer[static_cast<std::size_t>(column)]);
        return values;
    }

    // Reads the first row of "selectRow + condition + order"; false when there is none.
    bool tableRead(const std::string& condition, const DbKey& values, bool descending,
                   bool filtered = false) {
        const std::string sql =
            selectRow + condition + orderBy(orderExpressions, descending) + " LIMIT 1";
        Statement statement = filtered ? connection->once(sql) : connection->statement(sql);
        bindKey(statement, values, 1);
        if (!statement.step()) return false;
        readKeyedRow(statement);
        return true;
    }

    void tableFirst(bool last) {
        if (tableRead("", {}, last))
            place = Place::OnRow;
        else
            place = Place::Empty;
    }

    // The row after (or before) the current position in the order of moves.
    void tableStep(bool forward) {
        const DbKey from = orderValues();
        const std::string condition =
            " WHERE " +
            tupleCondition(orderExpressions, orderExpressions.size(), forward ? ">" : "<");
        if (tableRead(condition, from, !forward))
            place = Place::OnRow;
        else
            place = forward ? Place::AfterLast : Place::BeforeFirst;
    }

    CachedStatement* seekStatement(Comparison comparison, std::size_t count) {
        const std::size_t slot = static_cast<std::size_t>(comparison) * 9 + count;
        if (count < 9 && seekStatements[slot]) return seekStatements[slot];
        std::vector<std::string> indexColumns;
        for (int column : index->columns)
            indexColumns.push_back(source->columns()[static_cast<std::size_t>(column)].quoted);
        std::string condition;
        if (comparison == Comparison::Equal) {
            for (std::size_t i = 0; i < count; ++i)
                condition += (i ? " AND " : "") + indexColumns[i] + " = ?";
        } else {
            condition = tupleCondition(indexColumns, count, sqlOf(comparison));
        }
        const bool descending =
            comparison == Comparison::Less || comparison == Comparison::LessOrEqual;
        CachedStatement* cached = connection->prepare(
            selectRow + " WHERE " + condition + orderBy(orderExpressions, descending) + " LIMIT 1");
        if (count < 9) seekStatements[slot] = cached;
        return cached;
    }

    // --- state ---

    // A table-type record set reads its first row only when it is needed.
    void settle() {
        if (place == Place::Pending) tableFirst(false);
    }

    void endEdit() {
        if (mode == EditMode::None) return;
        mode = EditMode::None;
        buffer = savedBuffer;
    }

    // Reads the current row again, dropping values set in the buffer.
    void reload() {
        if (place != Place::OnRow) return;
        if (type == RecordsetType::Dynaset) {
            if (!dynasetLoad(position)) place = Place::Deleted;
        } else if (!fetch(key)) {
            place = Place::Deleted;
        }
    }

    void clearRow() {
        for (DbValue& value : buffer) value = DbValue{};
    }

    // --- writing ---

    template <class Write>
    void write(Write&& operation) {
        try {
            if (readOnly)
                throw DbError(L"The database \"" + connection->path() + L"\" is opened read-only.");
            operation();
        } catch (const DbError&) {
            // Nothing half-written: the whole transaction goes.
            if (connection->transactionDepth() > 0) connection->rollbackAll();
            throw;
        }
    }

    DbKey keyFromBuffer() const {
        DbKey values;
        for (int column : source->keyColumns())
            values.push_back(buffer[static_cast<std::size_t>(column)]);
        return values;
    }

    void insertRow() {
        std::string columns, values;
        std::vector<DbValue> bound;
        for (int i = 0; i < columnCount(); ++i) {
            if (!dirty[static_cast<std::size_t>(i)]) continue;
            columns += (columns.empty() ? "" : ", ") +
                       source->columns()[static_cast<std::size_t>(i)].quoted;
            values += values.empty() ? "?" : ", ?";
            bound.push_back(buffer[static_cast<std::size_t>(i)]);
        }
        const std::string sql =
            columns.empty()
                ? "INSERT INTO " + source->quoted() + " DEFAULT VALUES"
                : "INSERT INTO " + source->quoted() + " (" + columns + ") VALUES (" + values + ")";
        write([&] {
            Statement statement = connection->statement(sql);
            bindKey(statement, bound, 1);
            statement.run();
        });
        lastModified = newRowKey();
    }

    // The key of the row just added.
    DbKey newRowKey() {
        if (source->rowidKey())
            return {static_cast<std::int64_t>(sqlite3_last_insert_rowid(connection->handle()))};
        if (!keyed()) return {};
        DbKey values = keyFromBuffer();
        if (values.size() == 1 && isNull(values[0])) {
            // A query's insert gave its table the next identifier.
            Statement statement = connection->statement("SELECT max(" + source->keySelect() +
                                                        ") FROM " + source->quoted());
            if (statement.step()) values[0] = statement.column(0);
        }
        return values;
    }

    void updateRow() {
        if (!keyed()) throw DbError(L"The rows of [" + source->name() + L"] cannot be updated.");
        std::string assignments;
        std::vector<DbValue> bound;
        for (int i = 0; i < columnCount(); ++i) {
            if (!dirty[static_cast<std::size_t>(i)]) continue;
            assignments += (assignments.empty() ? "" : ", ") +
                           source->columns()[static_cast<std::size_t>(i)].quoted + " = ?";
            bound.push_back(buffer[static_cast<std::size_t>(i)]);
        }
        DbKey newKey = source->rowidKey() ? key : keyFromBuffer();
        if (!assignments.empty()) {
            const std::string sql = "UPDATE " + source->quoted() + " SET " + assignments +
                                    " WHERE " + source->keyCondition();
            write([&] {
                Statement statement = connection->statement(sql);
                bindKey(statement, bound, 1);
                bindKey(statement, key, static_cast<int>(bound.size()) + 1);
                statement.run();
            });
        }
        if (type == RecordsetType::Dynaset) keys[static_cast<std::size_t>(position)] = newKey;
        key = newKey;
        lastModified = newKey;
        fetch(key);  // the row as stored
    }
};

Recordset::Recordset(Database& database) : impl_(std::make_unique<Impl>()), database_(database) {}
Recordset::~Recordset() = default;

void Recordset::Open(RecordsetType type, const std::wstring& source) {
    Close();
    if (!database_.IsOpen()) throw DbError(L"The database is not open.");
    Impl& r = *impl_;
    r.connection = database_.connection();
    r.readOnly = database_.IsReadOnly() && !r.connection->readOnly();
    try {
        r.source = r.connection->source(source);
        r.type = type;
        if (type == RecordsetType::Table && r.source->isView())
            throw DbError(L"[" + r.source->name() +
                          L"] is a query: a table-type record set opens tables only.");
        r.buffer.assign(static_cast<std::size_t>(r.columnCount()), DbValue{});
        r.dirty.assign(r.buffer.size(), 0);
        if (r.keyed()) {
            std::string select = "SELECT " + r.source->keySelect();
            for (const auto& column : r.source->columns()) select += ", " + column.quoted;
            r.selectRow = select + " FROM " + r.source->quoted();
            r.fetchByKey =
                r.connection->prepare(r.selectRow + " WHERE " + r.source->keyCondition());
        }
        if (type == RecordsetType::Table) {
            r.index = nullptr;
            r.prepareTable();
            r.place = Place::Pending;
        } else {
            r.loadDynaset();
        }
    } catch (...) {
        Close();
        throw;
    }
}

void Recordset::Close() {
    auto parameters = std::move(impl_->parameters);
    auto filter = std::move(impl_->filter);
    impl_ = std::make_unique<Impl>();
    // Parameters and the filter belong to the record set, not to one opening.
    impl_->parameters = std::move(parameters);
    impl_->filter = std::move(filter);
}

bool Recordset::IsOpen() const {
    return impl_->source != nullptr;
}

static void requireOpen(const std::shared_ptr<const SourceInfo>& source) {
    if (!source) throw DbError(L"The record set is not open.");
}

RecordsetType Recordset::GetType() const {
    return impl_->type;
}
std::wstring Recordset::GetName() const {
    return impl_->source ? impl_->source->name() : L"";
}

void Recordset::SetParameter(const std::wstring& name, long value) {
    impl_->parameters[toUpperAscii(name)] = value;
}
void Recordset::ClearParameters() {
    impl_->parameters.clear();
}
void Recordset::SetFilter(const std::wstring& filter) {
    impl_->filter = filter;
}
const std::wstring& Recordset::GetFilter() const {
    return impl_->filter;
}

void Recordset::Requery() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    if (r.type == RecordsetType::Dynaset) {
        r.loadDynaset();
    } else if (r.place == Place::OnRow) {
        if (!r.fetch(r.key)) r.place = Place::Nowhere;
    } else {
        r.place = Place::Pending;
    }
}

void Recordset::SetCurrentIndex(const std::wstring& index) {
    Impl& r = *impl_;
    requireOpen(r.source);
    if (r.type != RecordsetType::Table)
        throw DbError(L"Only a table-type record set has a current index.");
    if (index.empty()) {
        r.index = nullptr;
    } else {
        r.index = r.source->findIndex(index);
        if (!r.index)
            throw DbError(L"The table [" + r.source->name() + L"] has no index " + index + L".");
    }
    r.setOrder();
}

bool Recordset::Seek(const std::wstring& comparison, const DbKey& values) {
    Impl& r = *impl_;
    requireOpen(r.source);
    const Comparison c = comparisonFrom(comparison);
    if (r.type != RecordsetType::Table) throw DbError(L"Seek needs a table-type record set.");
    if (!r.index) throw DbError(L"Seek needs a current index (SetCurrentIndex).");
    if (values.empty() || values.size() > r.index->columns.size())
        throw DbError(L"Seek got " + std::to_wstring(values.size()) + L" values for the index " +
                      r.index->name + L" of " + std::to_wstring(r.index->columns.size()) +
                      L" columns.");
    r.endEdit();
    Statement statement = r.connection->use(r.seekStatement(c, values.size()));
    r.bindKey(statement, values, 1);
    if (statement.step()) {
        r.readKeyedRow(statement);
        r.place = Place::OnRow;
        return true;
    }
    r.place = Place::Nowhere;
    return false;
}

bool Recordset::Seek(long first, long second) {
    Impl& r = *impl_;
    if (!r.source || r.type != RecordsetType::Table || !r.index || r.index->columns.size() < 2)
        return Seek(L"=",
                    DbKey{static_cast<std::int64_t>(first), static_cast<std::int64_t>(second)});
    r.endEdit();
    Statement statement = r.connection->use(r.seekStatement(Comparison::Equal, 2));
    statement.bindInt(1, first);
    statement.bindInt(2, second);
    if (statement.step()) {
        r.readKeyedRow(statement);
        r.place = Place::OnRow;
        return true;
    }
    r.place = Place::Nowhere;
    return false;
}

bool Recordset::IsBOF() const {
    impl_->settle();
    const Place p = impl_->place;
    return p == Place::BeforeFirst || p == Place::Empty;
}

bool Recordset::IsEOF() const {
    impl_->settle();
    const Place p = impl_->place;
    return p == Place::AfterLast || p == Place::Empty || p == Place::Nowhere;
}

bool Recordset::HasCurrentRecord() const {
    if (!impl_->source) return false;
    impl_->settle();
    return impl_->mode != EditMode::None || impl_->place == Place::OnRow;
}

void Recordset::MoveFirst() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    if (r.type == RecordsetType::Table) {
        r.tableFirst(false);
    } else {
        r.dynasetMoveFrom(0, +1);
        if (r.place == Place::AfterLast) r.place = Place::Empty;
    }
}

void Recordset::MoveLast() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    if (r.type == RecordsetType::Table) {
        r.tableFirst(true);
    } else {
        r.dynasetMoveFrom(r.dynasetSize() - 1, -1);
        if (r.place == Place::BeforeFirst) r.place = Place::Empty;
    }
}

void Recordset::MoveNext() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    switch (r.place) {
        case Place::BeforeFirst:
            MoveFirst();
            return;
        case Place::OnRow:
        case Place::Deleted:
            if (r.type == RecordsetType::Table)
                r.tableStep(true);
            else
                r.dynasetMoveFrom(r.position + 1, +1);
            return;
        default:
            noCurrentRecord();
    }
}

void Recordset::MovePrevious() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    switch (r.place) {
        case Place::AfterLast:
            MoveLast();
            return;
        case Place::OnRow:
        case Place::Deleted:
            if (r.type == RecordsetType::Table)
                r.tableStep(false);
            else
                r.dynasetMoveFrom(r.position - 1, -1);
            return;
        default:
            noCurrentRecord();
    }
}

bool Recordset::FindFirst(const std::wstring& filter) {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    const FilterExpression parsed = FilterExpression::parse(filter, r.columnNames());
    if (r.type == RecordsetType::Table) {
        const bool found = r.tableRead(" WHERE " + parsed.sql(), parsed.parameters(), false, true);
        if (found) r.place = Place::OnRow;
        return found;
    }
    return r.dynasetFind(parsed, 0);
}

bool Recordset::FindNext(const std::wstring& filter) {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    const FilterExpression parsed = FilterExpression::parse(filter, r.columnNames());
    if (r.type == RecordsetType::Table) {
        if (r.place != Place::OnRow && r.place != Place::Deleted) return FindFirst(filter);
        DbKey values = parsed.parameters();
        for (DbValue& value : r.orderValues()) values.push_back(std::move(value));
        const std::string condition =
            " WHERE " + parsed.sql() + " AND " +
            tupleCondition(r.orderExpressions, r.orderExpressions.size(), ">");
        const DbKey savedKey = r.key;
        const std::vector<DbValue> savedBuffer = r.buffer;
        if (r.tableRead(condition, values, false, true)) {
            r.place = Place::OnRow;
            return true;
        }
        r.key = savedKey;
        r.buffer = savedBuffer;
        return false;
    }
    const bool onRow = r.place == Place::OnRow || r.place == Place::Deleted;
    return r.dynasetFind(parsed, onRow ? r.position + 1 : 0);
}

long Recordset::GetRecordCount() const {
    const Impl& r = *impl_;
    requireOpen(r.source);
    if (r.type == RecordsetType::Dynaset) return r.dynasetSize();
    Statement statement = r.connection->statement("SELECT count(*) FROM " + r.source->quoted());
    statement.step();
    return static_cast<long>(statement.columnInt(0));
}

void Recordset::AddNew() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    r.savedBuffer = r.buffer;
    r.clearRow();
    std::fill(r.dirty.begin(), r.dirty.end(), 0);
    r.mode = EditMode::AddNew;
}

void Recordset::Edit() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    if (r.place != Place::OnRow) noCurrentRecord();
    if (!r.keyed()) throw DbError(L"The rows of [" + r.source->name() + L"] cannot be updated.");
    r.savedBuffer = r.buffer;
    std::fill(r.dirty.begin(), r.dirty.end(), 0);
    r.mode = EditMode::Edit;
}

void Recordset::Update() {
    Impl& r = *impl_;
    requireOpen(r.source);
    const EditMode mode = r.mode;
    if (mode == EditMode::None) {
        // Values set without an edit are not the row's: the row shows what is stored.
        r.reload();
        throw DbError(L"Update without AddNew or Edit.");
    }
    try {
        if (mode == EditMode::AddNew) {
            r.insertRow();
            if (r.type == RecordsetType::Dynaset && r.keyed() && !r.lastModified.empty())
                r.keys.push_back(r.lastModified);
            r.mode = EditMode::None;
            r.buffer = r.savedBuffer;  // the record current before AddNew
        } else {
            r.updateRow();
            r.mode = EditMode::None;
        }
    } catch (const DbError&) {
        r.endEdit();
        throw;
    }
}

void Recordset::Delete() {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    r.settle();
    if (r.place != Place::OnRow) noCurrentRecord();
    if (!r.keyed()) throw DbError(L"The rows of [" + r.source->name() + L"] cannot be deleted.");
    const std::string sql =
        "DELETE FROM " + r.source->quoted() + " WHERE " + r.source->keyCondition();
    r.write([&] {
        Statement statement = r.connection->statement(sql);
        r.bindKey(statement, r.key, 1);
        statement.run();
    });
    r.place = Place::Deleted;
}

void Recordset::CancelUpdate() {
    impl_->endEdit();
}

EditMode Recordset::GetEditMode() const {
    return impl_->mode;
}

DbKey Recordset::GetBookmark() const {
    if (!HasCurrentRecord() || impl_->place != Place::OnRow) noCurrentRecord();
    return impl_->key;
}

void Recordset::SetBookmark(const DbKey& bookmark) {
    Impl& r = *impl_;
    requireOpen(r.source);
    r.endEdit();
    if (bookmark.empty()) throw DbError(L"Not a valid bookmark.");
    if (r.type == RecordsetType::Dynaset) {
        const long size = r.dynasetSize();
        for (long i = 0; i < size; ++i) {
            const bool match = r.keyed() ? r.keys[static_cast<std::size_t>(i)] == bookmark
                                         : DbKey{static_cast<std::int64_t>(i)} == bookmark;
            if (match && r.dynasetLoad(i)) {
                r.position = i;
                r.place = Place::OnRow;
                return;
            }
        }
        throw DbError(L"Not a valid bookmark.");
    }
    if (static_cast<int>(bookmark.size()) != r.keySize() || !r.fetch(bookmark))
        throw DbError(L"Not a valid bookmark.");
    r.place = Place::OnRow;
}

const DbKey& Recordset::GetLastModified() const {
    return impl_->lastModified;
}

int Recordset::GetFieldCount() const {
    return impl_->source ? impl_->columnCount() : 0;
}

std::wstring Recordset::GetFieldName(int field) const {
    requireOpen(impl_->source);
    if (field < 0 || field >= impl_->columnCount())
        throw DbError(L"Item not found in this collection.");
    return impl_->source->columns()[static_cast<std::size_t>(field)].name;
}

std::wstring Recordset::GetFieldType(int field) const {
    requireOpen(impl_->source);
    if (field < 0 || field >= impl_->columnCount())
        throw DbError(L"Item not found in this collection.");
    return impl_->source->columns()[static_cast<std::size_t>(field)].declType;
}

int Recordset::GetFieldIndex(std::wstring_view name) const {
    requireOpen(impl_->source);
    std::wstring_view bare = name;
    if (bare.size() >= 2 && bare.front() == L'[' && bare.back() == L']')
        bare = bare.substr(1, bare.size() - 2);
    const int field = impl_->source->findColumn(bare);
    if (field < 0)
        throw DbError(L"The record set [" + impl_->source->name() + L"] has no column [" +
                      std::wstring(bare) + L"].");
    return field;
}

const DbValue& Recordset::GetValue(int field) const {
    const Impl& r = *impl_;
    if (!HasCurrentRecord()) noCurrentRecord();
    if (field < 0 || field >= r.columnCount()) throw DbError(L"Item not found in this collection.");
    return r.buffer[static_cast<std::size_t>(field)];
}

bool Recordset::IsFieldNull(int field) const {
    return isNull(GetValue(field));
}

long Recordset::GetLong(int field) const {
    const DbValue& value = GetValue(field);
    switch (value.index()) {
        case 1:
            return static_cast<long>(std::get<std::int64_t>(value));
        case 2: {
            const double d = std::get<double>(value);
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return kNotSetInt;
            return static_cast<long>(std::trunc(d));
        }
        case 3:
            return std::strtol(std::get<std::string>(value).c_str(), nullptr, 10);
        default:
            return kNotSetInt;
    }
}

double Recordset::GetDouble(int field) const {
    const DbValue& value = GetValue(field);
    switch (value.index()) {
        case 1:
            return static_cast<double>(std::get<std::int64_t>(value));
        case 2:
            return std::get<double>(value);
        case 3:
            return std::strtod(std::get<std::string>(value).c_str(), nullptr);
        default:
            return kNotSet;
    }
}

std::wstring Recordset::GetText(int field) const {
    const DbValue& value = GetValue(field);
    switch (value.index()) {
        case 1:
            return std::to_wstring(std::get<std::int64_t>(value));
        case 2: {
            char text[32];  // the shortest text that reads back as the same double
            const auto end = std::to_chars(text, text + sizeof text, std::get<double>(value)).ptr;
            return fromUtf8(std::string_view(text, static_cast<std::size_t>(end - text)));
        }
        case 3:
            return fromUtf8(std::get<std::string>(value));
        default:
            return {};
    }
}

void Recordset::SetValue(int field, DbValue value) {
    Impl& r = *impl_;
    requireOpen(r.source);
    if (field < 0 || field >= r.columnCount()) throw DbError(L"Item not found in this collection.");
    r.buffer[static_cast<std::size_t>(field)] = std::move(value);
    r.dirty[static_cast<std::size_t>(field)] = 1;
}

void Recordset::SetLong(int field, long value) {
    SetValue(field, value == kNotSetInt ? DbValue{} : DbValue{static_cast<std::int64_t>(value)});
}

void Recordset::SetDouble(int field, double value) {
    SetValue(field, value == kNotSet || std::isnan(value) ? DbValue{} : DbValue{value});
}

void Recordset::SetText(int field, const std::wstring& value) {
    SetValue(field, value.empty() ? DbValue{} : DbValue{toUtf8(value)});
}

void Recordset::SetNull(int field) {
    SetValue(field, DbValue{});
}

}  // namespace qxm
