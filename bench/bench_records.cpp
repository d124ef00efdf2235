#include <benchmark/benchmark.h>

#include "ComponentFixture.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/PropertyIds.h"

// The pure-component record over a materials database of 1,000 materials, each with its
// constants, atoms and phase as property rows.
namespace {

using qxm::test::ComponentRows;
using namespace qxm::property;

constexpr long kMaterialCount = 1000;

void writeMaterials(qxm::test::MaterialsDatabase& database) {
    for (long id = 1; id <= kMaterialCount; ++id) {
        ComponentRows rows(id, L"Material " + std::to_wstring(id), L"M");
        rows.constant(kMolecularWeight, 46.07)
            .constant(kCriticalTemperature, 513.9, L"K")
            .constant(kCriticalPressure, 6.14e6, L"Pa")
            .constant(kCriticalVolume, 0.167, L"Cubic m/kmole")
            .constant(kCriticalCompressibility, 0.24)
            .constant(kNormalBoilingPoint, 351.4, L"K")
            .constant(kAtomCounts, 2)
            .constant(kAtomCounts + 1, 6)
            .constant(kAtomicNumbers, 6)
            .constant(kAtomicNumbers + 1, 1)
            .text(kPhase, L"Liquid1");
        database.write(rows);
    }
}

void BM_PureCompOpenSet1000Materials(benchmark::State& state) {
    qxm::test::MaterialsDatabase database;
    writeMaterials(database);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(set.OpenSet(-1, L"", L""));
    state.counters["rows"] = set.rows.getSize();
    CQXPureCompPropertiesSet::Destroy();
}
BENCHMARK(BM_PureCompOpenSet1000Materials)->Unit(benchmark::kMillisecond);

void BM_PureCompUpdateOneRow(benchmark::State& state) {
    qxm::test::MaterialsDatabase database;
    writeMaterials(database);
    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    set.OpenSet(500, L"", L"");
    set.Edit();
    double tCrit = 500;
    for (auto _ : state) {
        set.TCrit = tCrit;
        tCrit += 1e-6;
        benchmark::DoNotOptimize(set.Update());
    }
    CQXPureCompPropertiesSet::Destroy();
}
BENCHMARK(BM_PureCompUpdateOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
