/*
 * Reads and edits a material's stored properties through four singleton record sets, hidden behind
 * the uniform callbacks of EditingRecord. Both public operations go through withRecords, which
 * checks the material, opens the database, a transaction and the records, runs the given work,
 * commits when it reports Done and destroys the sets at the end. An edit finds the member,
 * compares versions, validates and assigns the new value, then writes the record. RecordField
 * carries pointers into the sets, so assigning through one changes the set itself. The version is
 * a hash over the material's rows in several tables, taken inside the same transaction.
 */
#include "StoredPropertyEdit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "DatabaseChecks.h"
#include "NumberOptions.h"
#include "UnitHint.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat {
namespace {

// One of the four editing records, opened on the material.
struct EditingRecord {
    const char* title;
    std::function<BOOL(long)> open;
    // The returned fields point at the set's own members: assign writes through them before update
    // is called, and storedField reads through them.
    std::function<std::vector<qxm::RecordField>()> fields;
    std::function<long()> componentID;
    std::function<BOOL()> update;  // Edit, then Update
    std::function<BOOL(const qxm::RecordField&)> clear;
};

// The callbacks hold a reference to the singleton, so an EditingRecord must not be used once
// destroyRecords has run.
template <class Set>
EditingRecord recordOf(const char* title) {
    Set& set = *Set::Instance();
    return {title,
            [&set](long id) { return set.OpenSet(id, L"", L""); },
            [&set] { return set.Fields(); },
            [&set] { return set.componentID; },
            [&set] {
                set.Edit();
                return set.Update();
            },
            [&set](const qxm::RecordField& field) {
                return std::visit(
                    [&](auto* member) -> BOOL {
                        // The member pointer's type differs from field to field, and a set need
                        // not offer SetFieldNull for each of them. The requires test keeps this
                        // compiling for such a set; the call then returns FALSE, which editOpened
                        // turns into Failed.
                        if constexpr (requires { set.SetFieldNull(member, 0, TRUE); })
                            return set.SetFieldNull(member, static_cast<int>(field.propertyID),
                                                    TRUE);
                        return FALSE;  // the record has no member of that type
                    },
                    field.value);
            }};
}

// The order counts: withRecords opens the first record as the test for going on, findField takes
// the first match in this order, and readStoredProperties lists the members in it.
std::vector<EditingRecord> records() {
    return {recordOf<CQXPureCompPropertiesSet>("Pure-component properties"),
            recordOf<CQXThermoPropertiesSet>("Thermodynamic properties"),
            recordOf<CQXTransportPropertiesSet>("Transport properties"),
            recordOf<CQXInorganicPropertiesSet>("Inorganic properties")};
}

// The records, and the material sets the check before them opened.
void destroyRecords() {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    CQXPureCompPropertiesSet::Destroy();
    CQXThermoPropertiesSet::Destroy();
    CQXTransportPropertiesSet::Destroy();
    CQXInorganicPropertiesSet::Destroy();
}

// The member as stored: a unit left in a row whose value is not set names nothing.
StoredField storedField(const EditingRecord& record, const qxm::RecordField& field) {
    // Each stored type has its own marker for "not set": a reserved double, a reserved short or an
    // empty text. All three become the empty StoredValue, so callers need not know the markers. A
    // short is widened, so 3 arrives as the whole number 3 and not as a double.
    struct Value {
        StoredValue operator()(const double* v) const {
            return *v == qxm::kNotSet ? StoredValue() : StoredValue(*v);
        }
        StoredValue operator()(const short* v) const {
            return *v == qxm::kNotSetShort ? StoredValue()
                                           : StoredValue(static_cast<long long>(*v));
        }
        StoredValue operator()(const std::wstring* v) const {
            return v->empty() ? StoredValue() : StoredValue(qxm::toUtf8(*v));
        }
    };
    StoredField stored{record.title, qxm::toUtf8(field.name),
                       std::nullopt, std::visit(Value{}, field.value),
                       {},           record.componentID()};
    // kNotSetInt marks a member that is not a property row of its own; propertyID then stays
    // empty.
    if (field.propertyID != qxm::kNotSetInt) stored.propertyID = field.propertyID;
    const bool set = !std::holds_alternative<std::monostate>(stored.value);
    if (set && field.unit) stored.unit = qxm::toUtf8(*field.unit);
    return stored;
}

// The record and member of a field name, compared without regard to case.
struct Found {
    // Points into the vector given to findField, which must therefore outlive the result and not
    // be resized. The field is a copy, since fields() returns a temporary list, but its pointers
    // still lead to the set's members.
    EditingRecord* record = nullptr;
    qxm::RecordField field;
};
// Only in the record of the title, unless it is empty.
std::optional<Found> findField(std::vector<EditingRecord>& opened, const std::string& title,
                               const std::string& name) {
    const std::wstring wanted = qxm::fromUtf8(name);
    for (EditingRecord& record : opened) {
        if (!title.empty() && !qxm::equalsNoCase(qxm::fromUtf8(record.title), qxm::fromUtf8(title)))
            continue;
        // The first match wins. If two records have a member of the same name, the caller has to
        // give the title to reach the later one.
        for (qxm::RecordField& field : record.fields())
            if (qxm::equalsNoCase(field.name, wanted)) return Found{&record, field};
    }
    return std::nullopt;
}

// The internal unit the member's units convert to: the member's own quantity, else that of
// the unit it holds; null when neither is known.
const wchar_t* quantityOf(const qxm::RecordField& field) {
    if (field.quantity) return field.quantity;
    if (!field.unit) return nullptr;
    const qxm::UnitRow* held = qxm::UnitTable::instance().find(*field.unit);
    return held ? held->internalUnit.data() : nullptr;
}

// Why unit cannot be the member's: not a unit, or one of another quantity; nothing when it
// can.
std::optional<std::string> unitProblem(const qxm::RecordField& field, const std::string& unit) {
    // A null unit pointer means the member has no place to keep a unit, so any unit is refused.
    // assign relies on this when it writes through the pointer.
    if (!field.unit) return "it has no unit";
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row) return fmt::format("\"{}\" is not a unit{} (qxmat units)", unit, unitHint(unit));
    const wchar_t* quantity = quantityOf(field);
    // With a known quantity the internal units must agree: a member kept in units of K refuses a
    // unit whose internal unit is Pa. When the quantity is unknown, any unit in the table is
    // accepted.
    if (quantity && row->internalUnit != quantity)
        return fmt::format(
            "\"{}\" is a unit of {} ({}), and this member is in units of {} "
            "(qxmat units)",
            unit, qxm::toUtf8(std::wstring(row->dimension)), internalSpelling(row->internalUnit),
            internalSpelling(quantity));
    return std::nullopt;
}

