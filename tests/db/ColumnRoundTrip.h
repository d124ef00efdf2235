#pragma once

// One round-trip suite for the columns of every record set: a record set instantiates it
// with its own COLUMN list, and every column is written with a value of its own, read
// back, cleared with its not-set marker (which must store null) and read as its null value
// without a row.
//
//     struct CommonSetRows { ... };                       // see ColumnRoundTripTest.cpp
//     INSTANTIATE_TYPED_TEST_SUITE_P(CommonSet, ColumnRoundTrip, CommonSetRows);
//
// A record set on a read-only query instantiates ReadOnlyColumnRoundTrip instead: the rows
// are stored in the table behind the query, and every column must read its stored value
// and, when null, its null value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbValue.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {

// One column of a record set Set, reached through its getter and setter.
template <class Set>
struct ColumnCase {
    std::wstring name;
    std::function<void(Set&, int)> setSample;  // a value of its own for column number i
    std::function<bool(const Set&, int)> holdsSample;
    std::function<void(Set&)> setNotSet;
    std::function<bool(const Set&)> holdsNullValue;
    std::function<DbValue(int)> storedSample;  // the sample as the engine stores it
};

// The sample value of column number i of a type.
inline std::wstring sampleOf(const std::wstring*, int i) {
    return L"wert-ü-" + std::to_wstring(i);
}
inline double sampleOf(const double*, int i) {
    return 1000.25 + i;
}
inline long sampleOf(const long*, int i) {
    return 1000 + i;
}
inline DbValue stored(const std::wstring& value) {
    return toUtf8(value);
}
inline DbValue stored(double value) {
    return value;
}
inline DbValue stored(long value) {
    return static_cast<std::int64_t>(value);
}

template <class Set, class Value>
ColumnCase<Set> columnCase(const wchar_t* name, Value (Set::*get)() const,
                           void (Set::*set)(std::conditional_t<std::is_same_v<Value, std::wstring>,
                                                               const std::wstring&, Value>),
                           Value nullValue) {
    const Value* type = nullptr;
    Value notSet;
    if constexpr (std::is_same_v<Value, std::wstring>)
        notSet = kNotSetText;
    else if constexpr (std::is_same_v<Value, double>)
        notSet = kNotSet;
    else
        notSet = kNotSetInt;
    return {name,
            [=](Set& s, int i) { (s.*set)(sampleOf(type, i)); },
            [=](const Set& s, int i) { return (s.*get)() == sampleOf(type, i); },
            [=](Set& s) { (s.*set)(notSet); },
            [=](const Set& s) { return (s.*get)() == nullValue; },
            [=](int i) { return stored(sampleOf(type, i)); }};
}

// A COLUMN list entry as a case of Set: QXM_..._COLUMNS(QXM_ROUND_TRIP_CASE) inside a
// function that defines `using Set = ...;`.
#define QXM_ROUND_TRIP_CASE(Name, Type, NullValue)       \
    qxm::test::columnCase<Set, QXM_COLUMN_VALUE_##Type>( \
        L## #Name, &Set::Get##Name, &Set::Set##Name, QXM_COLUMN_VALUE_##Type(NullValue)),

// The database the rows of Rows are stored in: Rows::storePath(db) when it names one, the
// materials database otherwise.
template <class Rows>
std::wstring storePathOf(const SchemaDatabase& db) {
    if constexpr (requires { Rows::storePath(db); })
        return Rows::storePath(db);
    else
        return db.materialsPath();
}
// Whether a column of the row where is null, read with the engine past the record sets.
inline bool storedNull(const std::wstring& path, const std::wstring& table,
                       const std::wstring& where, const std::wstring& column) {
    Database database;
    database.Open(ConnectString::make(path, L""));
    Recordset rows(database);
    rows.SetFilter(where);
    rows.Open(RecordsetType::Dynaset, table);
    return !rows.IsEOF() && rows.IsFieldNull(column);
}

// Rows is the record set's side of the suite:
//     using Set = ...;
//     static Set* open(SchemaDatabase&);          // the set, open where a new row is added
//     static void setKey(Set&);                   // the key columns of the new row
//     static bool reopen(Set&);                   // the set on that row again
//     static std::vector<std::wstring> keyColumns();
//     static std::vector<ColumnCase<Set>> columns();
//     static const wchar_t* table;                // where the row is stored
//     static const wchar_t* rowFilter;            // a filter selecting it there
// and, optionally:
//     static std::wstring storePath(const SchemaDatabase&);   // see storePathOf
//     static void release();                      // gives up a set that is not a singleton
//     static const char* sqliteOnly;              // why the suite skips on the test server
template <class Rows>
class ColumnRoundTrip : public ::testing::Test {
protected:
    using Set = typename Rows::Set;

    ~ColumnRoundTrip() override {
        if constexpr (requires { Rows::release(); }) Rows::release();
    }
    void SetUp() override {
        if constexpr (requires { Rows::sqliteOnly; }) QXM_SQLITE_ONLY(Rows::sqliteOnly);
    }

