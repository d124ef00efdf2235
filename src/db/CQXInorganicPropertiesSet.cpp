#include "qxmaterial/db/CQXInorganicPropertiesSet.h"

#include <utility>

#include "PropertyFieldTable.h"

namespace qxm {
namespace {

using V = InorganicValues;
using Table = PropertyRowTable<V>;
using namespace property;

constexpr int kRangeUnitCount = kInorganicUnitCount - 1;  // kept in the range
// The heat-capacity unit follows the range's parameters and its other units.
constexpr int kHeatCapacityUnit = kInorganicParameterCount + kRangeUnitCount;
constexpr RowColumn kUnit = RowColumn::ValueUOM;

// Range S of the ranges member Ranges: its parameters, then its first three units, at
// consecutive identifiers from base. Members are named as in C++: "SolidRanges[0].Param[3]".
template <auto Ranges, int S>
void addRange(Table::Builder& b, long base, const std::wstring& rangesName) {
    const std::wstring range = rangesName + L"[" + std::to_wstring(S) + L"]";
    static const std::wstring paramName = range + L".Param";
    static const std::wstring unitName = range + L".UOM";
    b.numbers(base,
              {[](V& v, int i) -> double& { return (v.*Ranges)[S].Param[i]; }, 0,
               kInorganicParameterCount, paramName.c_str(), true},
              defaults::kInorganicRange);
    b.texts(base + kInorganicParameterCount,
            Table::Text{[](V& v, int i) -> std::wstring& { return (v.*Ranges)[S].UOM[i]; }, 0,
                        kRangeUnitCount, unitName.c_str(), true},
            kUnit, defaults::units::kInorganicRange);
}

template <auto Ranges, int... S>
void addRanges(Table::Builder& b, long firstBase, const wchar_t* rangesName,
               std::integer_sequence<int, S...>) {
    (addRange<Ranges, S>(b, firstBase + kInorganicRangeStride * S, rangesName), ...);
}

// The heat-capacity units of the ranges from firstBase, one member element per range.
void addHeatCapacityUnits(Table::Builder& b, long firstBase, Table::Text units) {
    for (int i = 0; i < units.count; ++i)
        b.text(firstBase + kInorganicRangeStride * i + kHeatCapacityUnit, units.at(i), kUnit,
               defaults::units::kInorganicRange[kRangeUnitCount]);
}

#define QXM_FIELD_ENTRY_Ranges(Member, Count, FirstBase)              \
    addRanges<&V::Member>(b, ::qxm::property::FirstBase, L## #Member, \
                          std::make_integer_sequence<int, Count>());
#define QXM_FIELD_ENTRY_RangeUnits(Member, Count, FirstBase) \
    addHeatCapacityUnits(b, ::qxm::property::FirstBase, QXM_RECORD_FIELD(Member));

// Table order is the order of the field list. Its defaults apply only in
// ConvertUserToInternalUnits.
const Table& inorganicTable() {
    static const Table table = [] {
        Table::Builder b;
        QXM_INORGANIC_FIELDS(QXM_FIELD_ENTRY)
        return Table(std::move(b));
    }();
    return table;
}

}  // namespace

template <>
struct RecordRows<CQXInorganicPropertiesSet>
    : PropertyRowsOnly<CQXInorganicPropertiesSubClass, InorganicValues, inorganicTable> {};

template class PropertyRecordFamily<CQXInorganicPropertiesSet, CQXInorganicPropertiesSubClass,
                                    InorganicValues>;

}  // namespace qxm

CQXInorganicPropertiesSubClass::~CQXInorganicPropertiesSubClass() = default;

QXM_DEFINE_RECORD_SINGLETON(CQXInorganicPropertiesSet)

void CQXInorganicPropertiesSet::ClearLocalValues() {
    static_cast<qxm::InorganicValues&>(*this) = qxm::InorganicValues();
}

void CQXInorganicPropertiesSet::ConvertUserToInternalUnits() {
    for (CQXInorganicPropertiesSubClass& row : rows) qxm::inorganicTable().fillDefaults(row);
    setCurrent();
}