// Why value in unit cannot be stored: it is not finite in internal units, where every
// calculation takes it. Nothing when it can (or the unit is not known).
std::optional<std::string> rangeProblem(double value, const std::wstring& unit) {
    // The number can be finite as typed and still overflow when converted: 1e308 in a unit with a
    // factor of 1000 would be 1e311, beyond the largest double of about 1.8e308. Without a known
    // unit there is no conversion to test.
    if (unit.empty() || !qxm::UnitTable::instance().find(unit)) return std::nullopt;
    if (std::isfinite(UserToInternal(unit, value, 1, 1))) return std::nullopt;
    return fmt::format("{:.10g} {} is out of range once converted to internal units", value,
                       qxm::toUtf8(unit));
}

// Assigns the value and unit to the member; why not when they cannot be its.
std::optional<std::string> assign(const qxm::RecordField& field, const std::string& value,
                                  const std::string& unit) {
    // All checks come before the first write through a pointer, so a refused value leaves the
    // member and its unit as they were.
    if (!unit.empty())
        if (const auto problem = unitProblem(field, unit)) return problem;
    if (auto* text = std::get_if<std::wstring*>(&field.value)) {
        **text = qxm::fromUtf8(value);
        return std::nullopt;
    }
    const NumberText read = readNumber(value);
    if (!read.problem.empty()) return read.problem + " (--null clears a member)";
    const double number = read.value;
    if (auto* shortInteger = std::get_if<short*>(&field.value)) {
        // The trunc comparison refuses fractions (2.5 against 2) and also NaN, which is unequal to
        // itself. The range must be checked before the cast, so 40000 is refused instead of being
        // narrowed. kNotSetShort is refused because storedField would read it back as "not set".
        if (number != std::trunc(number) || number < -32768 || number > 32767 ||
            number == qxm::kNotSetShort)
            return fmt::format("\"{}\" is not a 16-bit integer", value);
        **shortInteger = static_cast<short>(number);
    } else {
        // The unit typed comes first, then the one the member already has. The number is stored as
        // typed, not converted: 300 without a unit, on a member held in C, means 300 C.
        const std::wstring inUnit = !unit.empty() ? qxm::fromUtf8(unit)
                                    : field.unit  ? *field.unit
                                                  : std::wstring();
        if (const auto problem = rangeProblem(number, inUnit)) return problem;
        *std::get<double*>(field.value) = number;
    }
    // A unit that is not empty has passed unitProblem, so field.unit is not null here.
    if (!unit.empty()) *field.unit = qxm::fromUtf8(unit);
    return std::nullopt;
}

