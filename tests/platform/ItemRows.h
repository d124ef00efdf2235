#pragma once

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"

namespace qxm::test {

// The rows of the [Item] table ([ItemID], [Name], ...) that the database tests make.
inline long count(Database& db) {
    Recordset rows(db);
    rows.Open(RecordsetType::Dynaset, L"Item");
    return rows.GetRecordCount();
}

// Adds item id through a record set, as the record classes write.
inline void addItem(Database& db, long id) {
    Recordset rows(db);
    rows.Open(RecordsetType::Table, L"Item");
    rows.AddNew();
    rows.SetLong(L"ItemID", id);
    rows.SetText(L"Name", L"item");
    rows.Update();
}

}  // namespace qxm::test
