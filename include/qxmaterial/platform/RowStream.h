#pragma once

#include <memory>
#include <span>
#include <string>

#include "qxmaterial/export.h"

namespace qxm {

class Database;

// The rows of a table or stored query read forward once by one query, a few known columns
// at a time: for reading many rows (every property row of a project) without a record set's
// row buffer and its values. The getters convert as Recordset's do (a null column gives the
// type's not-set marker, the empty text). The rows are those of the state the query ran on:
// current() says whether anything was written through the database's connection since.
// Errors are thrown as DbError with the engine's text.
class QXM_API RowStream {
public:
    // columns: the columns read, by name, in the getters' order; the rows come in the order
    // of the first orderedBy of them (a stored query with 0 keeps its own order).
    RowStream(Database& database, const std::wstring& source,
              std::span<const wchar_t* const> columns, std::size_t orderedBy);
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // To the first row, then to the next one; false after the last.
    bool next();
    bool current() const;

    bool isNull(int column) const;
    long getLong(int column) const;
    double getDouble(int column) const;
    std::wstring getText(int column) const;
    // getText in UTF-8: a stored text as it is, widened only where it is used.
    std::string getUtf8(int column) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qxm
