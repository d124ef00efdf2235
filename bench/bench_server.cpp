#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <dbconnection/CDBConnectionMngr.h>

#include "ComponentFixture.h"
#include "GeneratedDatabases.h"
#include "ScratchServerDatabase.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/DatabaseCopy.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

// The component load and OpenProject benchmarks (bench_component_load, bench_project) on a
// server database: the file QXM_BENCH_SERVER_FILE names holds the libpq connect string of a
// role that may create databases. The SQLite databases are generated as there, copied into
// a fresh database on the server, and the configuration's materials database set to it.
namespace {

using qxm::test::kComponents;
using qxm::test::kMixtures;

constexpr long kMaterialID = 1;

std::optional<std::wstring> benchServer() {
    return qxm::test::serverFromFile("QXM_BENCH_SERVER_FILE");
}

// A copy of a materials file on the server, made the materials database of every project
// the connection manager opens (the configuration's "database.materials") while it lives.
class MaterialsOnServer {
public:
    MaterialsOnServer(const std::wstring& server, qxm::test::SchemaDatabase& file)
        : database_(server, "qxm_bench"), config_(file.dir() / "server.conf") {
        qxm::DatabaseCopy::copy(file.materialsPath(), database_.connectString());
        std::ofstream(config_) << "database.materials = " << qxm::toUtf8(database_.connectString())
                               << "\n";
        ::setenv(qxm::Configuration::kEnvironmentVariable, config_.c_str(), 1);
        qxm::Configuration::reload();
        reopen(file);
    }
    ~MaterialsOnServer() {
        ::unsetenv(qxm::Configuration::kEnvironmentVariable);
        qxm::Configuration::reload();
    }
    MaterialsOnServer(const MaterialsOnServer&) = delete;
    MaterialsOnServer& operator=(const MaterialsOnServer&) = delete;

private:
    // The manager takes the configured materials database when the project is set again;
    // the shared record sets open on it afresh.
    static void reopen(qxm::test::SchemaDatabase& file) {
        CDBConnectionMngr::Instance()->SetProjectPath(file.projectPath());
        CMaterialCommonSet::Destroy();
        CMaterialPropertySet::Destroy();
    }

    qxm::test::ScratchServerDatabase database_;
    std::filesystem::path config_;
};

bool skippedWithoutServer(benchmark::State& state) {
    if (benchServer()) return false;
    state.SkipWithError("QXM_BENCH_SERVER_FILE is not set: no server to measure on");
    return true;
}

// The copy onto the server, or nothing after the engine's refusal ends the benchmark.
std::unique_ptr<MaterialsOnServer> onServer(benchmark::State& state,
                                            qxm::test::MaterialsDatabase& database) {
    try {
        return std::make_unique<MaterialsOnServer>(*benchServer(), database.schema());
    } catch (const qxm::DbError& failure) {
        state.SkipWithError(
            ("cannot copy onto the server: " + std::string(failure.what())).c_str());
        return nullptr;
    }
}

void BM_ServerLoadComponent(benchmark::State& state) {
    if (skippedWithoutServer(state)) return;
    qxm::test::MaterialsDatabase database;
    database.write(qxm::test::componentWithEveryProperty(kMaterialID));
    const auto server = onServer(state, database);
    if (!server) return;
    for (auto _ : state) {
        PureComponentData data(kMaterialID);
        benchmark::DoNotOptimize(data.getMolecularWeight());
    }
}
BENCHMARK(BM_ServerLoadComponent)->Unit(benchmark::kMicrosecond);

void BM_ServerOpenProject(benchmark::State& state) {
    if (skippedWithoutServer(state)) return;
    qxm::test::MaterialsDatabase database;
    qxm::test::generateProject(database.schema());
    const auto server = onServer(state, database);
    if (!server) return;
    qxm::test::SchemaDatabase& db = database.schema();
    QXMaterialEntry& entry =
        *QXMaterialEntry::GetQXMaterialEntry(db.projectPath(), qxm::fromUtf8(db.dir().string()));
    qxm::test::openProjectEachIteration(state, entry);
}
BENCHMARK(BM_ServerOpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
