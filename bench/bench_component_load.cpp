#include <benchmark/benchmark.h>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"

// Loading one component whose material has a row for nearly every property it reads: the
// master row, one query for the material's property rows, and the members filled from them.
namespace {

using qxm::test::ComponentRows;
using namespace qxm::property;

constexpr long kMaterialID = 1;

// One component of about 300 property rows: a double and an integer value in each row up to
// 300, the phase as text, and every equation selector.
ComponentRows everyProperty() {
    ComponentRows rows(kMaterialID, L"Ethanol", L"EtOH");
    for (long id = 1; id <= 300; ++id)
        if (id != kPhase) rows.row({id, 0.5 + id, L"", L"", id});
    rows.text(kPhase, L"Liquid1");
    for (long i = 0; i < kEquationSelectorCount; ++i) rows.selector(kEquationSelectors + i, 100);
    return rows;
}

void BM_LoadComponent(benchmark::State& state) {
    qxm::test::MaterialsDatabase database;
    database.write(everyProperty());
    for (auto _ : state) {
        PureComponentData data(kMaterialID);
        benchmark::DoNotOptimize(data.getMolecularWeight());
    }
}
BENCHMARK(BM_LoadComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
