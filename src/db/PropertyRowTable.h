#pragma once

// A record's property rows as one table: which member each property identifier fills, how
// its value is converted and what it takes without a row. One engine reads a material's rows
// into a record, writes a record's set members back and deletes the table's rows; a record
// declares its table and adds only its own operations.
//
//     PropertyRowTable<Row>::Builder b;
//     b.number(property::kMolecularWeight, member<&Row::mw>());
//     b.number(property::kCriticalTemperature, member<&Row::tc>(), member<&Row::tcUnit>());
//     const PropertyRowTable<Row> table(b, &Row::mw);
//
//     SeekingPropertyRows rows(materialID);
//     table.read(row, rows);
//     table.write(row, materialID);  // one transaction
//     table.erase(materialID);       // one transaction

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "qxmaterial/core/Hash.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/units/ResolvedUnit.h"

class CMaterialPropertySet;

namespace qxm {

// Where a read finds a material's property rows, one row at a time by property identifier:
// a seek per identifier (SeekingPropertyRows), or rows read before by one query.
class PropertyRowSource {
public:
    virtual ~PropertyRowSource() = default;
    // Makes the row of propertyID current; false when the material has none.
    virtual bool find(long propertyID) = 0;
    // Columns of the current row; a null column gives its not-set marker.
    virtual double doubleValue() const = 0;
    virtual std::wstring valueUOM() const = 0;
    virtual std::wstring textValue() const = 0;
    virtual long integerValue() const = 0;
};

// The rows of one material through the shared property-row set: one seek per identifier.
class SeekingPropertyRows final : public PropertyRowSource {
public:
    // path and materialClass as CMaterialPropertySet::OpenSet takes them (empty: the project's
    // materials database, the plain property table). Material -1 names no material: it has
    // no rows.
    explicit SeekingPropertyRows(long materialID, std::wstring path = L"",
                                 std::wstring materialClass = L"");

    bool find(long propertyID) override;
    double doubleValue() const override;
    std::wstring valueUOM() const override;
    std::wstring textValue() const override;
    long integerValue() const override;

private:
    long materialID_;
    std::wstring path_;
    std::wstring materialClass_;
    CMaterialPropertySet* rows_ = nullptr;  // the shared set, once a seek has found a row
};

// The material named by the integer of a material's redirection row, when it has one.
std::optional<long> redirectionTarget(PropertyRowSource& materialRows);

// The writes of one material's rows through the shared property-row set, in one transaction
// of the materials database: rows are found by their (material, property) key, and a row the
// material does not have yet is added. Nothing is kept unless commit is reached.
class PropertyRowWriter {
public:
    // Opens the shared set on the materials database at path (empty: the project's); DbError
    // when it cannot, or for material -1, which stands for every material.
    explicit PropertyRowWriter(long materialID, const std::wstring& path = L"");
    PropertyRowWriter(const PropertyRowWriter&) = delete;
    PropertyRowWriter& operator=(const PropertyRowWriter&) = delete;

    // The row of propertyID, in an edit: the existing row, or a new one with its key set.
    // Its columns are set through the returned set, then written with Update.
    CMaterialPropertySet& edit(long propertyID);
    // Deletes the row of propertyID when the material has one.
    void erase(long propertyID);
    // Keeps every change; DbError when the engine refuses.
    void commit();

private:
    long materialID_;
    CMaterialPropertySet& rows_;
    Transaction transaction_;
};

// How a double read from a property row reaches its member.
enum class Conversion {
    AsStored,
    ToInternal,         // from the row's unit, without molecular weight
    ToInternalPerMole,  // from the row's unit with the record's molecular weight: mass to molar
};

// The column of a property row a member is kept in.
enum class RowColumn {
    DoubleValue,
    IntegerValue,
    TextValue,
    ValueUOM,
    TextOrUnit,  // read: [TextValue], or [ValueUOM] when that is empty; written to [TextValue]
};

// A member of a record: element index of a scalar (0), an array, or a run of equal arrays laid
// end to end.
template <class Record, class T>
struct MemberOf {
    T& (*element)(Record& record, int index) = nullptr;
    int index = 0;
    int count = 1;  // elements from index to the end of the member
    // The member's public name, for editors that reach members by name (null: unnamed); an
    // element of an array is named as in C++: "NoAtom[3]".
    const wchar_t* name = nullptr;
    bool isArray = false;

