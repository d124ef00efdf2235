#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SchemaDatabase.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm::test {

// The rows the material loader reads beside the property rows, written into the materials
// database of db: master columns, mixture rows and size intervals. Texts go in as values,
// never as SQL, so that names with quotes or any characters are stored as they are.

// One component of a mixture, as [MixtureComponent] holds it.
struct MixtureRow {
    long componentID;
    std::wstring phase;
    double amount;
    std::wstring amountUOM = L"kmole";
};

// One size interval, as [MaterialSizeDistribution] holds it.
struct SizeRow {
    double lowerLimit;
    double upperLimit;
    double massFraction;
    std::wstring intervalUOM = L"m";
    std::wstring phase = L"";
};

// Appends the rows, in order, to the mixture of materialID.
void addMixtureRows(SchemaDatabase& db, long materialID, const std::vector<MixtureRow>& rows);
// Appends the intervals, in order, to the size distribution of materialID.
void addSizeRows(SchemaDatabase& db, long materialID, const std::vector<SizeRow>& rows);

// Sets one column of the master row of materialID; a not-set marker stores null.
void setMasterColumn(SchemaDatabase& db, long materialID, const std::wstring& column,
                     const std::wstring& value);
void setMasterColumn(SchemaDatabase& db, long materialID, const std::wstring& column, double value);

// A property row as stored, read past the record sets; null columns read as the not-set
// markers.
struct StoredProperty {
    StoredProperty(double v = kNotSet, std::wstring u = L"", std::wstring t = L"",
                   long i = kNotSetInt)
        : value(v), unit(std::move(u)), text(std::move(t)), integer(i) {}
    bool operator==(const StoredProperty&) const = default;

    double value;
    std::wstring unit;
    std::wstring text;
    long integer;
};
// The row (materialID, propertyID) of the plain property table; nullopt when there is none.
std::optional<StoredProperty> storedProperty(const SchemaDatabase& db, long materialID,
                                             long propertyID);

// A cell-type row of a step database at stepPath: the cell material and its cell phase.
void addCellType(const std::wstring& stepPath, long cellID, const std::wstring& cellPhase);

}  // namespace qxm::test