// Leaves field and version empty, unlike the conflict result, which carries what is stored.
EditResult refused(EditStatus status, std::string message = {}) {
    EditResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// The edit on the opened records, inside the write transaction.
EditResult editOpened(std::vector<EditingRecord>& opened, const std::wstring& path,
                      const PropertyEdit& edit) {
    const std::optional<Found> found = findField(opened, edit.record, edit.member);
    if (!found) {
        const std::string where = edit.record.empty()
                                      ? std::string("no record has a member")
                                      : fmt::format("the record \"{}\" has no member", edit.record);
        return refused(EditStatus::BadInput,
                       fmt::format("{} \"{}\" (qxmat get lists them)", where, edit.member));
    }
    const qxm::RecordField& field = found->field;
    const std::string name = qxm::toUtf8(field.name);
    // Field and version are taken before anything is assigned, so a conflict can report the
    // current state. Both are replaced after a successful write.
    EditResult result{EditStatus::Done,
                      {},
                      storedField(*found->record, field),
                      componentVersion(path, edit.material),
                      {}};
    // Compared inside the write transaction, before any change is made to the record, so the
    // caller gets the conflict and the stored value stays.
    if (edit.version && *edit.version != result.version) {
        result.status = EditStatus::Conflict;
        result.message = fmt::format(
            "{} of material {} was not changed: the material was changed since it was read "
            "(it is now {})",
            name, edit.material, valueText(*result.field));
        return result;
    }
    // Clearing deletes a property row by its identifier, so a member without one can be changed
    // but not cleared.
    if (!edit.value && field.propertyID == qxm::kNotSetInt)
        return refused(EditStatus::BadInput,
                       fmt::format("{} is not a property row and cannot be cleared", name));
    if (edit.value)
        if (const auto problem = assign(field, *edit.value, edit.unit))
            return refused(EditStatus::BadInput, name + ": " + *problem);
    const BOOL done = edit.value ? found->record->update() : found->record->clear(field);
    if (!done) return refused(EditStatus::Failed);
    // Read again through the field's pointers, so the caller sees the member as the record holds
    // it after the write, with the version that goes with it.
    result.field = storedField(*found->record, field);
    result.version = componentVersion(path, edit.material);
    return result;
}

// The database as the library opens it, with the configured password.
void openMaterials(qxm::Database& database, const std::wstring& path) {
    database.Open(qxm::ConnectString::make(path, qxm::Configuration::current().databasePassword));
}

// The data source the material's master row names ("ChemSep 8.3"); empty when none.
std::string dataSourceOf(const std::wstring& path, long material) {
    qxm::Database materials;
    openMaterials(materials, path);
    qxm::Recordset master(materials);
    // The parameter is set before Open, which selects the material's row with it.
    master.SetParameter(L"pMaterialID", material);
    master.Open(qxm::RecordsetType::Snapshot, L"Material");
    return master.IsEOF() ? std::string() : qxm::toUtf8(master.GetText(L"DataSource"));
}

// Runs work with every record open on the material, inside a transaction of the purpose;
// its changes are kept when it gives Done. Fails with the reason when the material cannot be
// read.
template <class Result>
Result withRecords(
    const std::string& database, long material, qxm::Transaction::Purpose purpose,
    const std::function<Result(std::vector<EditingRecord>&, const std::wstring&)>& work) {
    const std::wstring path = libraryName(database);
    Result result;
    // Failed is the starting value, so a first record that does not open leaves this status with
    // an empty message.
    result.status = EditStatus::Failed;
    if (const auto problem = materialProblem(database, path, material)) {
        result.message = *problem;
        // The check read the database, and found no master row.
        const CMaterialCommonSet& master = *CMaterialCommonSet::Instance();
        if (master.IsOpen() && master.IsEOF()) result.status = EditStatus::UnknownMaterial;
    } else {
        try {
            qxm::Database materials;
            openMaterials(materials, path);
            // Declared after the database it works on, so it is destroyed before that database.
            // Leaving the block without commit drops the changes.
            qxm::Transaction transaction(materials, purpose);
            std::vector<EditingRecord> opened = records();
            if (opened.front().open(material)) {
                for (std::size_t i = 1; i < opened.size(); ++i) opened[i].open(material);
                // work replaces the whole result, so dataSource can be filled in only afterwards.
                // It is read before the commit: if that read throws a DbError, the edit is not
                // kept.
                result = work(opened, path);
                result.dataSource = dataSourceOf(path, material);
                if (result.status == EditStatus::Done) transaction.commit();
            }
        } catch (const qxm::DbError& error) {
            // Whatever work had filled in is dropped. A fresh Result starts as Done, so the status
            // has to be set again.
            result = Result();
            result.status = EditStatus::Failed;
            result.message =
                fmt::format("material {} was not changed: {}", material, qxm::toUtf8(error.text()));
        }
    }
    // Runs after a failed check, a DbError and a success alike. The EditingRecords that refer to
    // the sets went out of scope with the try block.
    destroyRecords();
    return result;
}

// The row's columns, each as its type and value, in one text.
std::string rowText(const qxm::Recordset& rows) {
    // Type letters keep equal-looking values apart: integer 5 gives "i5", double 5 gives "d5" and
    // text "5" gives "t1:5". The length before a text keeps a separator character inside it from
    // passing for a column boundary. Doubles use fmt's shortest form that reads back exactly, so a
    // change in the last bit shows.
    std::string text;
    for (int i = 0; i < rows.GetFieldCount(); ++i) {
        struct Column {
            std::string operator()(std::monostate) const { return "n"; }
            std::string operator()(std::int64_t v) const { return fmt::format("i{}", v); }
            std::string operator()(double v) const { return fmt::format("d{}", v); }
            std::string operator()(const std::string& v) const {
                return fmt::format("t{}:{}", v.size(), v);
            }
        };
        text += std::visit(Column{}, rows.GetValue(i));
        text += '\x1f';
    }
    return text;
}

// 64-bit FNV-1a: a change of any byte changes it.
std::uint64_t fnv1a(const std::string& text, std::uint64_t hash = 14695981039346656037ull) {
    // Passing the previous result as hash continues it, as if the texts had been joined. The bytes
    // are taken as unsigned because a negative char would be sign-extended and flip the upper bits
    // as well.
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

// Meant for display: a double keeps at most ten significant digits, so 1234567.891234 becomes
// "1234567.891". A value that is not set has no unit when it comes from storedField, so the text
// is just "not set".
std::string valueText(const StoredField& field) {
    struct Text {
        std::string operator()(std::monostate) const { return "not set"; }
        std::string operator()(double v) const { return fmt::format("{:.10g}", v); }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    std::string text = std::visit(Text{}, field.value);
    if (!field.unit.empty()) text += " " + field.unit;
    return text;
}

std::string componentVersion(const std::wstring& libraryPath, long material) {
    qxm::Database materials;
    openMaterials(materials, libraryPath);
    // The master row, and the property rows of every material class's table.
    std::uint64_t hash = fnv1a("");
    // A table missing from this list could change without changing the version, and an edit based
    // on older data would then not be seen as a conflict.
    for (const wchar_t* table : {L"Material", L"ActualMaterialProperty", L"PureCompsAMP",
                                 L"InorganicsAMP", L"SolidsAMP"}) {
        qxm::Recordset rows(materials);
        rows.SetParameter(L"pMaterialID", material);
        rows.Open(qxm::RecordsetType::Snapshot, table);
        // Sorted: a server gives rows in no promised order.
        std::vector<std::string> texts;
        for (; !rows.IsEOF(); rows.MoveNext()) texts.push_back(rowText(rows));
        std::sort(texts.begin(), texts.end());
        // The table name goes in even when the table has no rows for the material, so the same row
        // in another table gives a different input. Distinct separators end the table name, each
        // row and each column.
        hash = fnv1a(qxm::toUtf8(table) + '\x1d', hash);
        for (const std::string& text : texts) hash = fnv1a(text + '\x1e', hash);
    }
    // Padded to 16 hex digits, so versions have one fixed width and can be compared as text: 0xab
    // becomes "00000000000000ab".
    return fmt::format("{:016x}", hash);
}

StoredProperties readStoredProperties(const std::string& database, long material) {
    return withRecords<StoredProperties>(
        database, material, qxm::Transaction::Purpose::Reading,
        [material](std::vector<EditingRecord>& opened, const std::wstring& path) {
            StoredProperties read;
            for (EditingRecord& record : opened)
                for (const qxm::RecordField& field : record.fields())
                    read.fields.push_back(storedField(record, field));
            // Taken in the same transaction as the fields, so it is the version to hand back in
            // PropertyEdit when one of them is edited.
            read.version = componentVersion(path, material);
            return read;
        });
}

// The Writing purpose covers the reading too: the version check and the validation in editOpened
// run in the transaction that makes the change.
EditResult editStoredProperty(const std::string& database, const PropertyEdit& edit) {
    return withRecords<EditResult>(
        database, edit.material, qxm::Transaction::Purpose::Writing,
        [&edit](std::vector<EditingRecord>& opened, const std::wstring& path) {
            return editOpened(opened, path, edit);
        });
}

}  // namespace qxmat
