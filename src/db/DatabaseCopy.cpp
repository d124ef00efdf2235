#include "qxmaterial/db/DatabaseCopy.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <memory>
#include <system_error>

#include "FileReplacement.h"
#include "MaterialsConnection.h"
#include "platform/database/Connection.h"
#include "platform/database/ServerIdentity.h"
#include "platform/database/SourceInfo.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using TableSum = DatabaseCopy::TableSum;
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

bool isListed(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::ranges::any_of(
        names, [&](const std::wstring& listed) { return equalsNoCase(listed, name); });
}

// The kind whose tables the database has, all of them; otherwise DbError naming what is
// missing for the kind it comes closest to.
DatabaseKind kindOf(Connection& connection) {
    const std::vector<std::wstring> present = connection.tableNames();
    const auto missingOf = [&](DatabaseKind kind) {
        std::vector<std::wstring> missing;
        for (const std::wstring& table : DatabaseSchema::tableNames(kind))
            if (!isListed(present, table)) missing.push_back(table);
        return missing;
    };
    const auto kinds = DatabaseSchema::kinds();
    DatabaseKind closest = kinds.front();
    std::vector<std::wstring> fewest = missingOf(closest);
    for (DatabaseKind kind : kinds) {
        std::vector<std::wstring> missing = missingOf(kind);
        if (missing.empty()) return kind;
        const double share = double(missing.size()) / DatabaseSchema::tableNames(kind).size();
        if (share < double(fewest.size()) / DatabaseSchema::tableNames(closest).size())
            closest = kind, fewest = std::move(missing);
    }
    std::wstring names;
    for (const std::wstring& table : fewest)
        names += (names.empty() ? L"[" : L", [") + table + L"]";
    throw DbError(L"\"" + displayDatabaseName(connection.path()) +
                  L"\" is no database of the library: the tables of a " +
                  DatabaseSchema::name(closest) + L" database are missing (" + names + L").");
}

// Refuses a source with tables its kind has not: the copy would leave them behind.
void requireNoOtherTables(Connection& connection, DatabaseKind kind) {
    const std::vector<std::wstring> known = DatabaseSchema::tableNames(kind);
    for (const std::wstring& table : connection.tableNames())
        if (!isListed(known, table))
            throw DbError(L"\"" + displayDatabaseName(connection.path()) + L"\" holds the table [" +
                          table + L"], which " + DatabaseSchema::name(kind) +
                          L" databases have not: it cannot be copied.");
}

// Whether two names reach one database: one file under two paths, or one server database
// under two spellings of its connect string.
bool sameDatabase(const std::wstring& from, const std::wstring& to) {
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

void requireTwoDatabases(const std::wstring& from, const std::wstring& to) {
    if (sameDatabase(from, to))
        throw DbError(L"\"" + displayDatabaseName(from) + L"\" is copied onto itself" +
                      (from == to ? L"" : L" (\"" + displayDatabaseName(to) + L"\" names it too)") +
                      L": name another target.");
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

// The copy of every table, compared with what the target holds now.
std::vector<TableSum> fill(Connection& source, Connection& target, DatabaseKind kind) {
    target.forgetSources();  // the schema script has just made the tables
    std::vector<TableSum> sums;
    for (const std::wstring& table : DatabaseSchema::tableNames(kind)) {
        const TableSum copied = copyTable(source, target, table);
        const TableSum written = sumOf(target, table, columnList(*source.source(table)));
        if (written != copied)
            throw DbError(L"The copy of [" + table + L"] differs from the source (" +
                          fromUtf8(std::to_string(written.rows)) + L" rows of " +
                          fromUtf8(std::to_string(copied.rows)) +
                          L", or other values): nothing was copied.");
        sums.push_back(copied);
    }
    return sums;
}

void buildTarget(const std::wstring& to, DatabaseKind kind, bool replacing,
                 const std::function<void(Database&)>& fillTarget) {
    // The schema in the target engine's own dialect.
    const auto script = [kind](SqlEngine engine) {
        return DatabaseSchema::script(kind, false, engine);
    };
    if (replacing && !Database::IsServerName(to)) {
        replaceFileBy(to, [&](const std::wstring& building) {
            Database::Build(building, script, false, fillTarget);
        });
        return;
    }
    Database::Build(to, script, replacing, fillTarget);
}

}  // namespace

DatabaseCopy::Result DatabaseCopy::copy(const std::wstring& from, const std::wstring& to,
                                        bool replacing) {
    Database::RequireDatabaseName(from);
    Database::RequireDatabaseName(to);
    requireTwoDatabases(from, to);
    Database source;
    source.Open(connectStringFor(from), true);
    // One snapshot of the source for the whole copy.
    const Transaction reading(source, Transaction::Purpose::Reading);
    Result result;
    result.kind = kindOf(*source.connection());
    requireNoOtherTables(*source.connection(), result.kind);
    buildTarget(to, result.kind, replacing, [&](Database& target) {
        result.tables = fill(*source.connection(), *target.connection(), result.kind);
    });
    return result;
}

DatabaseCopy::Result DatabaseCopy::sums(const std::wstring& name) {
    Database::RequireDatabaseName(name);
    Database database;
    database.Open(connectStringFor(name), true);
    const Transaction reading(database, Transaction::Purpose::Reading);
    Result result;
    result.kind = kindOf(*database.connection());
    for (const std::wstring& table : DatabaseSchema::tableNames(result.kind))
        result.tables.push_back(sumOf(*database.connection(), table,
                                      columnList(*database.connection()->source(table))));
    return result;
}

}  // namespace qxm