    T& in(Record& record) const { return element(record, index); }
    const T& in(const Record& record) const { return element(const_cast<Record&>(record), index); }
    // The member i elements further on.
    MemberOf at(int i) const { return {element, index + i, count - i, name, isArray}; }
    explicit operator bool() const { return element != nullptr; }
    std::wstring displayName() const {
        if (!name) return {};
        return isArray ? name + (L'[' + std::to_wstring(index) + L']') : std::wstring(name);
    }
};

namespace detail {

template <class T>
struct Elements {
    using Type = T;
    static constexpr int kCount = 1;
    static T& at(T& member, int) { return member; }
};
template <class T, std::size_t N>
struct Elements<std::array<T, N>> {
    using Type = typename Elements<T>::Type;
    static constexpr int kCount = static_cast<int>(N) * Elements<T>::kCount;
    static Type& at(std::array<T, N>& member, int i) {
        return Elements<T>::at(member[i / Elements<T>::kCount], i % Elements<T>::kCount);
    }
};

template <class M>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
    using Record = C;
    using Type = M;
};

}  // namespace detail

// The member Member points to, from element index on: member<&Row::tc>(),
// member<&Row::params>(2).
template <auto Member>
constexpr auto member(int index = 0) {
    using Pointer = detail::MemberPointer<decltype(Member)>;
    using Record = typename Pointer::Record;
    using E = detail::Elements<typename Pointer::Type>;
    using T = typename E::Type;
    return MemberOf<Record, T>{[](Record& r, int i) -> T& { return E::at(r.*Member, i); }, index,
                               E::kCount - index};
}

// The same, with the member's public name: named<&Row::tc>(L"tc").
template <auto Member>
constexpr auto named(const wchar_t* name, int index = 0) {
    using Pointer = detail::MemberPointer<decltype(Member)>;
    auto m = member<Member>(index);
    m.name = name;
    m.isArray = !std::is_same_v<typename Pointer::Type,
                                typename detail::Elements<typename Pointer::Type>::Type>;
    return m;
}

// The rules of each kind of member, the same for every table.
class PropertyRowRules {
public:
    // A double from the row of id, converted; false, with value untouched, when there is no
    // row or its value is null. A unit member, when given, takes the row's [ValueUOM] (empty
    // without a row).
    // A value in unit converted to internal units (molecularWeight 1 for no mass basis).
    static double toInternal(const std::wstring& unit, double value, double molecularWeight);
    static bool readNumber(PropertyRowSource& rows, long id, Conversion conversion,
                           double molecularWeight, double& value, std::wstring* unit);
    // From [IntegerValue]: the low 16 bits, as a 16-bit column keeps them. From [DoubleValue]:
    // truncated toward zero; a value outside 16 bits is not set.
    static short readShort(PropertyRowSource& rows, long id, RowColumn column);
    static std::wstring readText(PropertyRowSource& rows, long id, RowColumn column,
                                 const wchar_t* defaultText);
    // Phase names compare without regard to case; "LIQUID" and "GAS" are older names. Any
    // other text (the cell phases among them) leaves the phase as it was.
    static void readPhase(PropertyRowSource& rows, long id, const wchar_t* defaultText,
                          PHASE& phase);

    // Each writes nothing for a member at its not-set value, so that its row stays as it is.
    static void writeNumber(PropertyRowWriter& rows, long id, double value,
                            const std::wstring* unit);
    static void writeShort(PropertyRowWriter& rows, long id, RowColumn column, short value);
    static void writeText(PropertyRowWriter& rows, long id, RowColumn column,
                          const std::wstring& value);
    // The cell phases have no stored name: they are not written.
    static void writePhase(PropertyRowWriter& rows, long id, PHASE phase);
};

