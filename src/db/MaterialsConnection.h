#pragma once

#include <string>

namespace qxm {

class Database;

inline constexpr const wchar_t* kNotEnoughMemoryMessage =
    L"This is not enough memory! Close some running application, and try again.";

// The connect string of a database the library opens itself, with the configured password.
std::wstring connectStringFor(const std::wstring& path);

// The connection of the shared property-row set (opened on the project's materials
// database when it has none), for transactions that span property rows: one
// qxm::Transaction over it covers the writes of both shared sets. Throws DbError.
Database& propertyRowsDatabase();
// The same with the shared property-row set open on the materials database at path (empty:
// the project's), so that writes through it go there. Throws DbError.
Database& propertyRowsDatabaseAt(const std::wstring& path);

}  // namespace qxm
