#pragma once

#include <memory>
#include <string>

namespace qxm {

class Database;
class Transaction;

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

// One reading transaction over the project's materials database while it lives, for reading
// many materials at once: every record set on the database reads from one snapshot of it,
// and the file's locks are taken once instead of at every query. Ends with what was done
// inside kept (a transaction of the host's around it stays open). Without a materials
// database that opens, nothing: each read then says why it fails, as without this.
//
// The record sets that connect to the database meanwhile share one handle on it (shared())
// in place of one each: the file is found once for the whole read.
class MaterialsReading {
public:
    MaterialsReading();
    ~MaterialsReading();
    MaterialsReading(const MaterialsReading&) = delete;
    MaterialsReading& operator=(const MaterialsReading&) = delete;

    // The handle of the thread's reading on the materials database at path; null when no
    // reading lives there. A set keeps it open for as long as it holds it.
    static std::shared_ptr<Database> shared(const std::wstring& path);

private:
    std::wstring path_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<Transaction> reading_;
    std::shared_ptr<Database> shared_;
    MaterialsReading* outer_;
};

}  // namespace qxm