template <class Record>
class PropertyRowTable {
public:
    using Number = MemberOf<Record, double>;
    using Short = MemberOf<Record, short>;
    using Text = MemberOf<Record, std::wstring>;
    using Phase = MemberOf<Record, PHASE>;
    // A unit name kept with its row of the unit table: read and written as a text.
    using Unit = MemberOf<Record, ResolvedUnit>;
    // The value a double takes without a stored value, from what was read before it; the
    // record's rows are at hand (a find moves them off the entry's own row).
    using Fallback = double (*)(const Record& record, PropertyRowSource& rows);

    struct Entry {
        long id;
        std::variant<Number, Short, Text, Phase, Unit> member;
        RowColumn column = RowColumn::DoubleValue;
        Text unit{};  // a double's unit, kept in [ValueUOM] of the same row
        Conversion conversion = Conversion::AsStored;
        double defaultValue = kNotSet;     // a double without a stored value takes this...
        Fallback fallback = nullptr;       // ...or this
        const wchar_t* defaultText = L"";  // an empty text or phase takes this
        // A double's quantity, as the internal unit its units convert to (null: not known).
        const wchar_t* quantity = nullptr;
    };

    // Appends entries in table order: the order of reading, writing and deleting.
    class Builder {
    public:
        using Defaults = std::span<const double>;
        using TextDefaults = std::span<const wchar_t* const>;

        void number(long id, Number value, Conversion conversion = Conversion::AsStored,
                    double defaultValue = kNotSet) {
            add({.id = id,
                 .member = value,
                 .conversion = conversion,
                 .defaultValue = defaultValue});
        }
        void number(long id, Number value, Conversion conversion, Fallback fallback) {
            add({.id = id, .member = value, .conversion = conversion, .fallback = fallback});
        }
        // A value with its unit member, and its quantity when it is known (the internal unit
        // of its units: L"Pa").
        void number(long id, Number value, Text unit, Conversion conversion = Conversion::AsStored,
                    const wchar_t* quantity = nullptr) {
            add({.id = id,
                 .member = value,
                 .unit = unit,
                 .conversion = conversion,
                 .quantity = quantity});
        }
        void shortInteger(long id, Short value, RowColumn column) {
            add({.id = id, .member = value, .column = column});
        }
        // A text or a unit (Text or Unit).
        template <class TextMember>
        void text(long id, TextMember value, RowColumn column, const wchar_t* defaultText = L"") {
            add({.id = id, .member = value, .column = column, .defaultText = defaultText});
        }
        void phase(long id, Phase value, const wchar_t* defaultText) {
            add({.id = id,
                 .member = value,
                 .column = RowColumn::TextValue,
                 .defaultText = defaultText});
        }

        // Runs at consecutive identifiers from firstId, over the elements of first (count:
        // to the end of the member), with their defaults in order (missing ones: none).
        void numbers(long firstId, Number first, Defaults defaults = {}, int count = -1) {
            for (int i = 0; i < countOf(first, count); ++i)
                number(firstId + i, first.at(i), Conversion::AsStored, defaultAt(defaults, i));
        }
        void shortIntegers(long firstId, Short first, RowColumn column, int count = -1) {
            for (int i = 0; i < countOf(first, count); ++i)
                shortInteger(firstId + i, first.at(i), column);
        }
        template <class TextMember>
        void texts(long firstId, TextMember first, RowColumn column, TextDefaults defaults = {},
                   int count = -1) {
            for (int i = 0; i < countOf(first, count); ++i)
                text(firstId + i, first.at(i), column,
                     i < std::ssize(defaults) ? defaults[i] : L"");
        }
        // A parameter set: its parameters, then its units, each run at its own identifiers.
        template <class TextMember>
        void parameterSet(long firstId, Number parameters, Defaults defaults, long firstUnitId,
                          TextMember units, RowColumn unitColumn, TextDefaults unitDefaults) {
            numbers(firstId, parameters, defaults);
            texts(firstUnitId, units, unitColumn, unitDefaults);
        }
        // Runs of equal parameter sets whose members are laid end to end, stride identifiers
        // apart: parameters then units at consecutive identifiers from firstId.
        template <class TextMember>
        void parameterSets(long firstId, long stride, int setCount, Number parameters,
                           Defaults defaults, TextMember units, RowColumn unitColumn,
                           TextDefaults unitDefaults) {
            const int parameterCount = parameters.count / setCount;
            const int unitCount = units.count / setCount;
            for (int s = 0; s < setCount; ++s) {
                const long id = firstId + stride * s;
                numbers(id, parameters.at(s * parameterCount), defaults, parameterCount);
                texts(id + parameterCount, units.at(s * unitCount), unitColumn, unitDefaults,
                      unitCount);
            }
        }

