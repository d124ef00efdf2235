#pragma once

#include <memory>
#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {
class Database;
class Recordset;
}  // namespace qxm

// The material master columns of the materials database, read and written through the
// stored common queries (parameter "pMaterialID"; -1 lists every material). A process-wide
// singleton with its own connection to the materials database.
class QXM_API CMaterialCommonSet {
public:
    static CMaterialCommonSet* _instance;
    static CMaterialCommonSet* Instance();
    // Closes the record set and its connection and deletes the singleton.
    static void Destroy();

    // Opens (or requeries) the common query of materialClass for materialID on the
    // materials database at path (empty: the project's). Engine errors are shown; FALSE.
    BOOL OpenSet(long materialID, const std::wstring& path, const std::wstring& materialClass);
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
    // Moves to the first (next) row of the open query that satisfies a filter expression
    // such as "[MaterialName] = 'Water'"; FALSE when none does. A filter that does not
    // parse or names an unknown column is shown with the engine's text; FALSE.
    BOOL FindFirst(const std::wstring& filter);
    BOOL FindNext(const std::wstring& filter);

    // One getter and setter per column; nulls read as the not-set markers (1e35,
    // -999999999, "") and the markers write null.
    std::wstring GetAlias() const;
    void SetAlias(const std::wstring& value);
    double GetAvailablePressure() const;
    void SetAvailablePressure(double value);
    std::wstring GetAvailablePressureUOM() const;
    void SetAvailablePressureUOM(const std::wstring& value);
    double GetAvailableTemperature() const;
    void SetAvailableTemperature(double value);
    std::wstring GetAvailableTemperatureUOM() const;
    void SetAvailableTemperatureUOM(const std::wstring& value);
    std::wstring GetCASCode() const;
    void SetCASCode(const std::wstring& value);
    std::wstring GetClass() const;
    void SetClass(const std::wstring& value);
    std::wstring GetComments() const;
    void SetComments(const std::wstring& value);
    std::wstring GetCompanyCode() const;
    void SetCompanyCode(const std::wstring& value);
    double GetCost() const;
    void SetCost(double value);
    std::wstring GetCostUOM() const;
    void SetCostUOM(const std::wstring& value);
    std::wstring GetDataSource() const;
    void SetDataSource(const std::wstring& value);
    std::wstring GetDescription() const;
    void SetDescription(const std::wstring& value);
    long GetMaterialID() const;
    void SetMaterialID(long value);
    std::wstring GetMaterialName() const;
    void SetMaterialName(const std::wstring& value);
    long GetMaterialTypeID() const;
    void SetMaterialTypeID(long value);
    std::wstring GetMSDSCode() const;
    void SetMSDSCode(const std::wstring& value);
    std::wstring GetPurchasingCode() const;
    void SetPurchasingCode(const std::wstring& value);
    std::wstring GetSafetyNote() const;
    void SetSafetyNote(const std::wstring& value);
    std::wstring GetSAPCode() const;
    void SetSAPCode(const std::wstring& value);
    std::wstring GetWhoEntered() const;
    void SetWhoEntered(const std::wstring& value);
    std::wstring GetRuntimeParamLookup() const;
    void SetRuntimeParamLookup(const std::wstring& value);

    CMaterialCommonSet(const CMaterialCommonSet&) = delete;
    CMaterialCommonSet& operator=(const CMaterialCommonSet&) = delete;

private:
    CMaterialCommonSet();
    ~CMaterialCommonSet();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
