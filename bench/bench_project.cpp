#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "ComponentFixture.h"
#include "GeneratedDatabases.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

// A project of 1,000 materials: 500 pure components of about 300 property rows each and 500
// mixtures of 2 to 6 of them, opened through the facade as the host opens it.
namespace {

using namespace qxm::property;

using qxm::test::kComponents;
using qxm::test::kFirstMixture;
using qxm::test::kMixtures;

// The generated project, made once for every benchmark of this program.
qxm::test::MaterialsDatabase& project() {
    static qxm::test::MaterialsDatabase database;
    static const bool generated = (qxm::test::generateProject(database.schema()), true);
    (void)generated;
    return database;
}

QXMaterialEntry& facade() {
    qxm::test::SchemaDatabase& db = project().schema();
    return *QXMaterialEntry::GetQXMaterialEntry(db.projectPath(), qxm::fromUtf8(db.dir().string()));
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB
}

void BM_OpenProject(benchmark::State& state) {
    QXMaterialEntry& entry = facade();
    qxm::test::openProjectEachIteration(state, entry);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// A mixture of six components, copied out of the registry.
void BM_CreateFromRegistry(benchmark::State& state) {
    QXMaterialEntry& entry = facade();
    entry.OpenProject();
    for (auto _ : state) {
        Material m;
        m.createFromMaterialID(kFirstMixture + 4, -1);
        benchmark::DoNotOptimize(m.getMolecularWeight());
    }
    entry.CloseProject();
}
BENCHMARK(BM_CreateFromRegistry)->Unit(benchmark::kMicrosecond);

// The same mixture read from the database: master row, mixture rows and size rows, with its
// components' data already loaded (warm) or loaded afresh (cold).
void BM_CreateFromDatabase(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    QXMaterialEntry& entry = facade();
    entry.OpenProject();
    constexpr long kMaterial = kFirstMixture + 4;
    for (auto _ : state) {
        state.PauseTiming();
        entry.MaterialModified(kMaterial);
        if (cold) entry.CleanUpPureComponents();
        state.ResumeTiming();
        Material m;
        m.createFromMaterialID(kMaterial, -1);
        benchmark::DoNotOptimize(m.getMolecularWeight());
    }
    entry.CloseProject();
}
BENCHMARK(BM_CreateFromDatabase)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMicrosecond);

}  // namespace
