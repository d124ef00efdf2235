/*
 * Opens a set on the table named at construction, and can return its cursor to the row last
 * modified.
 */
#include "qxmaterial/db/ResultsRecordSet.h"

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "qxmaterial/platform/Database.h"

namespace qxm {
namespace {

constexpr const wchar_t* kNotOpenMessage = L"Database file is not opened yet!";

}  // namespace

ResultsRecordSet::ResultsRecordSet(std::span<const wchar_t* const> columnNames,
                                   const wchar_t* table)
    : RecordSetCursor(std::make_unique<BoundRecordset>(columnNames)), table_(table) {}
ResultsRecordSet::~ResultsRecordSet() = default;

BOOL ResultsRecordSet::OpenSet(Database* database) {
    BoundRecordset& set = columns();
    return openingOnce(set, [&] {
        // Attaching comes first: when it fails, the lambda returns false before the set is opened
        // or connection_ is changed.
        if (!set.attachIfOpen(database, kNotOpenMessage)) return false;
        set.open(RecordsetType::Dynaset, table_);
        connection_ = database->connection();
        return true;
    });
}

void ResultsRecordSet::MoveToLastModified() {
    Recordset& cursor = columns().cursor();
    // GetLastModified yields a bookmark, and setting it makes that row current.
    cursor.SetBookmark(cursor.GetLastModified());
}

}  // namespace qxm
