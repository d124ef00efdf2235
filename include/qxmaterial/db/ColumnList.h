#pragma once

#include <string>

// A record set declares its columns once, as a list of COLUMN(Name, Type, NullValue) in
// field-exchange order; its getters and setters, its column identifiers and the names it
// binds all derive from that list:
//
//     #define QXM_PROPERTY_ROW_COLUMNS(COLUMN)
//         COLUMN(MaterialID, Long, qxm::kNotSetInt)
//         COLUMN(DoubleValue, Double, qxm::kNotSet)
//         COLUMN(ValueUOM, Text, qxm::kNotSetText)
//
// (each line of the list ending in a backslash).
//
// Type is Text (wide string), Double or Long (32-bit signed). NullValue is what the getter
// gives when the column is null or there is no current row; the setter stores null when
// given the not-set marker of its type.

#define QXM_COLUMN_VALUE_Text std::wstring
#define QXM_COLUMN_VALUE_Double double
#define QXM_COLUMN_VALUE_Long long
#define QXM_COLUMN_ARGUMENT_Text const std::wstring&
#define QXM_COLUMN_ARGUMENT_Double double
#define QXM_COLUMN_ARGUMENT_Long long

// In the class: the getter and setter of one column.
#define QXM_COLUMN_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_VALUE_##Type Get##Name() const;      \
    void Set##Name(QXM_COLUMN_ARGUMENT_##Type value);

// In the source file: the identifier (k + name) and the bound name of one column.
#define QXM_COLUMN_ID(Name, Type, NullValue) k##Name,
#define QXM_COLUMN_NAME(Name, Type, NullValue) L## #Name,
#define QXM_COLUMN_NARROW_NAME(Name, Type, NullValue) #Name,

// In the source file, for a class whose columns are reached through columns() (a
// qxm::BoundRecordset): the bodies of the getter and setter of one column.
#define QXM_COLUMN_DEFINITIONS(Class, Name, Type, NullValue)                            \
    QXM_COLUMN_VALUE_##Type Class::Get##Name() const {                                  \
        return columns().get(k##Name, static_cast<QXM_COLUMN_VALUE_##Type>(NullValue)); \
    }                                                                                   \
    void Class::Set##Name(QXM_COLUMN_ARGUMENT_##Type value) {                           \
        columns().set(k##Name, value);                                                  \
    }
