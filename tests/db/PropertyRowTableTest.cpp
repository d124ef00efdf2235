#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MaterialRows.h"
#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "db/PropertyRowTable.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"

namespace {

using qxm::Conversion;
using qxm::kNotSet;
using qxm::kNotSetInt;
using qxm::kNotSetShort;
using qxm::member;
using qxm::RowColumn;
using qxm::test::SchemaDatabase;

// A record of a few members of every kind.
struct Row {
    double mw = kNotSet;
    double tc = kNotSet;
    std::wstring tcUnit;
    double cp = kNotSet;  // per mole
    double zc = kNotSet;  // falls back to the stored boiling point's row
    std::array<double, 3> params{kNotSet, kNotSet, kNotSet};
    std::array<std::wstring, 2> units;
    std::array<short, 2> atoms{kNotSetShort, kNotSetShort};  // kept in [DoubleValue]
    short atomicNumber = kNotSetShort;                       // kept in [IntegerValue]
    std::wstring note;                                       // [TextValue], else [ValueUOM]
    PHASE phase = LIQUID1;

    bool operator==(const Row&) const = default;
};

using Table = qxm::PropertyRowTable<Row>;

const Table& table() {
    static const Table table = [] {
        static constexpr std::array<double, 3> kParamDefaults = {kNotSet, 0, 1000};
        static constexpr std::array<const wchar_t*, 2> kUnitDefaults = {L"kg/Cubic m", L"K"};
        Table::Builder b;
        b.number(1, member<&Row::mw>(), Conversion::AsStored, 18.02);
        b.number(31, member<&Row::tc>(), member<&Row::tcUnit>(), Conversion::ToInternal);
        b.number(71, member<&Row::cp>(), Conversion::ToInternalPerMole);
        b.number(34, member<&Row::zc>(), Conversion::AsStored,
                 [](const Row&, qxm::PropertyRowSource& rows) {
                     return rows.find(35) ? rows.doubleValue() : 0.229;
                 });
        b.parameterSet(119, member<&Row::params>(), kParamDefaults, 126, member<&Row::units>(),
                       RowColumn::ValueUOM, kUnitDefaults);
        b.shortIntegers(48, member<&Row::atoms>(), RowColumn::DoubleValue);
        b.shortInteger(38, member<&Row::atomicNumber>(), RowColumn::IntegerValue);
        b.text(4, member<&Row::note>(), RowColumn::TextOrUnit);
        b.phase(30, member<&Row::phase>(), L"Vapor");
        return Table(std::move(b), &Row::mw);
    }();
    return table;
}

// Every identifier of the table, in table order.
const std::vector<long> kTableIDs = {1, 31, 71, 34, 119, 120, 121, 126, 127, 48, 49, 38, 4, 30};

// The value columns of a row; the not-set markers stand for null.
using Stored = qxm::test::StoredProperty;

class PropertyRowTableTest : public ::testing::Test {
protected:
    // The row (material, property) read past the record sets; nullopt when there is none.
    std::optional<Stored> stored(long material, long property) {
        return qxm::test::storedProperty(db, material, property);
    }
    void store(long material, long property, const Stored& row) {
        db.setProperty(material, property, row.value, row.unit, row.text, row.integer);
    }
    Row read(long material) {
        Row row;
        qxm::SeekingPropertyRows rows(material);
        table().read(row, rows);
        return row;
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(PropertyRowTableTest, ReadFillsMembersWithConversionsAndDefaults) {
    store(10, 1, {46.07});
    store(10, 31, {240.77, L"C"});
    store(10, 71, {2.44, L"KJ/kg-K"});
    store(10, 35, {0.31});  // not in the table: only the fallback of 34 reads it
    store(10, 119, {5, L"ignored"});
    store(10, 126, {kNotSet, L"kmole/Cubic m"});
    store(10, 48, {6.9});
    store(10, 49, {70000});  // not a 16-bit value
    store(10, 38, {kNotSet, L"", L"", 8});
    store(10, 4, {kNotSet, L"unit text"});
    store(10, 30, {kNotSet, L"", L"gas"});

    const Row row = read(10);
    EXPECT_EQ(row.mw, 46.07);
    EXPECT_DOUBLE_EQ(row.tc, 513.92);
    EXPECT_EQ(row.tcUnit, L"C");
    EXPECT_DOUBLE_EQ(row.cp, 2440 * 46.07);
    EXPECT_EQ(row.zc, 0.31);
    EXPECT_EQ(row.params, (std::array<double, 3>{5, 0, 1000}));
    EXPECT_EQ(row.units, (std::array<std::wstring, 2>{L"kmole/Cubic m", L"K"}));
    EXPECT_EQ(row.atoms, (std::array<short, 2>{6, kNotSetShort}));
    EXPECT_EQ(row.atomicNumber, 8);
    EXPECT_EQ(row.note, L"unit text");
    EXPECT_EQ(row.phase, VAPOR);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PropertyRowTableTest, AMaterialWithoutRowsReadsAsTheDefaults) {
    store(11, 1, {44});  // another material's row
    Row expected;
    expected.mw = 18.02;
    expected.zc = 0.229;
    expected.params = {kNotSet, 0, 1000};
    expected.units = {L"kg/Cubic m", L"K"};
    expected.phase = VAPOR;
    EXPECT_EQ(read(10), expected);
    EXPECT_EQ(read(-1), expected) << "-1 names no material";
}

TEST_F(PropertyRowTableTest, SixteenBitValuesFromTheDoubleColumnAreTruncatedOrNotSet) {
    const std::pair<double, short> cases[] = {{6.9, 6},
                                              {-6.9, -6},
                                              {32767, 32767},
                                              {-32768, -32768},
                                              {32768, kNotSetShort},
                                              {-1e10, kNotSetShort},
                                              {kNotSet, kNotSetShort}};
    for (const auto& [value, expected] : cases) {
        store(10, 48, {value});
        EXPECT_EQ(read(10).atoms[0], expected) << value;
    }
}

// A row source filled by one query gives the same record as a seek per identifier.
TEST_F(PropertyRowTableTest, AnyRowSourceFillsTheSameRecord) {
    class MapRows : public qxm::PropertyRowSource {
    public:
        std::map<long, Stored> rows;
        bool find(long id) override {
            current_ = rows.find(id);
            return current_ != rows.end();
        }
        double doubleValue() const override { return current_->second.value; }
        std::wstring valueUOM() const override { return current_->second.unit; }
        std::wstring textValue() const override { return current_->second.text; }
        long integerValue() const override { return current_->second.integer; }

    private:
        std::map<long, Stored>::const_iterator current_;
    };
    MapRows map;
    map.rows = {{1, {46.07}},
                {31, {500, L"K"}},
                {71, {2.44, L"KJ/kg-K"}},
                {120, {3}},
                {127, {kNotSet, L"", L"", 1}},
                {49, {7}},
                {4, {kNotSet, L"", L"VOC"}},
                {30, {kNotSet, L"", L"Solid"}}};
    for (const auto& [id, row] : map.rows) store(10, id, row);
    Row fromMap;
    table().read(fromMap, map);
    EXPECT_EQ(fromMap, read(10));
    EXPECT_EQ(fromMap.phase, SOLID);
}

TEST_F(PropertyRowTableTest, WriteStoresSetMembersWithTheirUnitsAndSkipsNotSetOnes) {
    store(10, 31, {600, L"K"});
    store(10, 71, {5, L"J/kmole-K"});
    store(10, 48, {1, L"", L"", 42});
    store(10, 30, {kNotSet, L"", L"Liquid1"});
    Row row;
    row.tc = 100;
    row.tcUnit = L"C";
    row.params[0] = 7;
    row.units[0] = L"kg/Cubic m";
    row.atoms[0] = 6;
    row.atomicNumber = 8;
    row.note = L"HAP";
    row.phase = SOLID;
    table().write(row, 10);

    EXPECT_EQ(stored(10, 31), (Stored{100, L"C"}));
    EXPECT_EQ(stored(10, 71), (Stored{5, L"J/kmole-K"})) << "not set: the row stays";
    EXPECT_EQ(stored(10, 119), (Stored{7}));
    EXPECT_EQ(stored(10, 126), (Stored{kNotSet, L"kg/Cubic m"}));
    EXPECT_EQ(stored(10, 48), (Stored{6, L"", L"", 42})) << "[IntegerValue] is not touched";
    EXPECT_EQ(stored(10, 38), (Stored{kNotSet, L"", L"", 8}));
    EXPECT_EQ(stored(10, 4), (Stored{kNotSet, L"", L"HAP"}));
    EXPECT_EQ(stored(10, 30), (Stored{kNotSet, L"", L"Solid"}));
    for (long id : {1, 34, 120, 121, 127, 49})
        EXPECT_EQ(stored(10, id), std::nullopt) << "not set: no row for " << id;

    row.phase = CELL1;  // no stored name: the phase row stays
    table().write(row, 10);
    EXPECT_EQ(stored(10, 30), (Stored{kNotSet, L"", L"Solid"}));
}

TEST_F(PropertyRowTableTest, WrittenRowsReadBackAsTheRecord) {
    Row row;
    row.mw = 46.07;
    row.tc = 500;
    row.tcUnit = L"K";
    row.zc = 0.25;
    row.params = {1, 2, 3};
    row.units = {L"kmole/Cubic m", L"C"};
    row.atoms = {6, 1};
    row.atomicNumber = 8;
    row.note = L"VOC";
    row.phase = LIQUID2;
    table().write(row, 10);
    EXPECT_EQ(read(10), row);
}

TEST_F(PropertyRowTableTest, EraseRemovesExactlyTheTablesRowsOfTheMaterial) {
    for (long id : kTableIDs) {
        store(10, id, {1});
        store(11, id, {2});
    }
    store(10, 35, {3});
    table().erase(10);
    for (long id : kTableIDs) {
        EXPECT_EQ(stored(10, id), std::nullopt) << id;
        EXPECT_EQ(stored(11, id), (Stored{2})) << "another material's row " << id;
    }
    EXPECT_EQ(stored(10, 35), (Stored{3})) << "not an identifier of the table";
}

// A trigger refuses one identifier after others have been written or deleted: nothing of
// the call is kept, and nothing of the failed call is left for the next.
TEST_F(PropertyRowTableTest, AFailurePartWayLeavesTheRowsAsTheyWere) {
    struct Case {
        const char* what;
        bool erases;
        const wchar_t* trigger;
    };
    const Case cases[] = {
        {"write", false,
         L"BEFORE INSERT ON [ActualMaterialProperty] WHEN NEW.[MaterialPropertyID] = 38"},
        {"erase", true,
         L"BEFORE DELETE ON [ActualMaterialProperty] WHEN OLD.[MaterialPropertyID] = 38"},
    };
    for (const Case& c : cases) {
        store(10, 1, {30});
        store(10, 31, {600, L"K"});
        if (c.erases) store(10, 38, {kNotSet, L"", L"", 6});
        db.execute(std::wstring(L"CREATE TRIGGER [refuse] ") + c.trigger +
                   L" BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Row row = read(10);
        row.tc = 100;
        row.params[0] = 7;
        row.atomicNumber = 8;
        const auto run = [&] { c.erases ? table().erase(10) : table().write(row, 10); };

        EXPECT_THROW(run(), qxm::DbError) << c.what;
        EXPECT_EQ(stored(10, 1), (Stored{30})) << c.what;
        EXPECT_EQ(stored(10, 31), (Stored{600, L"K"})) << c.what;
        EXPECT_EQ(stored(10, 119), std::nullopt) << c.what;

        db.execute(L"DROP TRIGGER [refuse]");
        // The failed row is not left in an edit that a later update would store.
        EXPECT_THROW(CMaterialPropertySet::Instance()->Update(), qxm::DbError) << c.what;
        EXPECT_EQ(stored(10, 38).has_value(), c.erases) << c.what;
        run();
        EXPECT_EQ(stored(10, 31), c.erases ? std::nullopt : std::optional<Stored>({100, L"K"}))
            << c.what << " again";
        for (long id : kTableIDs) db.eraseProperty(10, id);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PropertyRowTableTest, AWriteToAMissingDatabaseIsAnErrorShownOnce) {
    QXM_SQLITE_ONLY("a database file removed");
    CMaterialPropertySet::Destroy();
    std::filesystem::remove(db.materialsFile());
    Row row;
    row.mw = 30;
    EXPECT_THROW(table().write(row, 10), qxm::DbError);
    EXPECT_THROW(table().erase(10), qxm::DbError);
    EXPECT_EQ(messages.texts().size(), 2u) << "one message of the engine per call";
}

TEST_F(PropertyRowTableTest, MaterialMinusOneIsNeitherWrittenNorDeleted) {
    store(10, 1, {30});
    Row row;
    row.mw = 44;
    EXPECT_THROW(table().write(row, -1), qxm::DbError);
    EXPECT_THROW(table().erase(-1), qxm::DbError);
    EXPECT_EQ(stored(-1, 1), std::nullopt);
    EXPECT_EQ(stored(10, 1), (Stored{30}));
}

TEST_F(PropertyRowTableTest, RedirectionNamesTheMaterialOfTheRows) {
    store(5, 469, {kNotSet, L"", L"", 77});
    store(6, 469, {});  // a redirection row without an integer
    qxm::SeekingPropertyRows redirected(5), unset(6), none(7), noMaterial(-1);
    EXPECT_EQ(qxm::redirectionTarget(redirected), 77);
    EXPECT_EQ(qxm::redirectionTarget(unset), std::nullopt);
    EXPECT_EQ(qxm::redirectionTarget(none), std::nullopt);
    EXPECT_EQ(qxm::redirectionTarget(noMaterial), std::nullopt);
}

}  // namespace
