#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qxm {

class SourceInfo;

enum class Comparison { Equal, Less, LessOrEqual, GreaterOrEqual, Greater };

// The SQL texts of the record sets, from the shape of their table or query: identifiers
// come quoted from SourceInfo and every value is a "?" parameter, so no outside text ever
// becomes SQL here. The row identity is the engine's expression, from SourceInfo. The texts
// are those both engines take; the server's connection numbers their parameters when it
// prepares them (SqlDialect::statement), and what differs more (LIKE) is the dialect's.
class RecordsetSql {
public:
    // "SELECT key, columns FROM source": the form every keyed row is read in.
    static std::string selectRow(const SourceInfo& source);
    // selectRow + " WHERE key = ?".
    static std::string selectRowByKey(const SourceInfo& source);
    // "SELECT key FROM source".
    static std::string selectKeys(const SourceInfo& source);
    static std::string selectAll(const SourceInfo& source);
    static std::string count(const SourceInfo& source);
    // The largest key of a single-column key.
    static std::string maxKey(const SourceInfo& source);

    // "a = ? AND b = ?" for Equal, else the tuple comparison of the first count expressions.
    static std::string seekCondition(const std::vector<std::string>& expressions, std::size_t count,
                                     Comparison comparison);
    // "a > ?" or "(a, b) > (?, ?)".
    static std::string tupleCondition(const std::vector<std::string>& expressions,
                                      std::size_t count, const char* op);
    // " ORDER BY a, b" (each DESC when descending).
    static std::string orderBy(const std::vector<std::string>& expressions, bool descending);
    static std::string placeholders(std::size_t count);

    // The writes of the given columns, by key (UPDATE: the columns' values, then the key).
    static std::string insert(const SourceInfo& source, const std::vector<int>& columns);
    static std::string update(const SourceInfo& source, const std::vector<int>& columns);
    static std::string deleteByKey(const SourceInfo& source);
};

}  // namespace qxm
