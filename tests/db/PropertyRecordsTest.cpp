#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MaterialRows.h"
#include "SchemaDatabase.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::kNotSet;
using qxm::kNotSetInt;
using qxm::kNotSetShort;
using qxm::test::SchemaDatabase;

// The value columns of a property row; the not-set markers stand for null.
using Stored = qxm::test::StoredProperty;
using Rows = std::map<long, Stored>;

// A member of a record as the property tables name it: a run of count members from the
// identifier id (an array member when count > 1).
struct Expected {
    const wchar_t* name;
    long id;
    int count = 1;
    long stride = 1;
};

// The property tables of the four records, transcribed member by member.
const std::vector<Expected> kPureComp = {
    {L"MolecularWeight", 1},
    {L"TCrit", 31},
    {L"PCrit", 32},
    {L"VCrit", 33},
    {L"ZCrit", 34},
    {L"TFreeze", 36},
    {L"TBoil", 35},
    {L"DHForm", 58},
    {L"DGForm", 59},
    {L"AcentricFact", 372},
    {L"Property373", 373},
    {L"Property374", 374},
    {L"DipoleMoment", 375},
    {L"SG", 376},
    {L"API", 377},
    {L"Property378", 378},
    {L"Property379", 379},
    {L"Property60", 60},
    {L"Property62", 62},
    {L"HCom", 61},
    {L"Property380", 380},
    {L"Property381", 381},
    {L"Property382", 382},
    {L"Property383", 383},
    {L"Property384", 384},
    {L"VLStd", 385},
    {L"RKTZRA", 64},
    {L"Property386", 386},
    {L"Property387", 387},
    {L"Property388", 388},
    {L"Property389", 389},
    {L"Property390", 390},
    {L"VLAtTB", 391},
    {L"DHVLAtTB", 63},
    {L"NoAtom", 48, 10},
    {L"Property392", 392},
    {L"Property393", 393},
    {L"Property394", 394},
    {L"Property395", 395},
    {L"DHFormSolid", 396},
    {L"DGFormSolid", 397},
    {L"Property398", 398},
    {L"BOD", 65},
    {L"BTUContent", 70},
    {L"COD", 66},
    {L"Nitrogen", 69},
    {L"ThOD", 67},
    {L"TOC", 68},
    {L"AtomNo", 38, 10},
    {L"Phase", 30},
};
// Members kept with a unit in [ValueUOM] of their own row.
const std::vector<std::wstring> kPureCompWithUnit = {
    L"TCrit",       L"PCrit",       L"VCrit",       L"TFreeze",      L"TBoil",       L"DHForm",
    L"DGForm",      L"Property373", L"Property374", L"DipoleMoment", L"Property378", L"Property379",
    L"Property60",  L"Property62",  L"HCom",        L"Property381",  L"Property384", L"VLStd",
    L"Property387", L"Property388", L"VLAtTB",      L"DHVLAtTB",     L"Property392", L"DHFormSolid",
    L"DGFormSolid", L"Property398", L"BOD",         L"BTUContent",   L"COD",         L"Nitrogen",
    L"ThOD",        L"TOC"};

