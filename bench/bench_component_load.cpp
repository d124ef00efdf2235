#include <benchmark/benchmark.h>

#include "ComponentFixture.h"
#include "GeneratedDatabases.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"

// Loading one component whose material has a row for nearly every property it reads: the
// master row, one query for the material's property rows, and the members filled from them.
namespace {

constexpr long kMaterialID = 1;

void BM_LoadComponent(benchmark::State& state) {
    qxm::test::MaterialsDatabase database;
    database.write(qxm::test::componentWithEveryProperty(kMaterialID));
    for (auto _ : state) {
        PureComponentData data(kMaterialID);
        benchmark::DoNotOptimize(data.getMolecularWeight());
    }
}
BENCHMARK(BM_LoadComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
