#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

class Database;

// Whole tables read, summed and copied between two open databases of either engine.
class QXM_API TableCopy {
public:
    // One table: its rows and the checksum of its values.
    struct Sum {
        std::wstring name;
        std::int64_t rows = 0;
        // 64-bit FNV-1a over every value of every row in key order, each in a canonical
        // form (type tag, then the integer, the shortest text of the double or the UTF-8
        // bytes), so that the same rows give the same sum on every engine.
        std::uint64_t checksum = 0;

        bool operator==(const Sum&) const = default;
    };

    // The tables of the database, as its engine lists them.
    static std::vector<std::wstring> tableNames(Database& database);
    // The sum of a table's rows (a table without a key is refused: it has no order).
    static Sum sum(Database& database, const std::wstring& table);
    // Writes every row of each of source's tables into target's table of the same name and
    // reads it back: the sums of the rows copied, or DbError when a target table's rows
    // differ from its source's. target's tables are new: their shapes are read afresh.
    static std::vector<Sum> copy(Database& source, Database& target,
                                 const std::vector<std::wstring>& tables);
    // Whether two names reach one database: one file under two paths, or one server
    // database under two spellings of its connect string.
    static bool sameDatabase(const std::wstring& a, const std::wstring& b);
};

}  // namespace qxm