const std::vector<Expected> kThermo = {
    {L"ConstHeatCapacity", 71},  {L"ConstLiquidDensity", 113}, {L"ConstSolidDensity", 114},
    {L"VoidFraction", 116},      {L"ConstVaporPressure", 137}, {L"ConstHeatOfVaporization", 149},
    {L"Properties408", 408, 12}, {L"SolDensParam", 420, 7},    {L"SolDensUOM", 427, 2},
    {L"LiqDensParam", 119, 7},   {L"LiqDensUOM", 126, 2},      {L"AntParam", 138, 9},
    {L"AntUOM", 147, 2},         {L"DHVLParam", 150, 7},       {L"DHVLUOM", 157, 2},
    {L"CPSolParam", 429, 7},     {L"CPSolUOM", 436, 2},        {L"CPLiqParam", 94, 7},
    {L"CPLiqUOM", 101, 2},       {L"CPIdealGasParam", 72, 7},  {L"CPIdealGasUOM", 79, 2},
    {L"Properties438", 438, 7},  {L"WatSolParam", 445, 5},     {L"WatSolUOM", 450},
    {L"Properties451", 451, 3},  {L"Property454", 454},        {L"Properties455", 455, 3},
    {L"Property458", 458},       {L"VSolParam", 128, 7},       {L"VSolUOM", 135, 2},
    {L"CPSPO1Param", 103, 8},    {L"CPSPO1UOM", 111, 2},       {L"SolAntParam", 459, 5},
    {L"SolAntUOM", 464, 2},      {L"CPIGParam", 81, 11},       {L"CPIGUOM", 92, 2},
    {L"DHVLWTParam", 159, 5},    {L"DHVLWTUOM", 164, 2},
};

const std::vector<Expected> kTransport = {
    {L"ConstViscosity", 166},   {L"MuLParam", 176, 7},    {L"MuLUOM", 183, 2},
    {L"MuVParam", 167, 7},      {L"MuVUOM", 174, 2},      {L"KLParam", 195, 7},
    {L"KLUOM", 202, 2},         {L"KVParam", 186, 7},     {L"KVUOM", 193, 2},
    {L"SurfTensParam", 399, 7}, {L"SurfTensUOM", 406, 2}, {L"ConstThermalConductivity", 185},
};

std::vector<Expected> inorganicTable() {
    std::vector<Expected> table;
    const auto ranges = [&](const std::wstring& name, long base, int count) {
        for (int s = 0; s < count; ++s) {
            static std::vector<std::wstring> names;  // the pointers stay valid: reserved
            names.reserve(64);
            const std::wstring range = name + L"[" + std::to_wstring(s) + L"]";
            names.push_back(range + L".Param");
            table.push_back({names.back().c_str(), base + 14 * s, 10});
            names.push_back(range + L".UOM");
            table.push_back({names.back().c_str(), base + 14 * s + 10, 3});
        }
    };
    ranges(L"SolidRanges", 274, 7);
    ranges(L"LiquidRanges", 246, 2);
    ranges(L"IdealGasRanges", 204, 3);
    table.push_back({L"IdealGasHeatCapacityUOM", 217, 3, 14});
    table.push_back({L"LiquidHeatCapacityUOM", 259, 2, 14});
    table.push_back({L"SolidHeatCapacityUOM", 287, 7, 14});
    return table;
}

// Every property row of a material, read from the table past the record sets.
Rows storedRows(const SchemaDatabase& db, long material) {
    qxm::Database database;
    database.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    qxm::Recordset rows(database);
    rows.Open(qxm::RecordsetType::Table, L"ActualMaterialProperty");
    Rows result;
    for (; !rows.IsEOF(); rows.MoveNext())
        if (rows.GetLong(L"MaterialID") == material)
            result[rows.GetLong(L"MaterialPropertyID")] = {
                rows.GetDouble(L"DoubleValue"), rows.GetText(L"ValueUOM"),
                rows.GetText(L"TextValue"), rows.GetLong(L"IntegerValue")};
    return result;
}

std::wstring fieldName(const Expected& e, int i) {
    return e.count > 1 ? e.name + (L"[" + std::to_wstring(i) + L"]") : std::wstring(e.name);
}

