#include "qxmaterial/platform/TableCopy.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "Connection.h"
#include "ServerIdentity.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using TableSum = TableCopy::Sum;
using Row = std::vector<DbValue>;

// 64-bit FNV-1a.
class Checksum {
public:
    void add(const DbValue& value) {
        if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            addTag('I');
            addInteger(static_cast<std::uint64_t>(*integer));
        } else if (const auto* real = std::get_if<double>(&value)) {
            addTag('R');
            addText(formatNumber(*real));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            addTag('T');
            addText(*text);
        } else {
            addTag('N');
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    void addByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ULL;
    }
    void addTag(char tag) { addByte(static_cast<unsigned char>(tag)); }
    // Little-endian, whatever the machine's order.
    void addInteger(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) addByte((value >> shift) & 0xff);
    }
    // Its length first, so that no two sequences of texts hash the same bytes.
    void addText(const std::string& text) {
        addInteger(text.size());
        for (char c : text) addByte(static_cast<unsigned char>(c));
    }

    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The columns of the source's table, as the select and insert lists of the copy.
std::string columnList(const SourceInfo& table) {
    std::vector<std::string> quoted;
    for (const SourceInfo::Column& column : table.columns()) quoted.push_back(column.quoted);
    return joined(quoted);
}

// Calls each for every row of table (its columns) on connection, in key order; the sum of
// what was read.
template <class Each>
TableSum readRows(Connection& connection, const std::wstring& table, const std::string& columns,
                  Each&& each) {
    const std::shared_ptr<const SourceInfo> shape = connection.source(table);
    if (!shape->hasKey())
        throw DbError(L"The table [" + table + L"] of \"" + connection.path() +
                      L"\" has no key to read its rows in order by.");
    StatementUse select = connection.once("SELECT " + columns + " FROM " + shape->quoted() +
                                          " ORDER BY " + shape->keySelect());
    TableSum sum{table, 0, 0};
    Checksum checksum;
    Row row(select->columnCount());
    while (select->step()) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            row[i] = select->column(i);
            checksum.add(row[i]);
        }
        each(row);
        ++sum.rows;
    }
    sum.checksum = checksum.value();
    return sum;
}

// The sum of table's rows, its columns in the order of columns.
TableSum sumOf(Connection& connection, const std::wstring& table, const std::string& columns) {
    return readRows(connection, table, columns, [](const Row&) {});
}

// Whether two names reach one database: one file under two paths, or one server database
// under two spellings of its connect string.
bool sameDatabaseNames(const std::wstring& from, const std::wstring& to) {
    if (from == to) return true;
    const bool fromServer = Database::IsServerName(from), toServer = Database::IsServerName(to);
    if (fromServer != toServer) return false;
    if (fromServer) {
        const auto source = ServerIdentity::of(from), target = ServerIdentity::of(to);
        return source && target && *source == *target;
    }
    std::error_code error;
    return std::filesystem::equivalent(toUtf8(from), toUtf8(to), error);
}

// Rows written many to an INSERT, so that a server takes a batch per round trip: a
// statement of kRows rows prepared once, and one of a single row for what remains.
class BatchedInsert {
public:
    static constexpr int kRows = 100;

    BatchedInsert(Connection& target, const std::string& table, const std::string& columns,
                  int columnCount)
        : target_(target),
          batch_(target.prepare(insert(table, columns, columnCount, kRows))),
          single_(target.prepare(insert(table, columns, columnCount, 1))) {}

    void add(const Row& row) {
        pending_.insert(pending_.end(), row.begin(), row.end());
        if (++rows_ < kRows) return;
        write(batch_, 0, pending_.size());
        pending_.clear();
        rows_ = 0;
    }
    // Writes the rows that make no whole batch.
    void finish() {
        const std::size_t width = rows_ ? pending_.size() / rows_ : 0;
        for (int i = 0; i < rows_; ++i) write(single_, i * width, width);
        pending_.clear();
        rows_ = 0;
    }

private:
    static std::string insert(const std::string& table, const std::string& columns, int count,
                              int rows) {
        std::string one = "(";
        for (int i = 0; i < count; ++i) one += i ? ", ?" : "?";
        one += ")";
        std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES " + one;
        for (int i = 1; i < rows; ++i) sql += ", " + one;
        return sql;
    }
    // Binds the pending values [first, first + count) and runs the statement.
    void write(Statement& statement, std::size_t first, std::size_t count) {
        StatementUse use = target_.use(statement);
        for (std::size_t i = 0; i < count; ++i)
            use->bind(static_cast<int>(i) + 1, pending_[first + i]);
        use->run();
    }

    Connection& target_;
    Statement& batch_;
    Statement& single_;
    Row pending_;
    int rows_ = 0;
};

// Writes every row of the source's table into the target's; the sum of the rows read.
TableSum copyTable(Connection& source, Connection& target, const std::wstring& table) {
    const std::shared_ptr<const SourceInfo> shape = source.source(table);
    const std::string columns = columnList(*shape);
    BatchedInsert insert(target, target.source(table)->quoted(), columns, shape->columnCount());
    const TableSum sum = readRows(source, table, columns, [&](const Row& row) { insert.add(row); });
    insert.finish();
    return sum;
}

}  // namespace

std::vector<std::wstring> TableCopy::tableNames(Database& database) {
    return database.connection()->tableNames();
}

TableCopy::Sum TableCopy::sum(Database& database, const std::wstring& table) {
    Connection& connection = *database.connection();
    return sumOf(connection, table, columnList(*connection.source(table)));
}

std::vector<TableCopy::Sum> TableCopy::copy(Database& source, Database& target,
                                            const std::vector<std::wstring>& tables) {
    Connection& from = *source.connection();
    Connection& to = *target.connection();
    to.forgetSources();
    std::vector<Sum> sums;
    for (const std::wstring& table : tables) {
        const Sum copied = copyTable(from, to, table);
        const Sum written = sumOf(to, table, columnList(*from.source(table)));
        if (written != copied)
            throw DbError(L"The copy of [" + table + L"] differs from the source (" +
                          fromUtf8(std::to_string(written.rows)) + L" rows of " +
                          fromUtf8(std::to_string(copied.rows)) +
                          L", or other values): nothing was copied.");
        sums.push_back(copied);
    }
    return sums;
}

bool TableCopy::sameDatabase(const std::wstring& a, const std::wstring& b) {
    return sameDatabaseNames(a, b);
}

}  // namespace qxm
