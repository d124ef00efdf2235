#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/TableCopy.h"

namespace qxm {

// Copies a whole database of the library between engines: a file to a server database, a
// server database to a file, or a file to a file. The kind is told from the source's tables;
// the target is built with that kind's schema and filled with every row of every table in
// one transaction, which commits only when every table of the target, read back inside it,
// has the source's row count and checksum. Nothing of a failed copy remains.
class QXM_API DatabaseCopy {
public:
    // One table: its rows and the checksum of its values.
    using TableSum = TableCopy::Sum;
    struct Result {
        DatabaseKind kind = DatabaseKind::Materials;
        std::vector<TableSum> tables;  // in the order the schema makes them
    };

    // Copies the database from into to (a file path or a server connect string each). A
    // target that exists (a file, or a server database holding tables) is refused unless
    // replacing: a file is then built beside and renamed over, a server database emptied and
    // rebuilt in the same transaction. Throws DbError: a database cannot be opened, the
    // source is of no kind (the tables missing are named) or holds tables its kind has
    // not, from and to are one database, a row cannot be written, or the sums differ.
    static Result copy(const std::wstring& from, const std::wstring& to, bool replacing = false);

    // The kind of the database and the sums of its tables, read in one snapshot.
    static Result sums(const std::wstring& name);
};

}  // namespace qxm
