#pragma once

#include <memory>
#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {
class Database;
Database& propertyRowsDatabase();
}  // namespace qxm

// The property rows of the materials database: one row per (material identifier,
// property identifier) with a double, a unit, a text and an integer. A process-wide
// singleton with its own connection, positioned by a seek on "PrimaryKey".
class QXM_API CMaterialPropertySet {
public:
    static CMaterialPropertySet* _instance;
    static CMaterialPropertySet* Instance();
    // Closes the record set and its connection and deletes the singleton.
    static void Destroy();

    // Seeks the row (materialID, propertyID) of the property table of materialClass on the
    // materials database at path (empty: the project's); TRUE when found. With -1 for
    // either identifier it only makes sure the set is open. Engine errors are shown; FALSE.
    BOOL OpenSet(long materialID, long propertyID, const std::wstring& path,
                 const std::wstring& materialClass);
    void CloseSet();
    BOOL IsOpen() const;

    BOOL IsEOF() const;
    BOOL IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void AddNew();
    void Edit();
    void Update();
    void Delete();
    // Seek on the "PrimaryKey" index; TRUE when the row exists.
    BOOL Seek(long materialID, long propertyID);

    long GetMaterialID() const;
    void SetMaterialID(long value);
    long GetMaterialPropertyID() const;
    void SetMaterialPropertyID(long value);
    double GetDoubleValue() const;
    void SetDoubleValue(double value);
    std::wstring GetValueUOM() const;
    void SetValueUOM(const std::wstring& value);
    std::wstring GetTextValue() const;
    void SetTextValue(const std::wstring& value);
    long GetIntegerValue() const;
    void SetIntegerValue(long value);

    // The [DoubleValue] of a row of the project's materials database (1e35 when the row
    // does not exist or is null); the set is closed afterwards, its connection kept.
    double ReadDoubleValue(long materialID, long propertyID);

    // A transaction of the default workspace: it covers the writes of both shared sets.
    void BeginTrans();
    void CommitTrans();

    CMaterialPropertySet(const CMaterialPropertySet&) = delete;
    CMaterialPropertySet& operator=(const CMaterialPropertySet&) = delete;

private:
    friend qxm::Database& qxm::propertyRowsDatabase();
    CMaterialPropertySet();
    ~CMaterialPropertySet();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
