#include <benchmark/benchmark.h>

#include <string>

#include "SchemaDatabase.h"
#include "qxmaterial/qxmaterial.h"

// The two shared record sets on a materials database of 100,000 property rows (1,000
// materials with 100 properties each): a seek through OpenSet as a component load does
// it, ReadDoubleValue, and a material's worth of writes inside one transaction.
namespace {

constexpr long kMaterials = 1000;
constexpr long kProperties = 100;

// A project whose materials database holds the rows, made once per program run.
class BenchDatabase {
public:
    BenchDatabase() {
        project_.execute(
            L"WITH RECURSIVE m(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM m WHERE id < " +
            std::to_wstring(kMaterials) +
            L"), p(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM p WHERE id < " +
            std::to_wstring(kProperties) +
            L") INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, "
            L"DoubleValue, ValueUOM) SELECT m.id, p.id, m.id + p.id / 1000.0, 'K' FROM m, p;"
            L"INSERT INTO Material (MaterialID, MaterialName, MaterialTypeID) "
            L"SELECT DISTINCT MaterialID, 'Material ' || MaterialID, 1 "
            L"FROM ActualMaterialProperty;");
    }

    // Removes the rows an iteration added, outside the timed part.
    void removeAddedMaterials() {
        project_.execute(L"DELETE FROM ActualMaterialProperty WHERE MaterialID > " +
                         std::to_wstring(kMaterials));
    }

private:
    qxm::test::SchemaDatabase project_;
};

BenchDatabase& benchDatabase() {
    static BenchDatabase db;
    return db;
}

// A spread of keys over the whole table, so that the seeks do not stay in one page.
long materialAt(long i) {
    return 1 + (i * 7919) % kMaterials;
}
long propertyAt(long i) {
    return 1 + (i * 104729) % kProperties;
}

void BM_PropertySeekThroughOpenSet(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    set->OpenSet(-1, -1, L"", L"");
    long i = 0;
    double sum = 0;
    for (auto _ : state) {
        if (set->OpenSet(materialAt(i), propertyAt(i), L"", L"")) sum += set->GetDoubleValue();
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PropertySeekThroughOpenSet);

// The same seeks inside a transaction of the default workspace, as a component load that
// holds one read transaction for its hundreds of seeks: the engine then takes the file lock
// once instead of at every statement.
void BM_PropertySeekInsideATransaction(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    set->BeginTrans();
    long i = 0;
    double sum = 0;
    for (auto _ : state) {
        if (set->OpenSet(materialAt(i), propertyAt(i), L"", L"")) sum += set->GetDoubleValue();
        ++i;
    }
    set->CommitTrans();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PropertySeekInsideATransaction);

void BM_PropertySeekMissingRow(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set->OpenSet(materialAt(i), kProperties + 1, L"", L""));
        ++i;
    }
}
BENCHMARK(BM_PropertySeekMissingRow);

void BM_ReadDoubleValue(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    long i = 0;
    double sum = 0;
    for (auto _ : state) {
        sum += set->ReadDoubleValue(materialAt(i), propertyAt(i));
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadDoubleValue);

void BM_ReadDoubleValueInsideATransaction(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    set->BeginTrans();
    long i = 0;
    double sum = 0;
    for (auto _ : state) {
        sum += set->ReadDoubleValue(materialAt(i), propertyAt(i));
        ++i;
    }
    set->CommitTrans();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadDoubleValueInsideATransaction);

// 10,000 new property rows written as the record classes write them (a failed seek, then
// AddNew, the columns and Update), all inside one transaction; removed again between
// iterations.
void BM_Insert10000RowsInOneTransaction(benchmark::State& state) {
    benchDatabase();
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    const long firstMaterial = kMaterials + 1;
    for (auto _ : state) {
        set->BeginTrans();
        for (long n = 0; n < 10000; ++n) {
            const long material = firstMaterial + n / kProperties;
            const long property = 1 + n % kProperties;
            set->OpenSet(material, property, L"", L"");
            set->AddNew();
            set->SetMaterialID(material);
            set->SetMaterialPropertyID(property);
            set->SetDoubleValue(n * 0.5);
            set->SetValueUOM(L"kg/kmol");
            set->Update();
        }
        set->CommitTrans();
        state.PauseTiming();
        benchDatabase().removeAddedMaterials();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Insert10000RowsInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_CommonSetOpenOneMaterial(benchmark::State& state) {
    benchDatabase();
    CMaterialCommonSet* set = CMaterialCommonSet::Instance();
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set->OpenSet(materialAt(i), L"", L""));
        ++i;
    }
}
BENCHMARK(BM_CommonSetOpenOneMaterial);

}  // namespace
