// A material's composition written into the results database, read back with plain SQL.

#include <string>
#include <vector>

#include "Closeness.h"
#include "MaterialFixture.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using namespace qxm::test;
namespace property = qxm::property;

using Row = std::vector<qxm::DbValue>;
using Rows = std::vector<Row>;
const qxm::DbValue kNull;

qxm::DbValue integer(long value) {
    return static_cast<std::int64_t>(value);
}
qxm::DbValue text(const char* value) {
    return std::string(value);
}

// A component of fixed liquid and solid density (kmol/m3).
ComponentRows fixedComponent(long id, const std::wstring& name, double mw, double density) {
    ComponentRows rows(id, name);
    rows.constant(property::kMolecularWeight, mw)
        .constant(property::kFixedLiquidDensity, density, L"kmole/Cubic m")
        .constant(property::kFixedSolidDensity, density, L"kmole/Cubic m");
    return rows;
}

void expectRows(const Rows& actual, const Rows& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t r = 0; r < actual.size(); ++r) {
        ASSERT_EQ(actual[r].size(), expected[r].size());
        for (std::size_t c = 0; c < actual[r].size(); ++c) {
            const double* value = std::get_if<double>(&actual[r][c]);
            const double* wanted = std::get_if<double>(&expected[r][c]);
            if (value && wanted)
                EXPECT_PRED2(nearlyEqual, *value, *wanted) << "row " << r << " column " << c;
            else
                EXPECT_EQ(actual[r][c], expected[r][c]) << "row " << r << " column " << c;
        }
    }
}

class MaterialResults : public MaterialFixture {
protected:
    MaterialResults() {
        preferLiquidDensity(L"Ideal");
        destroySets();
        results.Open(qxm::ConnectString::make(resultsName(), L""));
    }
    ~MaterialResults() override { destroySets(); }

    static void destroySets() {
        CRThermodynamicPhaseSet::Destroy();
        CRPhaseComponentsSet::Destroy();
        CRSizeDistributionSet::Destroy();
    }
    // The results database from the schema: a file of the project, or on the test server a
    // database of its own.
    std::wstring resultsName() { return db.schema().database("results", "results.db"); }

    // The rows of a query, read past the record sets through a view made for it (a name of
    // its own each time: the engine keeps the shape of a source once read).
    Rows query(const std::wstring& select) {
        qxm::Database reader;
        reader.Open(qxm::ConnectString::make(resultsName(), L""));
        const std::wstring view = L"Check" + std::to_wstring(++queries_);
        reader.Execute(L"CREATE VIEW [" + view + L"] AS " + select);
        Rows rows;
        {
            qxm::Recordset read(reader);
            read.Open(qxm::RecordsetType::Snapshot, view);
            for (; !read.IsEOF(); read.MoveNext()) {
                Row& row = rows.emplace_back();
                for (int field = 0; field < read.GetFieldCount(); ++field)
                    row.push_back(read.GetValue(field));
            }
        }
        reader.Execute(L"DROP VIEW [" + view + L"]");
        return rows;
    }
    long count(const std::wstring& table) {
        return static_cast<long>(
            std::get<std::int64_t>(query(L"SELECT COUNT(*) FROM [" + table + L"]").at(0).at(0)));
    }
    long writtenRows() {
        return count(L"ThermodynamicPhase") + count(L"PhaseComponents") +
               count(L"SizeDistribution");
    }

    PureComponent water = stored(fixedComponent(10, L"WATER", 18, 50));
    PureComponent ethanol = stored(fixedComponent(20, L"ETHANOL", 46, 17));
    PureComponent sand = stored(fixedComponent(30, L"SAND", 60, 40));
    qxm::Database results;

private:
    int queries_ = 0;
};

// One mole of water and three of ethanol as the liquid, one mole of sand as the solid;
// the solid's sizes in metres, the last interval without an upper limit.
Material liquidAndSolid(const PureComponent& water, const PureComponent& ethanol,
                        const PureComponent& sand) {
    Material m;
    m.setMaterialBasis(0);
    m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1);
    m.setMaterialBasis(1);
    m.addPureComponentToPhaseInMaterial(LIQUID1, ethanol, 3);
    m.setMaterialBasis(4);
    m.addPureComponentToPhaseInMaterial(SOLID, sand, 1);
    Array<SizeDistributionElement> sizes;
    sizes.add({1e-6, 1e-5, 0.4});
    sizes.add({1e-5, qxm::kNotSet, 0.6});
    m.setPhaseSizeDistribution(SOLID, sizes);
    m.setCondition(300, 101325);
    return m;
}

