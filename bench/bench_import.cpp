#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/import/ChemSepImport.h"

// The public ChemSep files, 431 and 127 compounds: both imported into a new materials
// database (refits and all), then every compound opened as a component. Skipped when the
// files are not at hand.
namespace {

const std::filesystem::path kChemSep = std::filesystem::path(QXM_SHARED_DATA_DIR) / "chemsep";
const std::filesystem::path kChemSep1 = kChemSep / "chemsep1.xml";
const std::filesystem::path kChemSep2 = kChemSep / "chemsep2.xml";

bool haveFile(benchmark::State& state) {
    if (std::filesystem::exists(kChemSep1) && std::filesystem::exists(kChemSep2)) return true;
    state.SkipWithError("the ChemSep files are not at hand");
    return false;
}

void BM_ImportBothChemSepFilesIntoANewDatabase(benchmark::State& state) {
    if (!haveFile(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<qxm::test::MaterialsDatabase>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(qxm::ChemSepImporter().importFile(kChemSep1));
        benchmark::DoNotOptimize(qxm::ChemSepImporter().importFile(kChemSep2));
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportBothChemSepFilesIntoANewDatabase)->Unit(benchmark::kMillisecond);

std::vector<long> materialIDs() {
    std::vector<long> ids;
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(-1, L"", L"")) return ids;
    for (; !common->IsEOF(); common->MoveNext()) ids.push_back(common->GetMaterialID());
    common->CloseSet();
    return ids;
}

// Every component at once: the handles live together, as the compounds of a model do.
void BM_OpenEveryImportedComponent(benchmark::State& state) {
    if (!haveFile(state)) return;
    qxm::test::MaterialsDatabase database;
    qxm::ChemSepImporter().importFile(kChemSep1);
    qxm::ChemSepImporter().importFile(kChemSep2);
    const std::vector<long> ids = materialIDs();
    for (auto _ : state) {
        std::vector<PureComponent> components;
        components.reserve(ids.size());
        for (long id : ids) components.emplace_back(id);
        benchmark::DoNotOptimize(components.back().getMolecularWeight());
    }
    state.counters["components"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_OpenEveryImportedComponent)->Unit(benchmark::kMillisecond);

}  // namespace
