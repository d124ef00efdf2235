#pragma once

// The operations the editing records share, instantiated once per record in its source file
// with its RecordRows: the record's property table and its own row operations.
//
//     template <> struct qxm::RecordRows<CQXThermoPropertiesSet> { ... };
//     template class qxm::PropertyRecordFamily<CQXThermoPropertiesSet, ...>;

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "PropertyRowTable.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/LockWaitScope.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Transaction.h"

// A member of the record's values V (an alias the source file defines), with its C++ name.
#define QXM_RECORD_FIELD(Name) ::qxm::named<&V::Name>(L## #Name)

namespace qxm {

// What Update hands a record's write: the current values and what they were read as.
template <class Row>
struct RowWrite {
    const Row& row;  // the current values
    // The cached row at the cursor when it is of the same material: the row as it was read
    // (or last written). Null for a row of another material or past the end of the cache.
    const Row* asRead;
    const std::wstring& editMode;
    const std::wstring& path;  // the database path given to the last OpenSet

    // The row to write the differences from: an edit writes only what it changed; AddNew
    // and a row without one write every set member.
    const Row* baseline() const { return editMode == L"AddNew" ? nullptr : asRead; }
};

// A record's own part, specialised in its source file:
//     static const PropertyRowTable<Values>& table();
//     static void read(Row& row, long materialID, const std::wstring& path,
//                      const std::wstring& materialClass);
//     static void write(const RowWrite<Row>& write);                      // throws DbError
//     static void erase(const Values& current, const Row* asRead,
//                       const std::wstring& path);                        // throws DbError
//     static void addUnstoredFields(std::vector<RecordField>& fields, Values& current);
template <class Set>
struct RecordRows;

// The material whose property rows a record's values are: its componentID, unless an
// overload for the record's values (found with their type) names another member.
template <class Values>
auto& recordMaterial(Values& values) {
    return values.componentID;
}

namespace records {

// -1 is the record sets' "every material".
inline constexpr long kEveryMaterial = -1;

// The material identifiers the common query lists, in its order; false when it lists none
// (or cannot be opened: its message is shown).
bool listMaterials(long materialID, const std::wstring& path, const std::wstring& materialClass,
                   std::vector<long>& identifiers);

// Runs a write or delete of the rows of componentID; a refusal is shown as what was not done
// with the reason, and the answer is FALSE. The shared property set is opened first, so that
// a database that cannot be opened is shown once, by the set itself.
template <class Operation>
BOOL changing(const wchar_t* notDone, long componentID, Operation&& operation) {
    if (!CMaterialPropertySet::Instance()->OpenSet(kEveryMaterial, kEveryMaterial, L"", L""))
        return FALSE;
    try {
        operation();
        return TRUE;
    } catch (const DbError& error) {
        showMessage(L"The property rows of material " + std::to_wstring(componentID) + L" " +
                    notDone + L"; nothing was changed. " + error.text());
    }
    return FALSE;
}

// Reads of many rows inside one transaction that writes nothing: one state of the database,
// and the engine's file lock taken once instead of once per row. When the materials database
// cannot be opened every row is still read on its own.
class ReadSnapshot {
public:
    ReadSnapshot();

private:
    std::optional<Transaction> transaction_;
};

// Destroys the two shared record sets (creating each first), as the records' Destroy does.
void destroySharedSets();

// A record's singleton members (see QXM_DEFINE_SINGLETON). Deleting the record takes the
// shared record sets with it (its destructor); Destroy without a record destroys them all
// the same.
#define QXM_DEFINE_RECORD_SINGLETON(Class)                        \
    Class* Class::_instance = nullptr;                            \
    Class* Class::Instance() {                                    \
        return _instance ? _instance : (_instance = new Class()); \
    }                                                             \
    void Class::Destroy() {                                       \
        if (!_instance) qxm::records::destroySharedSets();        \
        delete _instance;                                         \
        _instance = nullptr;                                      \
    }

// A component the records may write: 0 and the not-set identifier name none, and -1 names
// every material. Throws DbError.
void requireComponent(long componentID);

}  // namespace records

// Whether a cached row was read from the rows the records write: the plain property table
// of the project's materials database.
template <class Row>
bool readFromWrittenRows(const Row& row) {
    return row.materialClass.empty() &&
           (row.databasePath.empty() || row.databasePath == currentMaterialsDBPath());
}

// The row operations of a record that keeps only property rows of the material it reads:
// no names, no redirection, and the edit mode has no effect on writing other than that
// AddNew writes every set member.
template <class Row, class Values, const PropertyRowTable<Values>& (*Table)()>
struct PropertyRowsOnly {
    static const PropertyRowTable<Values>& table() { return Table(); }