TEST_F(MaterialResults, EachPhaseWithComponentsGetsItsRowsAndTheOthersNone) {
    const Material m = liquidAndSolid(water, ethanol, sand);
    m.writeCompositionToDB(&results, L"stream", 7, L"micron");

    // Independently: the liquid is 4 of 5 moles of molecular weight 0.25·18 + 0.75·46 = 39,
    // the solid 1 of 5 of 60; the ideal liquid's volume is the sum of x / density.
    const double liquidMass = 0.8 * 39, solidMass = 0.2 * 60;
    const double liquidVolume = 0.25 / 50 + 0.75 / 17;
    expectRows(query(L"SELECT [PhaseID], [StreamID], [UtilityID], [ContentsID], "
                     L"[AirEmissionID], [Phase], [MolarPhaseFraction], [MassPhaseFraction], "
                     L"[VolumePhaseFraction] FROM [ThermodynamicPhase] ORDER BY [PhaseID]"),
               {{integer(1), integer(7), kNull, kNull, kNull, text("Liquid1"), 0.8,
                 liquidMass / (liquidMass + solidMass), m.getVolumePhaseFraction(LIQUID1)},
                {integer(2), integer(7), kNull, kNull, kNull, text("Solid"), 0.2,
                 solidMass / (liquidMass + solidMass), m.getVolumePhaseFraction(SOLID)}});
    expectRows(query(L"SELECT [PhaseID], [ComponentID], [MoleFraction], [MassFraction], "
                     L"[VolumeFraction] FROM [PhaseComponents] ORDER BY rowid"),
               {{integer(1), integer(10), 0.25, 4.5 / 39, (0.25 / 50) / liquidVolume},
                {integer(1), integer(20), 0.75, 34.5 / 39, (0.75 / 17) / liquidVolume},
                {integer(2), integer(30), 1.0, 1.0, 1.0}});
    // Limits in microns; the upper limit that is not set is written as 0.
    expectRows(query(L"SELECT [PhaseID], [LowerLimit], [UpperLimit], [MassFraction], "
                     L"[IntervalUOM] FROM [SizeDistribution] ORDER BY rowid"),
               {{integer(2), 1.0, 10.0, 0.4, text("micron")},
                {integer(2), 10.0, 0.0, 0.6, text("micron")}});
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialResults, TheOwnerKindChoosesTheOwnerColumnWhateverItsCase) {
    enum Owner { kStream, kUtility, kContents, kAirEmission };
    const std::pair<const wchar_t*, Owner> cases[] = {
        {L"Stream", kStream},
        {L"STREAM", kStream},
        {L"Contents", kContents},
        {L"contents", kContents},
        {L"Air-Emission", kAirEmission},
        {L"air-EMISSION", kAirEmission},
        {L"Utility", kUtility},
        {L"Air Emission", kUtility},
        {L"", kUtility},
    };
    const Material gas = materialOf({{water, 1, VAPOR}});
    long owner = 100;
    for (const auto& [kind, column] : cases) {
        SCOPED_TRACE(qxm::toUtf8(kind));
        gas.writeCompositionToDB(&results, kind, ++owner, L"m");
        Row expected{text("Gas"), kNull, kNull, kNull, kNull};
        expected[1 + column] = integer(owner);
        expectRows(query(L"SELECT [Phase], [StreamID], [UtilityID], [ContentsID], "
                         L"[AirEmissionID] FROM [ThermodynamicPhase] WHERE [PhaseID] = " +
                         std::to_wstring(owner - 100)),
                   {expected});
    }
}

TEST_F(MaterialResults, ARedirectedComponentIsWrittenWithTheIdentifierItsRowNames) {
    ComponentRows redirected(40, L"REDIRECTED");
    redirected.redirectTo(123);
    const Material m = materialOf({{stored(redirected), 1}, {water, 1}});
    m.writeCompositionToDB(&results, L"Stream", 1, L"m");
    expectRows(query(L"SELECT [ComponentID] FROM [PhaseComponents] ORDER BY rowid"),
               {{integer(123)}, {integer(10)}});
}

