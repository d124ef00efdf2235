#pragma once

// The property table of an editing record, built from its field list (PropertyFieldList.h):
// each line adds its entries in list order, to a Table::Builder b, for the members of the
// record's values V (aliases the source file defines).
//
//     const Table& transportTable() {
//         static const Table table = [] {
//             Table::Builder b;
//             QXM_TRANSPORT_FIELDS(QXM_FIELD_ENTRY)
//             return Table(std::move(b));
//         }();
//         return table;
//     }

#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "PropertyRowTable.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyIds.h"

#define QXM_FIELD_ENTRY(Kind, Member, ...) QXM_FIELD_ENTRY_##Kind(Member, __VA_ARGS__)

#define QXM_FIELD_ENTRY_Value(Member, Id) b.number(::qxm::property::Id, QXM_RECORD_FIELD(Member));
#define QXM_FIELD_ENTRY_ValueWithUnit(Member, Id, UnitMember, HowConverted, Quantity)     \
    b.number(::qxm::property::Id, QXM_RECORD_FIELD(Member), QXM_RECORD_FIELD(UnitMember), \
             ::qxm::Conversion::HowConverted, Quantity);
#define QXM_FIELD_ENTRY_Values(Member, Count, FirstId, Defaults) \
    b.numbers(::qxm::property::FirstId, QXM_RECORD_FIELD(Member), ::qxm::defaults::Defaults);
#define QXM_FIELD_ENTRY_Units(Member, Count, FirstId, UnitDefaults)                         \
    b.texts(::qxm::property::FirstId, QXM_RECORD_FIELD(Member), ::qxm::RowColumn::ValueUOM, \
            ::qxm::defaults::units::UnitDefaults);
#define QXM_FIELD_ENTRY_Unit(Member, Id) \
    b.text(::qxm::property::Id, QXM_RECORD_FIELD(Member), ::qxm::RowColumn::ValueUOM);
#define QXM_FIELD_ENTRY_Text(Member, Id) \
    b.text(::qxm::property::Id, QXM_RECORD_FIELD(Member), ::qxm::RowColumn::TextValue);
#define QXM_FIELD_ENTRY_Shorts(Member, Count, FirstId)                  \
    b.shortIntegers(::qxm::property::FirstId, QXM_RECORD_FIELD(Member), \
                    ::qxm::RowColumn::DoubleValue);
