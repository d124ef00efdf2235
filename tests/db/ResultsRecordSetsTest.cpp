// The record sets of the results database: their columns, and how they open on the
// database the host passes in.

#include <memory>

#include "ColumnRoundTrip.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/platform/DbError.h"

namespace {

using qxm::test::ColumnCase;
using qxm::test::SchemaDatabase;

// A results database made from the schema next to the project's databases, held open as
// the host holds it while the set writes to it.
template <class ResultsSet>
struct ResultsRows {
    using Set = ResultsSet;
    static inline std::unique_ptr<qxm::Database> results;

    static std::wstring storePath(const SchemaDatabase& db) {
        return db.database("results", "results.db");
    }
    static Set* open(SchemaDatabase& db) {
        results = std::make_unique<qxm::Database>();
        results->Open(qxm::ConnectString::make(storePath(db), L""));
        return Set::Instance()->OpenSet(results.get()) ? Set::Instance() : nullptr;
    }
    static void release() {
        Set::Destroy();
        results.reset();
    }
    static bool reopen(Set& set) {
        set.MoveToLastModified();
        return !set.IsEOF();
    }
    static constexpr const wchar_t* rowFilter = L"[PhaseID] = 1";
};

struct ThermodynamicPhaseRows : ResultsRows<CRThermodynamicPhaseSet> {
    // [PhaseID] is the database's to assign.
    static void setKey(Set&) {}
    static std::vector<std::wstring> keyColumns() { return {L"PhaseID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"ThermodynamicPhase";
};

struct PhaseComponentsRows : ResultsRows<CRPhaseComponentsSet> {
    static void setKey(Set& set) { set.SetPhaseID(1); }
    static std::vector<std::wstring> keyColumns() { return {L"PhaseID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_PHASE_COMPONENTS_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"PhaseComponents";
};

struct SizeDistributionRows : ResultsRows<CRSizeDistributionSet> {
    static void setKey(Set& set) { set.SetPhaseID(1); }
    static std::vector<std::wstring> keyColumns() { return {L"PhaseID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"SizeDistribution";
};

// Opening, on a fresh set: the rules are the shared base's, shown on the phase set.
class ResultsSetOpening : public ::testing::Test {
protected:
    ResultsSetOpening() { CRThermodynamicPhaseSet::Destroy(); }
    ~ResultsSetOpening() override { CRThermodynamicPhaseSet::Destroy(); }

    qxm::Database& openResults(const std::string& name, const std::wstring& dropTable = L"") {
        const auto& made = *stores.emplace_back(std::make_unique<qxm::test::ScratchDatabase>(name));
        qxm::test::createDatabase("results", made.name());
        auto& database = *handles.emplace_back(std::make_unique<qxm::Database>());
        database.Open(qxm::ConnectString::make(made.name(), L""));
        if (!dropTable.empty()) database.Execute(L"DROP TABLE [" + dropTable + L"]");
        return database;
    }
    static long phaseRows(qxm::Database& database) {
        qxm::Recordset rows(database);
        rows.Open(qxm::RecordsetType::Snapshot, L"ThermodynamicPhase");
        return rows.GetRecordCount();
    }

    std::vector<std::unique_ptr<qxm::test::ScratchDatabase>> stores;
    std::vector<std::unique_ptr<qxm::Database>> handles;
    qxm::RecordingMessageHandler messages;
};

}  // namespace

namespace qxm::test {
using ResultsSets =
    ::testing::Types<ThermodynamicPhaseRows, PhaseComponentsRows, SizeDistributionRows>;
INSTANTIATE_TYPED_TEST_SUITE_P(ResultsSet, ColumnRoundTrip, ResultsSets);
}  // namespace qxm::test

namespace {

TEST_F(ResultsSetOpening, ANullOrClosedDatabaseLeavesTheSetClosed) {
    CRThermodynamicPhaseSet* set = CRThermodynamicPhaseSet::Instance(nullptr);
    EXPECT_FALSE(set->OpenSet(nullptr));
    EXPECT_TRUE(messages.empty());

    qxm::Database closed;
    EXPECT_FALSE(set->OpenSet(&closed));
    EXPECT_EQ(messages.texts(), std::vector<std::wstring>{L"Database file is not opened yet!"});
    EXPECT_FALSE(set->IsOpen());
    EXPECT_THROW(set->AddNew(), qxm::DbError);
}

TEST_F(ResultsSetOpening, AMissingTableShowsTheEngineTextAndALaterDatabaseCanStillOpen) {
    CRThermodynamicPhaseSet* set = CRThermodynamicPhaseSet::Instance();
    EXPECT_FALSE(set->OpenSet(&openResults("broken.db", L"ThermodynamicPhase")));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"ThermodynamicPhase"), std::wstring::npos);
    EXPECT_TRUE(set->OpenSet(&openResults("good.db")));
    EXPECT_NE(set->connection(), nullptr);
}

TEST_F(ResultsSetOpening, TheFirstDatabaseIsKeptUntilDestroy) {
    qxm::Database& first = openResults("first.db");
    qxm::Database& second = openResults("second.db");
    CRThermodynamicPhaseSet* set = CRThermodynamicPhaseSet::Instance();
    ASSERT_TRUE(set->OpenSet(&first));
    ASSERT_TRUE(set->OpenSet(&second));
    set->AddNew();
    set->Update();
    EXPECT_EQ(phaseRows(first), 1);
    EXPECT_EQ(phaseRows(second), 0);

    // Closing the host's handle neither closes the set nor is it closed by the set.
    first.Close();
    set->AddNew();
    set->Update();
    EXPECT_TRUE(second.IsOpen());

    CRThermodynamicPhaseSet::Destroy();
    EXPECT_EQ(CRThermodynamicPhaseSet::_instance, nullptr);
    ASSERT_TRUE(CRThermodynamicPhaseSet::Instance()->OpenSet(&second));
    CRThermodynamicPhaseSet::Instance()->AddNew();
    CRThermodynamicPhaseSet::Instance()->Update();
    EXPECT_EQ(phaseRows(second), 1);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