TEST_F(MaterialResults, AMaterialWithoutComponentsWritesNothingAndNeedsNoDatabase) {
    const Material empty;
    empty.writeCompositionToDB(nullptr, L"Stream", 1, L"m");
    empty.writeCompositionToDB(&results, L"Stream", 1, L"m");
    EXPECT_EQ(writtenRows(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialResults, ARowRefusedPartWayLeavesNothingOfThatMaterial) {
    const Material m = liquidAndSolid(water, ethanol, sand);
    m.writeCompositionToDB(&results, L"Stream", 1, L"micron");
    const long before = writtenRows();

    // The solid's size rows come last: by then the liquid's rows and the solid's phase
    // and component rows are in.
    results.Execute(
        L"CREATE TRIGGER [RefuseSizes] BEFORE INSERT ON [SizeDistribution] "
        L"BEGIN SELECT RAISE(ABORT, 'size rows refused'); END");
    try {
        m.writeCompositionToDB(&results, L"Stream", 2, L"micron");
        FAIL() << "the refused row reaches the caller";
    } catch (const qxm::DbError& error) {
        EXPECT_NE(error.text().find(L"size rows refused"), std::wstring::npos);
    }
    EXPECT_EQ(writtenRows(), before);
    EXPECT_EQ(count(L"ThermodynamicPhase"), 2);

    // The sets stay usable: the next write goes in whole.
    results.Execute(L"DROP TRIGGER [RefuseSizes]");
    m.writeCompositionToDB(&results, L"Stream", 3, L"micron");
    EXPECT_EQ(writtenRows(), 2 * before);
    EXPECT_TRUE(messages.empty());
}

// The host writes a run in a transaction of its own: a material whose row is refused takes
// back its own rows only, and the host's commit keeps every material written before it.
TEST_F(MaterialResults, ARefusedRowInTheHostsTransactionTakesBackOnlyThatMaterial) {
    // One row per component in all: the second material's water row is refused.
    results.Execute(
        L"CREATE UNIQUE INDEX [OneRowPerComponent] ON [PhaseComponents] ([ComponentID])");
    const Material first = materialOf({{water, 1}});
    const Material second = materialOf({{ethanol, 1}, {water, 1}});
    const Material third = materialOf({{sand, 1, SOLID}});

    results.BeginTrans();
    first.writeCompositionToDB(&results, L"Stream", 1, L"m");
    EXPECT_THROW(second.writeCompositionToDB(&results, L"Stream", 2, L"m"), qxm::DbError);
    EXPECT_EQ(results.GetTransactionDepth(), 1) << "the host's transaction is still open";
    third.writeCompositionToDB(&results, L"Stream", 3, L"m");
    results.CommitTrans();

    expectRows(query(L"SELECT [StreamID], [Phase] FROM [ThermodynamicPhase] ORDER BY [PhaseID]"),
               {{integer(1), text("Liquid1")}, {integer(3), text("Solid")}});
    expectRows(query(L"SELECT [ComponentID] FROM [PhaseComponents] ORDER BY rowid"),
               {{integer(10)}, {integer(30)}});
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialResults, ADatabaseThatCannotTakeTheRowsGetsNoneOfThem) {
    const Material m = liquidAndSolid(water, ethanol, sand);

    // Closed: the set's message, then the engine's error.
    qxm::Database closed;
    EXPECT_THROW(m.writeCompositionToDB(&closed, L"Stream", 1, L"m"), qxm::DbError);
    EXPECT_EQ(messages.texts(), std::vector<std::wstring>{L"Database file is not opened yet!"});
    messages.clear();
    destroySets();

    // Read-only: the engine refuses the first row.
    {
        qxm::Database readOnly;
        readOnly.Open(qxm::ConnectString::make(resultsName(), L""), true);
        EXPECT_THROW(m.writeCompositionToDB(&readOnly, L"Stream", 1, L"m"), qxm::DbError);
    }
    EXPECT_TRUE(messages.empty());
    destroySets();
    EXPECT_EQ(writtenRows(), 0);

    // Without the component table: the engine's text, and the phase row is not kept.
    results.Execute(L"DROP TABLE [PhaseComponents]");
    EXPECT_THROW(m.writeCompositionToDB(&results, L"Stream", 1, L"m"), qxm::DbError);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"PhaseComponents"), std::wstring::npos);
    EXPECT_EQ(count(L"ThermodynamicPhase"), 0);
}

TEST_F(MaterialResults, AnUnknownSizeUnitIsShownAndItsLimitsWrittenAsZero) {
    const Material m = liquidAndSolid(water, ethanol, sand);
    m.writeCompositionToDB(&results, L"Stream", 1, L"furlong-ish");
    EXPECT_FALSE(messages.empty());
    expectRows(query(L"SELECT [LowerLimit], [UpperLimit], [IntervalUOM] FROM [SizeDistribution] "
                     L"ORDER BY rowid"),
               {{0.0, 0.0, text("furlong-ish")}, {0.0, 0.0, text("furlong-ish")}});
}

}  // namespace
