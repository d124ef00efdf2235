#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

// A run of members, every one not set.
template <std::size_t N>
constexpr std::array<double, N> notSetValues() {
    std::array<double, N> values{};
    values.fill(kNotSet);
    return values;
}
template <std::size_t N>
constexpr std::array<short, N> notSetShorts() {
    std::array<short, N> values{};
    values.fill(kNotSetShort);
    return values;
}

// One public member of a record's current values, reached by its name (editors such as
// qxmat's get and set reach the members this way).
struct RecordField {
    std::wstring name;
    long propertyID = kNotSetInt;  // kNotSetInt: the member is not a property row of its own
    std::variant<double*, short*, std::wstring*> value;
    std::wstring* unit = nullptr;  // the unit member kept in the same row, if any
    // The quantity of the member's units, as the internal unit they convert to (L"Pa"); null
    // when the record does not know it.
    const wchar_t* quantity = nullptr;
};

// What the editing records of a material's property rows share: the cache of one row per
// material, the cursor over it, the edit mode and the current values the host reads and
// assigns (the Values base of the record). Writing and deleting run in one transaction of
// the materials database: a record is written whole or not at all, and a refusal of the
// database is shown with what was not done and the engine's text.
//
// Set supplies its own row operations (readProperties, writeProperties, deleteProperties,
// fields) and ClearLocalValues.
template <class Set, class Row, class Values>
class QXM_API PropertyRecordFamily {
public:
    Array<Row> rows;        // the cached rows, in the order read
    int currentIndex = 0;   // the current row, 0 to the row count
    std::wstring editMode;  // "", "AddNew" after AddNew, "Edit" after Edit

    // Fills the cache with one row per material that the common query of materialClass
    // lists for materialID (-1: every material) on the database at path (empty: the
    // project's materials database); FALSE, with an empty cache, when it lists none.
    BOOL OpenSet(long materialID, const std::wstring& path, const std::wstring& materialClass);
    // Empties the cache; the current values stay.
    void CloseSet();

    void MoveFirst();
    // At the end of the cache the current values are cleared.
    void MoveNext();
    // TRUE on the first row and on an empty cache.
    BOOL IsBOF() const;
    // TRUE past the last row, and on an empty cache.
    BOOL IsEOF() const;

    // Clears the current values for a new row; Update then writes them.
    void AddNew();
    void Edit();
    // Writes the current values as the component's property rows (members at their not-set
    // values leave their rows as they are) and keeps them in the cache at currentIndex (at
    // the end of the cache: appended). An edit of a cached row writes only the members that
    // differ from that row as it was read, so that two writers of different members of one
    // material both keep their change; AddNew writes every set member. FALSE, with the
    // database and the cache as they were, when the write is refused; the message says why.
    BOOL Update();
    // Deletes the record's property rows of the current component; the cache and the current
    // values stay. FALSE, with the rows as they were, when the database refuses.
    BOOL Delete();

    BOOL IsFieldNull(const double* member) const;
    BOOL IsFieldNull(const std::wstring* member) const;
    // With isNull TRUE: member becomes not set and the row of propertyID of the current
    // component is deleted; with FALSE nothing happens. FALSE when the database refuses.
    BOOL SetFieldNull(double* member, int propertyID, BOOL isNull);
    BOOL SetFieldNull(std::wstring* member, int propertyID, BOOL isNull);

    // Copies the cached row at currentIndex into the current values.
    void setCurrent();

    // Every public member of the current values that is stored, in member order.
    std::vector<RecordField> Fields();

protected:
    PropertyRecordFamily() = default;
    PropertyRecordFamily(const PropertyRecordFamily&) = default;
    PropertyRecordFamily& operator=(const PropertyRecordFamily&) = default;
    // The singleton takes the two shared record sets with it, so that their next users open
    // them afresh.
    ~PropertyRecordFamily();

    // Every current value not set but componentID.
    void clearValuesKeepingComponent();
    // Deletes the row (current component, propertyID); FALSE when the database refuses.
    BOOL eraseProperty(int propertyID);

private:
    Set& self() { return static_cast<Set&>(*this); }
    Values& current() { return static_cast<Values&>(self()); }
    // The cached row at the cursor when it holds the same material as values.
    const Row* cachedRowOf(const Values& values) const;

    std::wstring openedPath_;  // the database path given to the last OpenSet
};

}  // namespace qxm
