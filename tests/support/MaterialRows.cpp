#include "MaterialRows.h"

#include <functional>

#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/Transaction.h"

namespace qxm::test {
namespace {

// Adds one row per element to table of the database at path, in one transaction.
template <class Row>
void appendRows(const std::wstring& path, const wchar_t* table, const std::vector<Row>& rows,
                const std::function<void(Recordset&, const Row&)>& fill) {
    Database database;
    database.Open(ConnectString::make(path, L""));
    Transaction transaction(database);
    Recordset added(database);
    added.Open(RecordsetType::Table, table);
    for (const Row& row : rows) {
        added.AddNew();
        fill(added, row);
        added.Update();
    }
    transaction.commit();
}

template <class Value>
void setColumn(SchemaDatabase& db, long materialID, const std::wstring& column,
               const Value& value) {
    Database database;
    database.Open(ConnectString::make(db.materialsPath(), L""));
    Recordset master(database);
    master.Open(RecordsetType::Table, L"Material");
    if (!master.FindFirst(L"[MaterialID] = " + std::to_wstring(materialID)))
        throw DbError(L"There is no material " + std::to_wstring(materialID) + L".");
    master.Edit();
    if constexpr (std::is_same_v<Value, double>)
        master.SetDouble(column, value);
    else
        master.SetText(column, value);
    master.Update();
}

}  // namespace

void addMixtureRows(SchemaDatabase& db, long materialID, const std::vector<MixtureRow>& rows) {
    appendRows<MixtureRow>(db.materialsPath(), L"MixtureComponent", rows,
                           [materialID](Recordset& r, const MixtureRow& row) {
                               r.SetLong(L"MaterialID", materialID);
                               r.SetLong(L"ComponentID", row.componentID);
                               r.SetText(L"Phase", row.phase);
                               r.SetDouble(L"Amount", row.amount);
                               r.SetText(L"AmountUOM", row.amountUOM);
                           });
}

void addSizeRows(SchemaDatabase& db, long materialID, const std::vector<SizeRow>& rows) {
    appendRows<SizeRow>(db.materialsPath(), L"MaterialSizeDistribution", rows,
                        [materialID](Recordset& r, const SizeRow& row) {
                            r.SetLong(L"MaterialID", materialID);
                            r.SetText(L"Phase", row.phase);
                            r.SetDouble(L"LowerLimit", row.lowerLimit);
                            r.SetDouble(L"UpperLimit", row.upperLimit);
                            r.SetDouble(L"MassFraction", row.massFraction);
                            r.SetText(L"IntervalUOM", row.intervalUOM);
                        });
}

void setMasterColumn(SchemaDatabase& db, long materialID, const std::wstring& column,
                     const std::wstring& value) {
    setColumn(db, materialID, column, value);
}

void setMasterColumn(SchemaDatabase& db, long materialID, const std::wstring& column,
                     double value) {
    setColumn(db, materialID, column, value);
}

std::optional<StoredProperty> storedProperty(const SchemaDatabase& db, long materialID,
                                             long propertyID) {
    Database database;
    database.Open(ConnectString::make(db.materialsPath(), L""));
    Recordset rows(database);
    rows.Open(RecordsetType::Table, L"ActualMaterialProperty");
    rows.SetCurrentIndex(L"PrimaryKey");
    if (!rows.Seek(materialID, propertyID)) return std::nullopt;
    return StoredProperty{rows.GetDouble(L"DoubleValue"), rows.GetText(L"ValueUOM"),
                          rows.GetText(L"TextValue"), rows.GetLong(L"IntegerValue")};
}

void addCellType(const std::wstring& stepPath, long cellID, const std::wstring& cellPhase) {
    struct CellRow {
        long cellID;
        std::wstring cellPhase;
    };
    appendRows<CellRow>(stepPath, L"CellType", {{cellID, cellPhase}},
                        [](Recordset& r, const CellRow& row) {
                            r.SetLong(L"CellID", row.cellID);
                            r.SetText(L"CellPhase", row.cellPhase);
                        });
}

}  // namespace qxm::test
