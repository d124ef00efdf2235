// The column round trip of the sets a material load reads: the mixture and size rows
// (read-only queries), the cell types of a step and the project's preferred models.

#include <memory>

#include "ColumnRoundTrip.h"
#include "StepDatabase.h"
#include "qxmaterial/db/CCellTypeSet.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/CSizeDistributionSet.h"

namespace {

using qxm::test::ColumnCase;
using qxm::test::SchemaDatabase;

constexpr long kMaterial = 20;

// A set of one material load, made by open and given up by release.
template <class LoadSet>
struct OwnedSet {
    using Set = LoadSet;
    static inline std::unique_ptr<Set> set;
    static void release() { set.reset(); }
};

struct MixtureRows : OwnedSet<CMixtureSet> {
    static Set* open(SchemaDatabase&) {
        set = std::make_unique<Set>();
        return set->OpenSet(kMaterial) ? set.get() : nullptr;
    }
    static void setKey(qxm::Recordset& row) {
        row.SetLong(L"MaterialID", kMaterial);
        row.SetLong(L"ComponentID", 5);
    }
    static std::vector<std::wstring> keyColumns() { return {L"MaterialID", L"ComponentID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_MIXTURE_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"MixtureComponent";
};

struct SizeDistributionRows : OwnedSet<CSizeDistributionSet> {
    static Set* open(SchemaDatabase&) {
        set = std::make_unique<Set>();
        return set->OpenSet(kMaterial, L"SOLID") ? set.get() : nullptr;
    }
    static void setKey(qxm::Recordset& row) { row.SetLong(L"MaterialID", kMaterial); }
    static std::vector<std::wstring> keyColumns() { return {L"MaterialID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"MaterialSizeDistribution";
};

// A new row of the cell types of step 7.
struct CellTypeRows : OwnedSet<CCellTypeSet> {
    static constexpr long kStep = 7;
    static constexpr const char* sqliteOnly =
        "the connection manager's step databases are files in the project's folder";
    static std::wstring storePath(const SchemaDatabase& db) {
        return qxm::test::stepDatabase(db, kStep);
    }
    static Set* open(SchemaDatabase& db) {
        storePath(db);
        set = std::make_unique<Set>();
        return set->OpenSet(kStep, -1) ? set.get() : nullptr;
    }
    static void setKey(Set& row) { row.SetID(1); }
    static bool reopen(Set& row) { return row.OpenSet(kStep, -1) && !row.IsEOF(); }
    static std::vector<std::wstring> keyColumns() { return {L"ID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_CELL_TYPE_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"CellType";
    static constexpr const wchar_t* rowFilter = L"[ID] = 1";
};

// A new row of the project's preferences (the table has no key: the row is the only one).
struct PreferredModelRows {
    using Set = CPREFERPhysicalPropertyModelsSet;
    static std::wstring storePath(const SchemaDatabase& db) { return db.projectPath(); }
    static Set* open(SchemaDatabase&) {
        Set::Destroy();
        return Set::Instance()->OpenSet() ? Set::Instance() : nullptr;
    }
    static void release() { Set::Destroy(); }
    static void setKey(Set&) {}
    static bool reopen(Set& set) {
        set.CloseSet();
        return set.OpenSet() && !set.IsEOF();
    }
    static std::vector<std::wstring> keyColumns() { return {}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_PREFERRED_MODEL_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"PREFER-PhysicalPropertyModels";
    static constexpr const wchar_t* rowFilter = L"";
};

}  // namespace

namespace qxm::test {
using ReadOnlyLoadSets = ::testing::Types<MixtureRows, SizeDistributionRows>;
INSTANTIATE_TYPED_TEST_SUITE_P(LoadSet, ReadOnlyColumnRoundTrip, ReadOnlyLoadSets);
using WritableLoadSets = ::testing::Types<CellTypeRows, PreferredModelRows>;
INSTANTIATE_TYPED_TEST_SUITE_P(LoadSet, ColumnRoundTrip, WritableLoadSets);
}  // namespace qxm::test