qxm::RecordField* findField(std::vector<qxm::RecordField>& fields, const std::wstring& name) {
    for (qxm::RecordField& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

// Sets every member of the table to a value made from its identifier, through the record's
// fields, and gives the rows that must result.
Rows setEveryMember(std::vector<qxm::RecordField>& fields, const std::vector<Expected>& table) {
    Rows expected;
    for (const Expected& e : table) {
        for (int i = 0; i < e.count; ++i) {
            const long id = e.id + e.stride * i;
            qxm::RecordField* field = findField(fields, fieldName(e, i));
            EXPECT_NE(field, nullptr) << qxm::toUtf8(fieldName(e, i));
            if (!field) continue;
            EXPECT_EQ(field->propertyID, id) << qxm::toUtf8(field->name);
            Stored& row = expected[id];
            if (auto* number = std::get_if<double*>(&field->value)) {
                **number = id + 0.25;
                row.value = id + 0.25;
                if (field->unit) {
                    *field->unit = L"U" + std::to_wstring(id);
                    row.unit = *field->unit;
                }
            } else if (auto* shortInteger = std::get_if<short*>(&field->value)) {
                **shortInteger = static_cast<short>(id);
                row.value = id;
            } else {
                *std::get<std::wstring*>(field->value) = L"T" + std::to_wstring(id);
                (id == 30 ? row.text : row.unit) = L"T" + std::to_wstring(id);
            }
        }
    }
    return expected;
}

class PropertyRecordsTest : public ::testing::Test {
protected:
    ~PropertyRecordsTest() override {
        CQXPureCompPropertiesSet::Destroy();
        CQXThermoPropertiesSet::Destroy();
        CQXTransportPropertiesSet::Destroy();
        CQXInorganicPropertiesSet::Destroy();
    }

    // Writes every member of a record for material 10 and checks the rows identifier by
    // identifier, then reads them back through the record.
    template <class Set>
    void writesEveryMemberAsItsOwnRow(Set& set, const std::vector<Expected>& table) {
        db.addMaterial(10, L"Ethanol", 1, L"", L"EtOH");
        db.setProperty(10, 999, 5);  // not a property of any record: stays
        ASSERT_TRUE(set.OpenSet(10, L"", L""));
        set.Edit();
        std::vector<qxm::RecordField> fields = set.Fields();
        Rows expected = setEveryMember(fields, table);
        ASSERT_TRUE(set.Update());
        expected[999] = {5};
        EXPECT_EQ(storedRows(db, 10), expected);

        const auto written = set.Fields();
        ASSERT_TRUE(set.OpenSet(10, L"", L""));
        const auto read = set.Fields();
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, written[i].name);
            std::visit([&](auto* r) { EXPECT_EQ(*r, *std::get<decltype(r)>(written[i].value)); },
                       read[i].value);
        }
        EXPECT_TRUE(set.Delete());
        EXPECT_EQ(storedRows(db, 10), (Rows{{999, {5}}})) << "only the record's rows go";
        EXPECT_TRUE(messages.empty());
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(PropertyRecordsTest, PureComponentMembersAreTheirOwnRows) {
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    writesEveryMemberAsItsOwnRow(set, kPureComp);
    std::vector<qxm::RecordField> fields = set.Fields();
    for (const qxm::RecordField& field : fields) {
        const bool hasUnit = std::find(kPureCompWithUnit.begin(), kPureCompWithUnit.end(),
                                       field.name) != kPureCompWithUnit.end();
        EXPECT_EQ(field.unit != nullptr, hasUnit) << qxm::toUtf8(field.name);
    }
}

TEST_F(PropertyRecordsTest, ThermodynamicMembersAreTheirOwnRows) {
    writesEveryMemberAsItsOwnRow(*CQXThermoPropertiesSet::Instance(), kThermo);
}

TEST_F(PropertyRecordsTest, TransportMembersAreTheirOwnRows) {
    writesEveryMemberAsItsOwnRow(*CQXTransportPropertiesSet::Instance(), kTransport);
}

TEST_F(PropertyRecordsTest, InorganicMembersAreTheirOwnRows) {
    writesEveryMemberAsItsOwnRow(*CQXInorganicPropertiesSet::Instance(), inorganicTable());
}

TEST_F(PropertyRecordsTest, NotSetMembersLeaveTheirRowsAndNamesGoToTheMasterRow) {
    db.addMaterial(10, L"Ethanol", 1, L"", L"EtOH");
    db.setProperty(10, 31, 513.9, L"K");
    db.setProperty(10, 48, 2);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    EXPECT_EQ(set.MaterialName, L"Ethanol");
    EXPECT_EQ(set.TCrit, 513.9);
    EXPECT_EQ(set.NoAtom[0], 2);
    set.Edit();
    set.MaterialName = L"Ethyl alcohol";
    set.TCrit = kNotSet;  // not set: the row stays
    set.AtomNo[0] = 6;
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(storedRows(db, 10), (Rows{{31, {513.9, L"K"}}, {48, {2}}, {38, {6}}}));
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    EXPECT_EQ(set.MaterialName, L"Ethyl alcohol");
    EXPECT_EQ(set.Alias, L"EtOH");

    EXPECT_TRUE(set.SetFieldNull(&set.NoAtom[0], 48, FALSE));
    EXPECT_EQ(set.NoAtom[0], 2) << "flag FALSE: nothing happens";
    EXPECT_TRUE(set.SetFieldNull(&set.NoAtom[0], 48, TRUE));
    EXPECT_TRUE(set.IsFieldNull(&set.NoAtom[0]));
    EXPECT_TRUE(set.SetFieldNull(&set.AtomNo[0], 38, TRUE));
    EXPECT_EQ(set.AtomNo[0], kNotSetShort);
    EXPECT_EQ(storedRows(db, 10), (Rows{{31, {513.9, L"K"}}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PropertyRecordsTest, AtomNumbersReadTruncatedAndOutOfRangeAsNotSet) {
    db.addMaterial(10, L"X");
    db.setProperty(10, 38, 6.9);
    db.setProperty(10, 39, 1e10);
    db.setProperty(10, 40, kNotSet, L"", L"", 8);  // the integer column is not this record's
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    EXPECT_EQ(set.AtomNo[0], 6);
    EXPECT_EQ(set.AtomNo[1], kNotSetShort);
    EXPECT_EQ(set.AtomNo[2], kNotSetShort);
}

TEST_F(PropertyRecordsTest, RedirectionReadsWritesAndDeletesTheTargetsRows) {
    db.addMaterial(5, L"Alias material");
    db.addMaterial(7, L"Component");
    db.setProperty(5, 469, kNotSet, L"", L"", 7);
    db.setProperty(5, 1, 99);  // the material's own row is not read
    db.setProperty(7, 1, 46.07);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(5, L"", L""));
    EXPECT_EQ(set.componentID, 7);
    EXPECT_EQ(set.MaterialName, L"Alias material");
    EXPECT_EQ(set.MolecularWeight, 46.07);

    set.Edit();
    set.TCrit = 500;
    set.MaterialName = L"Renamed";
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(storedRows(db, 7), (Rows{{1, {46.07}}, {31, {500}}}));
    CQXPureCompPropertiesSet::Instance()->OpenSet(7, L"", L"");
    EXPECT_EQ(set.MaterialName, L"Component") << "the target's name stays";
    ASSERT_TRUE(set.OpenSet(5, L"", L""));
    EXPECT_EQ(set.MaterialName, L"Renamed");

    EXPECT_TRUE(set.Delete());
    EXPECT_EQ(storedRows(db, 7), Rows{});
    EXPECT_EQ(storedRows(db, 5), (Rows{{1, {99}}})) << "the redirection row goes";
    EXPECT_TRUE(messages.empty());
}

// The names go to the material a row was read for only while its componentID is still the
// one it was read with; a row moved to another component writes that component's names.
TEST_F(PropertyRecordsTest, ARowMovedToAnotherComponentWritesThatComponentsMasterRow) {
    db.addMaterial(5, L"Alias material");
    db.addMaterial(7, L"Component");
    db.addMaterial(8, L"Eight");
    db.setProperty(5, 469, kNotSet, L"", L"", 7);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(5, L"", L""));
    set.Edit();
    set.componentID = 8;
    set.MaterialName = L"Renamed";
    set.TCrit = 500;
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(storedRows(db, 8), (Rows{{31, {500}}}));
    EXPECT_EQ(storedRows(db, 7), Rows{});
    const auto nameOf = [&](long material) {
        CQXPureCompPropertiesSet::Instance()->OpenSet(material, L"", L"");
        return set.MaterialName;
    };
    EXPECT_EQ(nameOf(8), L"Renamed");
    EXPECT_EQ(nameOf(5), L"Alias material");

    ASSERT_TRUE(set.OpenSet(5, L"", L""));
    set.componentID = 8;
    EXPECT_TRUE(set.Delete());
    EXPECT_EQ(storedRows(db, 8), Rows{}) << "the rows of the component it names go";
    EXPECT_EQ(storedRows(db, 5), (Rows{{469, {kNotSet, L"", L"", 7}}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PropertyRecordsTest, ARedirectionToAMissingMaterialReadsNothingAndWritesNothing) {
    db.addMaterial(5, L"Alias material");
    db.setProperty(5, 469, kNotSet, L"", L"", 77);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(5, L"", L""));
    EXPECT_EQ(set.componentID, 77);
    EXPECT_EQ(set.MolecularWeight, kNotSet);
    set.Edit();
    set.MolecularWeight = 30;
    EXPECT_FALSE(set.Update());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"not in the materials database"), std::wstring::npos);
    EXPECT_EQ(storedRows(db, 77), Rows{});
    EXPECT_EQ(set.rows[0].MolecularWeight, kNotSet) << "the cache keeps what is stored";
}

TEST_F(PropertyRecordsTest, AddNewWritesANewMaterialAndRefusesNoComponent) {
    CQXThermoPropertiesSet& thermo = *CQXThermoPropertiesSet::Instance();
    thermo.AddNew();
    thermo.LiqDensParam[0] = 1;
    EXPECT_FALSE(thermo.Update()) << "component 0 names no material";
    EXPECT_EQ(storedRows(db, 0), Rows{});
    EXPECT_EQ(messages.texts().size(), 1u);

    CQXPureCompPropertiesSet& pure = *CQXPureCompPropertiesSet::Instance();
    pure.AddNew();
    pure.componentID = 12;
    pure.MaterialName = L"New";
    pure.MolecularWeight = 30;
    ASSERT_TRUE(pure.Update());
    EXPECT_EQ(pure.rows.getSize(), 1) << "appended at the end of the cache";
    ASSERT_TRUE(pure.OpenSet(12, L"", L""));
    EXPECT_EQ(pure.MaterialName, L"New");
    EXPECT_EQ(pure.MolecularWeight, 30);

    pure.AddNew();
    pure.componentID = 13;
    pure.Edit();  // a material that does not exist cannot be edited
    EXPECT_FALSE(pure.Update());
    EXPECT_EQ(storedRows(db, 13), Rows{});
}

// A trigger refuses one identifier after others have been written: nothing of the record is
// kept, the cache keeps the stored values, and the next write goes through whole.
TEST_F(PropertyRecordsTest, AWriteRefusedPartWayKeepsNothing) {
    db.addMaterial(10, L"Ethanol");
    db.setProperty(10, 1, 46.07);
    db.setProperty(10, 31, 513.9, L"K");
    db.execute(
        L"CREATE TRIGGER [refuse] BEFORE INSERT ON [ActualMaterialProperty] "
        L"WHEN NEW.[MaterialPropertyID] = 38 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    const Rows before = storedRows(db, 10);
    set.Edit();
    set.MaterialName = L"Renamed";
    set.MolecularWeight = 50;
    set.TCrit = 600;
    set.AtomNo[0] = 6;
    set.Phase = L"Vapor";
    EXPECT_FALSE(set.Update());
    EXPECT_EQ(storedRows(db, 10), before);
    EXPECT_EQ(set.rows[0].MolecularWeight, 46.07);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"refused"), std::wstring::npos);
    CQXPureCompPropertiesSet::Instance()->OpenSet(10, L"", L"");
    EXPECT_EQ(set.MaterialName, L"Ethanol") << "the master row is not written either";

    db.execute(L"DROP TRIGGER [refuse]");
    set.Edit();
    set.MolecularWeight = 50;
    set.AtomNo[0] = 6;
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(storedRows(db, 10), (Rows{{1, {50}}, {31, {513.9, L"K"}}, {38, {6}}}));
}

TEST_F(PropertyRecordsTest, ADeleteRefusedPartWayKeepsEveryRow) {
    db.addMaterial(10, L"Inorganic");
    for (long id : {204L, 217L, 274L, 371L}) db.setProperty(10, id, 1, L"K");
    db.execute(
        L"CREATE TRIGGER [refuse] BEFORE DELETE ON [ActualMaterialProperty] "
        L"WHEN OLD.[MaterialPropertyID] = 371 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CQXInorganicPropertiesSet& set = *CQXInorganicPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    const Rows before = storedRows(db, 10);
    EXPECT_FALSE(set.Delete());
    EXPECT_EQ(storedRows(db, 10), before);
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(PropertyRecordsTest, CursorRunsOverTheCache) {
    CQXTransportPropertiesSet& set = *CQXTransportPropertiesSet::Instance();
    EXPECT_FALSE(set.OpenSet(10, L"", L"")) << "no such material";
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());

    db.addMaterial(10, L"A");
    db.addMaterial(11, L"B");
    db.setProperty(10, 166, 1.2, L"cp");
    ASSERT_TRUE(set.OpenSet(-1, L"", L""));
    EXPECT_EQ(set.rows.getSize(), 2);
    EXPECT_EQ(set.ConstViscosity, 1.2);
    set.MoveNext();
    EXPECT_EQ(set.componentID, 11);
    EXPECT_EQ(set.ConstViscosity, kNotSet) << "nothing carries over from the first row";
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.componentID, 11) << "cleared past the end, the component stays";
    set.MoveFirst();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_EQ(set.ConstViscosityUOM, L"cp");
    set.CloseSet();
    set.MoveFirst();
    EXPECT_EQ(messages.texts(),
              std::vector<std::wstring>{L"Attempted to access array member out-of-bounds"});
    EXPECT_EQ(set.ConstViscosity, 1.2) << "the values stay";
}

TEST_F(PropertyRecordsTest, ConversionGivesWaterAndTheCorrelationDefaults) {
    db.addMaterial(10, L"");
    CQXPureCompPropertiesSet& pure = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(pure.OpenSet(10, L"", L""));
    pure.ConvertUserToInternalUnits();
    EXPECT_EQ(pure.MaterialName, L"WATER");
    EXPECT_EQ(pure.MolecularWeight, 18.02);
    EXPECT_DOUBLE_EQ(pure.TCrit, 647.1);
    EXPECT_DOUBLE_EQ(pure.VCrit, 0.05595);
    EXPECT_EQ(pure.ZCrit, 0.229);
    EXPECT_EQ(pure.RKTZRA, 0.2432);
    EXPECT_EQ(pure.TBoil, 373.15);
    EXPECT_EQ(pure.BOD, 0);
    EXPECT_EQ(pure.BODUOM, L"kg/kg");
    EXPECT_EQ(pure.Phase, L"Liquid1");
    EXPECT_TRUE(pure.isWater);

    db.addMaterial(11, L"Ethanol");
    db.setProperty(11, 31, 240.77, L"C");
    db.setProperty(11, 34, 0.25);
    ASSERT_TRUE(pure.OpenSet(11, L"", L""));
    pure.ConvertUserToInternalUnits();
    EXPECT_DOUBLE_EQ(pure.TCrit, 513.92);
    EXPECT_EQ(pure.TCritUOM, L"C") << "the unit keeps its text";
    EXPECT_EQ(pure.RKTZRA, 0.25);
    EXPECT_FALSE(pure.isWater);

    CQXThermoPropertiesSet& thermo = *CQXThermoPropertiesSet::Instance();
    db.setProperty(11, 71, 2.44, L"KJ/kg-K");
    ASSERT_TRUE(thermo.OpenSet(11, L"", L""));
    thermo.ConvertUserToInternalUnits(46.07);
    EXPECT_DOUBLE_EQ(thermo.ConstHeatCapacity, 2440 * 46.07);
    EXPECT_EQ(thermo.AntParam[0], kNotSet);
    EXPECT_EQ(thermo.AntParam[2], 0);
    EXPECT_EQ(thermo.AntParam[8], 1000);
    EXPECT_EQ(thermo.AntUOM, (std::array<std::wstring, 2>{L"Pa", L"K"}));
    EXPECT_EQ(thermo.DHVLWTParam[2], 0.38);
    EXPECT_EQ(thermo.SolDensUOM[0], L"");

    CQXTransportPropertiesSet& transport = *CQXTransportPropertiesSet::Instance();
    ASSERT_TRUE(transport.OpenSet(11, L"", L""));
    transport.ConvertUserToInternalUnits();
    EXPECT_EQ(transport.MuLParam[0], kNotSet);
    EXPECT_EQ(transport.MuLParam[6], 1000);
    EXPECT_EQ(transport.KVUOM[0], L"watt/m-K");
    EXPECT_EQ(transport.SurfTensParam[1], kNotSet);

    CQXInorganicPropertiesSet& inorganic = *CQXInorganicPropertiesSet::Instance();
    ASSERT_TRUE(inorganic.OpenSet(11, L"", L""));
    inorganic.ConvertUserToInternalUnits();
    EXPECT_EQ(inorganic.SolidRanges[6].Param[2], kNotSet);
    EXPECT_EQ(inorganic.SolidRanges[6].Param[3], 0);
    EXPECT_EQ(inorganic.IdealGasRanges[0].UOM[1], L"J/kmole");
    EXPECT_EQ(inorganic.LiquidHeatCapacityUOM[1], L"J/kmole-K");
    EXPECT_TRUE(messages.empty());
}

// The records write the rows that loading a component reads, with the same identifiers.
TEST_F(PropertyRecordsTest, RowsWrittenByTheRecordsLoadAsTheComponent) {
    db.addMaterial(10, L"Ethanol", 1, L"", L"EtOH");
    CQXPureCompPropertiesSet& pure = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(pure.OpenSet(10, L"", L""));
    pure.Edit();
    pure.MolecularWeight = 46.07;
    pure.TCrit = 240.77;
    pure.TCritUOM = L"C";
    pure.NoAtom[0] = 2;
    pure.Phase = L"Vapor";
    ASSERT_TRUE(pure.Update());
    CQXThermoPropertiesSet& thermo = *CQXThermoPropertiesSet::Instance();
    ASSERT_TRUE(thermo.OpenSet(10, L"", L""));
    thermo.Edit();
    thermo.LiqDensParam = {1.6, 0.27, 514, 0.23, 0, 160, 514};
    thermo.LiqDensUOM = {L"kmole/Cubic m", L"K"};
    ASSERT_TRUE(thermo.Update());
    CQXTransportPropertiesSet& transport = *CQXTransportPropertiesSet::Instance();
    ASSERT_TRUE(transport.OpenSet(10, L"", L""));
    transport.Edit();
    transport.ConstViscosity = 1.1;
    transport.ConstViscosityUOM = L"cp";
    ASSERT_TRUE(transport.Update());

    const PureComponentData data(10);
    EXPECT_EQ(data.getCommonName(), L"Ethanol");
    EXPECT_EQ(data.getMolecularWeight(), 46.07);
    EXPECT_DOUBLE_EQ(data.getTCrit(), 513.92);
    EXPECT_EQ(data.getNoAtom(0), 2);
    EXPECT_EQ(data.getPHASE(), VAPOR);
    EXPECT_EQ(data.getLiqDensParam(2), 514);
    EXPECT_EQ(data.getLiqDensUOM(PureComponentData::UOM_PROPERTY), L"kmole/Cubic m");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