    private:
        friend class PropertyRowTable;

        void add(Entry entry) { entries_.push_back(std::move(entry)); }
        template <class M>
        static int countOf(const M& first, int count) {
            return count < 0 ? first.count : count;
        }
        static double defaultAt(Defaults defaults, int i) {
            return i < std::ssize(defaults) ? defaults[i] : kNotSet;
        }

        std::vector<Entry> entries_;
    };

    // molecularWeight: the member that per-mole conversions take, read before them.
    explicit PropertyRowTable(Builder builder, double Record::*molecularWeight = nullptr)
        : entries_(std::move(builder.entries_)), molecularWeight_(molecularWeight) {
        for (const Entry& entry : entries_)
            if (entry.defaultValue != kNotSet) defaults_.set(entry.id, entry.defaultValue);
    }
    PropertyRowTable(const PropertyRowTable&) = delete;
    PropertyRowTable& operator=(const PropertyRowTable&) = delete;

    // The default of the entry of id; kNotSet when it has none.
    double defaultOf(long id) const {
        double value = kNotSet;
        return defaults_.lookup(id, value) ? value : kNotSet;
    }

    // Fills every member from rows in table order: a member without a stored value takes its
    // entry's default or fallback (not set when it has neither).
    void read(Record& record, PropertyRowSource& rows) const {
        for (const Entry& entry : entries_)
            std::visit([&](const auto& m) { read(record, rows, entry, m.in(record)); },
                       entry.member);
    }

    // Fills every member from rows in table order as it is stored: a member without a stored
    // value is not set, and no value is converted (the editing records' view of the rows).
    void readStored(Record& record, PropertyRowSource& rows) const {
        for (const Entry& entry : entries_)
            std::visit([&](const auto& m) { readStored(record, rows, entry, m.in(record)); },
                       entry.member);
    }

    // Gives every member at its not-set value its entry's default (a number's default value,
    // a text's default text), in table order.
    void fillDefaults(Record& record) const {
        for (const Entry& entry : entries_) {
            if (const auto* number = std::get_if<Number>(&entry.member)) {
                double& value = number->in(record);
                if (value == kNotSet) value = entry.defaultValue;
            } else if (const auto* text = std::get_if<Text>(&entry.member)) {
                std::wstring& value = text->in(record);
                if (value.empty()) value = entry.defaultText;
            }
        }
    }

    // Converts every set number whose entry converts from its unit member to internal units,
    // in table order; the unit members keep their text.
    void convertToInternal(Record& record, double molecularWeight) const {
        for (const Entry& entry : entries_) {
            const auto* number = std::get_if<Number>(&entry.member);
            if (!number || entry.conversion == Conversion::AsStored) continue;
            double& value = number->in(record);
            if (value == kNotSet) continue;
            const std::wstring unit = entry.unit ? entry.unit.in(record) : std::wstring();
            const bool perMole = entry.conversion == Conversion::ToInternalPerMole;
            value = Rules::toInternal(unit, value, perMole ? molecularWeight : 1);
        }
    }

    const std::vector<Entry>& entries() const { return entries_; }

    // Writes every set member of record as a property row of materialID (on the materials
    // database at path; empty: the project's), with its unit where it has one, in one
    // transaction: a member at its not-set value leaves its row as it is, and a failure keeps
    // nothing. With the record as it was read (asRead), only the members that differ from it,
    // in value or unit, are written: a writer changes only what it changed, and what another
    // wrote meanwhile to the other members stays. Throws DbError.
    void write(const Record& record, long materialID, const Record* asRead = nullptr,
               const std::wstring& path = L"") const {
        PropertyRowWriter rows(materialID, path);
        for (const Entry& entry : entries_) {
            if (asRead && same(record, *asRead, entry)) continue;
            std::visit([&](const auto& m) { write(record, rows, entry, m.in(record)); },
                       entry.member);
        }
        rows.commit();
    }