    // The columns that are not part of the key.
    static std::vector<ColumnCase<Set>> valueColumns() {
        std::vector<ColumnCase<Set>> values;
        const auto keys = Rows::keyColumns();
        for (auto& column : Rows::columns())
            if (std::find(keys.begin(), keys.end(), column.name) == keys.end())
                values.push_back(column);
        return values;
    }

    SchemaDatabase db;
    RecordingMessageHandler messages;
};

TYPED_TEST_SUITE_P(ColumnRoundTrip);

TYPED_TEST_P(ColumnRoundTrip, EveryColumnKeepsItsValueAndItsMarkerStoresNull) {
    using Rows = TypeParam;
    auto* set = Rows::open(this->db);
    ASSERT_NE(set, nullptr);
    const auto columns = this->valueColumns();
    set->AddNew();
    Rows::setKey(*set);
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i].setSample(*set, static_cast<int>(i));
    set->Update();

    ASSERT_TRUE(Rows::reopen(*set));
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_TRUE(columns[i].holdsSample(*set, static_cast<int>(i))) << toUtf8(columns[i].name);

    set->Edit();
    for (const auto& column : columns) column.setNotSet(*set);
    set->Update();
    ASSERT_TRUE(Rows::reopen(*set));
    for (const auto& column : columns) {
        EXPECT_TRUE(column.holdsNullValue(*set)) << toUtf8(column.name);
        EXPECT_TRUE(
            storedNull(storePathOf<Rows>(this->db), Rows::table, Rows::rowFilter, column.name))
            << toUtf8(column.name) << " stores null";
    }
    EXPECT_TRUE(this->messages.empty());
}

template <class Rows>
void expectNullValuesWithoutARow(SchemaDatabase& db) {
    auto* set = Rows::open(db);
    ASSERT_NE(set, nullptr);
    set->CloseSet();
    for (const auto& column : Rows::columns())
        EXPECT_TRUE(column.holdsNullValue(*set)) << toUtf8(column.name);
}

TYPED_TEST_P(ColumnRoundTrip, WithoutARowEveryColumnReadsItsNullValue) {
    expectNullValuesWithoutARow<TypeParam>(this->db);
}

REGISTER_TYPED_TEST_SUITE_P(ColumnRoundTrip, EveryColumnKeepsItsValueAndItsMarkerStoresNull,
                            WithoutARowEveryColumnReadsItsNullValue);

// The read-only side: Rows gives Set, keyColumns(), columns(), table (the table behind the
// query), storePath optionally, release optionally, and
//     static void setKey(Recordset&);             // the key columns of a stored row
//     static Set* open(SchemaDatabase&);          // the set on the stored rows, in order
template <class Rows>
class ReadOnlyColumnRoundTrip : public ColumnRoundTrip<Rows> {
protected:
    // Two rows behind the query: a sample in every column, then only the key.
    void storeRows() {
        Database database;
        database.Open(ConnectString::make(storePathOf<Rows>(this->db), L""));
        Recordset rows(database);
        rows.Open(RecordsetType::Table, Rows::table);
        const auto columns = this->valueColumns();
        rows.AddNew();
        Rows::setKey(rows);
        for (std::size_t i = 0; i < columns.size(); ++i)
            rows.SetValue(rows.GetFieldIndex(columns[i].name),
                          columns[i].storedSample(static_cast<int>(i)));
        rows.Update();
        rows.AddNew();
        Rows::setKey(rows);
        rows.Update();
    }
};

TYPED_TEST_SUITE_P(ReadOnlyColumnRoundTrip);

TYPED_TEST_P(ReadOnlyColumnRoundTrip, EveryColumnReadsItsStoredValueAndNullAsItsNullValue) {
    using Rows = TypeParam;
    this->storeRows();
    auto* set = Rows::open(this->db);
    ASSERT_NE(set, nullptr);
    const auto columns = this->valueColumns();
    ASSERT_FALSE(set->IsEOF());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_TRUE(columns[i].holdsSample(*set, static_cast<int>(i))) << toUtf8(columns[i].name);
    set->MoveNext();
    ASSERT_FALSE(set->IsEOF());
    for (const auto& column : columns)
        EXPECT_TRUE(column.holdsNullValue(*set)) << toUtf8(column.name) << " when null";
    set->MoveNext();
    EXPECT_TRUE(set->IsEOF());
    EXPECT_TRUE(this->messages.empty());
}

TYPED_TEST_P(ReadOnlyColumnRoundTrip, WithoutARowEveryColumnReadsItsNullValue) {
    expectNullValuesWithoutARow<TypeParam>(this->db);
}

REGISTER_TYPED_TEST_SUITE_P(ReadOnlyColumnRoundTrip,
                            EveryColumnReadsItsStoredValueAndNullAsItsNullValue,
                            WithoutARowEveryColumnReadsItsNullValue);

}  // namespace qxm::test