    static void read(Row& row, long materialID, const std::wstring& path,
                     const std::wstring& materialClass) {
        row.componentID = materialID;
        row.materialClass = materialClass;
        row.databasePath = path;
        SeekingPropertyRows rows(materialID, path, materialClass);
        table().readStored(row, rows);
    }
    static void write(const RowWrite<Row>& w) {
        records::requireComponent(w.row.componentID);
        const Row* baseline = w.baseline();
        if (baseline && !readFromWrittenRows(*baseline)) baseline = nullptr;
        table().write(w.row, w.row.componentID, baseline);
    }
    static void erase(const Values& current, const Row* /*asRead*/, const std::wstring&) {
        records::requireComponent(current.componentID);
        table().erase(current.componentID);
    }
    static void addUnstoredFields(std::vector<RecordField>&, Values&) {}
};

template <class Set, class Row, class Values>
PropertyRecordFamily<Set, Row, Values>::~PropertyRecordFamily() {
    if (Set::_instance == static_cast<Set*>(this)) records::destroySharedSets();
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::OpenSet(long materialID, const std::wstring& path,
                                                     const std::wstring& materialClass) {
    rows.removeAll();
    currentIndex = 0;
    openedPath_ = path;
    std::vector<long> identifiers;
    const LockWaitScope oneWait;  // a locked file is waited for once, not once per set
    const records::ReadSnapshot snapshot;
    if (!records::listMaterials(materialID, path, materialClass, identifiers)) return FALSE;
    for (long identifier : identifiers) {
        Row row;  // nothing of one material carries over into the next
        RecordRows<Set>::read(row, identifier, path, materialClass);
        rows.add(row);
    }
    setCurrent();
    return TRUE;
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::CloseSet() {
    rows.removeAll();
    currentIndex = 0;
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::MoveFirst() {
    currentIndex = 0;
    setCurrent();
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::MoveNext() {
    ++currentIndex;
    if (currentIndex < rows.getSize())
        setCurrent();
    else
        self().ClearLocalValues();
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::IsBOF() const {
    return currentIndex == 0;
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::IsEOF() const {
    return currentIndex == rows.getSize();
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::AddNew() {
    editMode = L"AddNew";
    self().ClearLocalValues();
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::Edit() {
    editMode = L"Edit";
}

template <class Set, class Row, class Values>
const Row* PropertyRecordFamily<Set, Row, Values>::cachedRowOf(const Values& values) const {
    if (currentIndex < 0 || currentIndex >= rows.getSize()) return nullptr;
    const Row& cached = rows[currentIndex];
    return recordMaterial(static_cast<const Values&>(cached)) == recordMaterial(values) ? &cached
                                                                                        : nullptr;
}

// The row is written before it enters the cache, so that a refused write leaves the cache
// as it was; written rows have an empty path and class. The cached row at the cursor is what
// the edit started from: only the members that differ from it are written.
template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::Update() {
    if (currentIndex < 0 || currentIndex > rows.getSize()) {
        (void)rows[currentIndex];  // shows the out-of-bounds message; nothing is touched
        return FALSE;
    }
    Row row;
    static_cast<Values&>(row) = current();
    const RowWrite<Row> write{row, cachedRowOf(current()), editMode, openedPath_};
    const BOOL written =
        records::changing(L"were not written", recordMaterial(static_cast<Values&>(row)),
                          [&] { RecordRows<Set>::write(write); });
    if (!written) return FALSE;
    if (currentIndex < rows.getSize())
        rows[currentIndex] = row;
    else
        rows.add(row);
    return TRUE;
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::Delete() {
    Values& values = current();
    return records::changing(L"were not deleted", recordMaterial(values), [&] {
        RecordRows<Set>::erase(values, cachedRowOf(values), openedPath_);
    });
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::IsFieldNull(const double* member) const {
    return *member == kNotSet;
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::IsFieldNull(const std::wstring* member) const {
    return member->empty();
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::SetFieldNull(double* member, int propertyID,
                                                          BOOL isNull) {
    if (!isNull) return TRUE;
    *member = kNotSet;
    return eraseProperty(propertyID);
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::SetFieldNull(std::wstring* member, int propertyID,
                                                          BOOL isNull) {
    if (!isNull) return TRUE;
    member->clear();
    return eraseProperty(propertyID);
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::clearValuesKeepingComponent() {
    Values cleared;
    recordMaterial(cleared) = recordMaterial(current());
    current() = cleared;
}

template <class Set, class Row, class Values>
BOOL PropertyRecordFamily<Set, Row, Values>::eraseProperty(int propertyID) {
    const long componentID = recordMaterial(current());
    return records::changing(L"were not deleted", componentID, [&] {
        records::requireComponent(componentID);
        PropertyRowWriter writer(componentID);
        writer.erase(propertyID);
        writer.commit();
    });
}

template <class Set, class Row, class Values>
void PropertyRecordFamily<Set, Row, Values>::setCurrent() {
    if (currentIndex < 0 || currentIndex >= rows.getSize()) {
        (void)rows[currentIndex];  // shows the out-of-bounds message; the values stay
        return;
    }
    current() = rows[currentIndex];
}

template <class Set, class Row, class Values>
std::vector<RecordField> PropertyRecordFamily<Set, Row, Values>::Fields() {
    Values& values = current();
    std::vector<RecordField> fields;
    RecordRows<Set>::addUnstoredFields(fields, values);
    for (const auto& entry : RecordRows<Set>::table().entries()) {
        std::visit(
            [&](const auto& m) {
                // Phases and resolved units are members of components, not of the records.
                using Member = std::remove_cvref_t<decltype(m.in(values))>;
                if constexpr (!std::is_same_v<Member, PHASE> &&
                              !std::is_same_v<Member, ResolvedUnit>)
                    fields.push_back({m.displayName(), entry.id, &m.in(values),
                                      entry.unit ? &entry.unit.in(values) : nullptr,
                                      entry.quantity});
            },
            entry.member);
    }
    return fields;
}

}  // namespace qxm
