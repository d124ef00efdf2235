#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <chrono>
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

    std::wstring connectString() const { return database_.connectString(); }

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

// The rows the open reads (the master rows, the property rows, the mixture and size rows,
// the same columns) in the fewest round trips: one, of four queries in one reading
// transaction, every value of every row taken.
constexpr const char* kEveryRowTheOpenReads =
    "BEGIN READ ONLY;"
    "SELECT \"Alias\", \"AvailablePressure\", \"AvailablePressureUOM\", "
    "\"AvailableTemperature\", \"AvailableTemperatureUOM\", \"CASCode\", \"Class\", "
    "\"Comments\", \"CompanyCode\", \"Cost\", \"CostUOM\", \"DataSource\", "
    "\"Description\", \"MaterialID\", \"MaterialName\", \"MaterialTypeID\", \"MSDSCode\", "
    "\"PurchasingCode\", \"SafetyNote\", \"SAPCode\", \"WhoEntered\", "
    "\"RuntimeParamLookup\" FROM \"QryMaterialCommonSet\";"
    "SELECT \"MaterialID\", \"MaterialPropertyID\", \"DoubleValue\", \"ValueUOM\", "
    "\"TextValue\", \"IntegerValue\" FROM \"ActualMaterialProperty\" "
    "ORDER BY \"MaterialID\", \"MaterialPropertyID\";"
    "SELECT \"MaterialID\", \"ComponentID\", \"Phase\", \"Amount\", \"AmountUOM\" "
    "FROM \"QryMixtureForMixtureID\";"
    "SELECT \"MaterialID\", \"Phase\", \"LowerLimit\", \"UpperLimit\", \"MassFraction\", "
    "\"IntervalUOM\" FROM \"QrySizeDistributionForMaterialID\";"
    "COMMIT";

// The limit: those rows read with libpq on a connection of its own. Seconds; a failure ends
// the benchmark with the server's text.
double secondsToReadEveryRow(PGconn* connection, benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    if (!PQsendQuery(connection, kEveryRowTheOpenReads))
        state.SkipWithError(PQerrorMessage(connection));
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_FATAL_ERROR)
            state.SkipWithError(PQresultErrorMessage(result));
        for (int row = 0, rows = PQntuples(result); row < rows; ++row) {
            for (int column = 0, columns = PQnfields(result); column < columns; ++column) {
                if (PQgetisnull(result, row, column)) continue;
                benchmark::DoNotOptimize(PQgetvalue(result, row, column));
                benchmark::DoNotOptimize(PQgetlength(result, row, column));
            }
        }
        PQclear(result);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// OpenProject of 1,000 and 10,000 materials on the server, each iteration beside the same
// rows read bare (vs_libpq: the open's time over the limit's).
void BM_ServerOpenProject(benchmark::State& state) {
    if (skippedWithoutServer(state)) return;
    const qxm::test::ProjectSize size = qxm::test::projectOf(state.range(0));
    qxm::test::MaterialsDatabase database;
    qxm::test::generateProject(database.schema(), size);
    const auto server = onServer(state, database);
    if (!server) return;
    qxm::test::SchemaDatabase& db = database.schema();
    QXMaterialEntry& entry =
        *QXMaterialEntry::GetQXMaterialEntry(db.projectPath(), qxm::fromUtf8(db.dir().string()));
    const std::unique_ptr<PGconn, void (*)(PGconn*)> bare(
        PQconnectdb(qxm::toUtf8(server->connectString()).c_str()), PQfinish);
    if (PQstatus(bare.get()) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(bare.get()));
        return;
    }
    double limit = 0;
    double open = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limit += secondsToReadEveryRow(bare.get(), state);
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        entry.OpenProject();
        state.PauseTiming();
        open += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (Materials::Instance()->getNumberOfMaterials() != size.materials())
            state.SkipWithError("not every material was read");
        entry.CloseProject();
        state.ResumeTiming();
    }
    state.counters["materials"] = static_cast<double>(size.materials());
    state.counters["vs_libpq"] = open / limit;
    state.counters["libpq_ms"] = 1e3 * limit / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ServerOpenProject)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("materials")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
