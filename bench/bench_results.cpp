#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// Writing compositions into a results database: 10,000 materials of three phases (water
// and ethanol as the liquid, nitrogen as the gas, a solid with three size intervals), each
// material's rows in its own transaction, into a fresh results database per run.
namespace {

using namespace qxm::test;

constexpr int kMaterials = 10000;

void destroyResultsSets() {
    CRThermodynamicPhaseSet::Destroy();
    CRPhaseComponentsSet::Destroy();
    CRSizeDistributionSet::Destroy();
}

class BenchResults {
public:
    BenchResults() {
        database_.write(
            water(1).constant(qxm::property::kFixedLiquidDensity, 55.3, L"kmole/Cubic m"));
        database_.write(ethanol(2).correlation(kEthanolLiquidDensity));
        database_.write(nitrogen(3));
        ComponentRows sand(4, L"SAND");
        sand.constant(qxm::property::kMolecularWeight, 60.08)
            .constant(qxm::property::kFixedSolidDensity, 44.1, L"kmole/Cubic m");
        database_.write(sand);

        const struct {
            long id;
            PHASE phase;
            double kmol;
        } parts[] = {{1, LIQUID1, 0.6}, {2, LIQUID1, 0.2}, {3, VAPOR, 0.15}, {4, SOLID, 0.05}};
        double total = 0;
        for (const auto& part : parts) {
            material_.setMaterialBasis(total);
            material_.addPureComponentToPhaseInMaterial(part.phase, PureComponent(part.id),
                                                        part.kmol);
            total += part.kmol;
        }
        Array<SizeDistributionElement> sizes;
        sizes.add({1e-6, 1e-5, 0.2});
        sizes.add({1e-5, 1e-4, 0.5});
        sizes.add({1e-4, 1e-3, 0.3});
        material_.setPhaseSizeDistribution(SOLID, sizes);
        material_.setCondition(320, qxm::kStandardAtmosphere);
    }

    const Material& material() const { return material_; }
    std::filesystem::path freshResults() {
        const std::filesystem::path path =
            database_.schema().dir() / ("results" + std::to_string(++runs_) + ".db");
        createDatabase("results", path);
        return path;
    }

private:
    MaterialsDatabase database_;
    Material material_;
    int runs_ = 0;
};

// Runs the writes of 10,000 materials on a fresh results database; inHostTransaction: the
// host keeps one transaction of its own open over all of them (each material's then
// becomes a savepoint inside it), as a host does that writes a whole run at once.
void writeMaterials(benchmark::State& state, bool inHostTransaction) {
    static BenchResults bench;
    for (auto _ : state) {
        state.PauseTiming();
        destroyResultsSets();
        qxm::Database results;
        results.Open(qxm::ConnectString::make(bench.freshResults().wstring(), L""));
        state.ResumeTiming();

        if (inHostTransaction) results.BeginTrans();
        for (long stream = 1; stream <= kMaterials; ++stream)
            bench.material().writeCompositionToDB(&results, L"Stream", stream, L"micron");
        if (inHostTransaction) results.CommitTrans();

        state.PauseTiming();
        destroyResultsSets();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMaterials);
}

// Each material committed on its own: every commit waits for the disk.
void BM_WriteCompositionOf10000Materials(benchmark::State& state) {
    writeMaterials(state, false);
}
BENCHMARK(BM_WriteCompositionOf10000Materials)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteCompositionOf10000MaterialsInOneHostTransaction(benchmark::State& state) {
    writeMaterials(state, true);
}
BENCHMARK(BM_WriteCompositionOf10000MaterialsInOneHostTransaction)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
