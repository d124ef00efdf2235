#pragma once

// An editing record states its property rows once, as a field list: one line per member,
// FIELD(Kind, Member, ...), in table order, the order of reading, writing and deleting rows.
// The record's values struct declares its members from the list (QXM_FIELD_MEMBER), and its
// property table is built from the same list in the record's source file (QXM_FIELD_ENTRY):
//
//     #define QXM_EXAMPLE_FIELDS(FIELD)
//         FIELD(ValueWithUnit, TCrit, kCriticalTemperature, TCritUOM, ToInternal, L"K")
//         FIELD(Values, MuLParam, 7, kLiquidViscosityParameters, kSevenParameters)
//
//     struct ExampleValues {
//         QXM_EXAMPLE_FIELDS(QXM_FIELD_MEMBER)
//     };
//
// (each line of the list ending in a backslash; comments in it as /* */). The kinds, with
// the members each declares:
//
//     FIELD(Value, Member, Id)                   double, in [DoubleValue]
//     FIELD(ValueWithUnit, Member, Id, UnitMember, Conversion, Quantity)
//                                                double, and std::wstring UnitMember in
//                                                [ValueUOM] of the same row
//     FIELD(Values, Member, Count, FirstId, Defaults)
//                                                std::array<double, Count>, in [DoubleValue]
//     FIELD(Units, Member, Count, FirstId, UnitDefaults)
//                                                std::array<std::wstring, Count>, in [ValueUOM]
//     FIELD(Unit, Member, Id)                    std::wstring, in [ValueUOM]
//     FIELD(Text, Member, Id)                    std::wstring, in [TextValue]
//     FIELD(Shorts, Member, Count, FirstId)      std::array<short, Count>, in [DoubleValue]
//
// Id and FirstId name identifiers of PropertyIds.h (a run from FirstId: consecutive
// identifiers); Conversion is AsStored, ToInternal or ToInternalPerMole, and Quantity the
// internal unit the member's units convert to (L"Pa"), nullptr when not known; Defaults and
// UnitDefaults name the parameter-set defaults of the records (kNoDefaults, kNoUnits: none).
// Conversions and defaults apply only when a record converts its rows to internal units.
// Every member starts not set. A record may add kinds of its own (QXM_FIELD_MEMBER_Kind and
// QXM_FIELD_ENTRY_Kind).

#include <array>
#include <string>

#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/platform/NotSet.h"

// In the values struct: the members of one line of a field list.
#define QXM_FIELD_MEMBER(Kind, Member, ...) QXM_FIELD_MEMBER_##Kind(Member, __VA_ARGS__)

#define QXM_FIELD_MEMBER_Value(Member, Id) double Member = ::qxm::kNotSet;
#define QXM_FIELD_MEMBER_ValueWithUnit(Member, Id, UnitMember, Conversion, Quantity) \
    double Member = ::qxm::kNotSet;                                                  \
    std::wstring UnitMember;
#define QXM_FIELD_MEMBER_Values(Member, Count, FirstId, Defaults) \
    std::array<double, Count> Member = ::qxm::notSetValues<Count>();
#define QXM_FIELD_MEMBER_Units(Member, Count, FirstId, UnitDefaults) \
    std::array<std::wstring, Count> Member;
#define QXM_FIELD_MEMBER_Unit(Member, Id) std::wstring Member;
#define QXM_FIELD_MEMBER_Text(Member, Id) std::wstring Member;
#define QXM_FIELD_MEMBER_Shorts(Member, Count, FirstId) \
    std::array<short, Count> Member = ::qxm::notSetShorts<Count>();