    // Whether the member of entry (and its unit) is the same in both records.
    static bool same(const Record& a, const Record& b, const Entry& entry) {
        const bool sameValue =
            std::visit([&](const auto& m) { return sameValueOf(m.in(a), m.in(b)); }, entry.member);
        return sameValue && (!entry.unit || entry.unit.in(a) == entry.unit.in(b));
    }

    // Deletes every row of the table's identifiers of materialID (on the materials database
    // at path; empty: the project's), in one transaction. Throws DbError.
    void erase(long materialID, const std::wstring& path = L"") const {
        PropertyRowWriter rows(materialID, path);
        for (const Entry& entry : entries_) rows.erase(entry.id);
        rows.commit();
    }

private:
    using Rules = PropertyRowRules;

    template <class T>
    static bool sameValueOf(const T& a, const T& b) {
        return a == b;
    }
    static bool sameValueOf(const ResolvedUnit& a, const ResolvedUnit& b) {
        return a.name() == b.name();
    }

    void read(Record& record, PropertyRowSource& rows, const Entry& entry, double& value) const {
        const double molecularWeight = molecularWeight_ ? record.*molecularWeight_ : 1;
        std::wstring* unit = entry.unit ? &entry.unit.in(record) : nullptr;
        if (!Rules::readNumber(rows, entry.id, entry.conversion, molecularWeight, value, unit))
            value = entry.fallback ? entry.fallback(record, rows) : defaultOf(entry.id);
    }
    void read(Record&, PropertyRowSource& rows, const Entry& entry, short& value) const {
        value = Rules::readShort(rows, entry.id, entry.column);
    }
    void read(Record&, PropertyRowSource& rows, const Entry& entry, std::wstring& value) const {
        value = Rules::readText(rows, entry.id, entry.column, entry.defaultText);
    }
    void read(Record&, PropertyRowSource& rows, const Entry& entry, PHASE& value) const {
        Rules::readPhase(rows, entry.id, entry.defaultText, value);
    }
    void read(Record&, PropertyRowSource& rows, const Entry& entry, ResolvedUnit& value) const {
        value = ResolvedUnit(Rules::readText(rows, entry.id, entry.column, entry.defaultText));
    }

    void readStored(Record& record, PropertyRowSource& rows, const Entry& entry,
                    double& value) const {
        std::wstring* unit = entry.unit ? &entry.unit.in(record) : nullptr;
        if (!Rules::readNumber(rows, entry.id, Conversion::AsStored, 1, value, unit))
            value = kNotSet;
    }
    template <class T>
    void readStored(Record& record, PropertyRowSource& rows, const Entry& entry, T& value) const {
        Entry stored = entry;
        stored.defaultText = L"";
        read(record, rows, stored, value);
    }

    void write(const Record& record, PropertyRowWriter& rows, const Entry& entry,
               double value) const {
        Rules::writeNumber(rows, entry.id, value, entry.unit ? &entry.unit.in(record) : nullptr);
    }
    void write(const Record&, PropertyRowWriter& rows, const Entry& entry, short value) const {
        Rules::writeShort(rows, entry.id, entry.column, value);
    }
    void write(const Record&, PropertyRowWriter& rows, const Entry& entry,
               const std::wstring& value) const {
        Rules::writeText(rows, entry.id, entry.column, value);
    }
    void write(const Record&, PropertyRowWriter& rows, const Entry& entry, PHASE value) const {
        Rules::writePhase(rows, entry.id, value);
    }
    void write(const Record&, PropertyRowWriter& rows, const Entry& entry,
               const ResolvedUnit& value) const {
        Rules::writeText(rows, entry.id, entry.column, value.name());
    }

    std::vector<Entry> entries_;
    double Record::*molecularWeight_;
    Hash<long, double> defaults_;  // the default of every entry that has one, by identifier
};

}  // namespace qxm
