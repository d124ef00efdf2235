#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <dbconnection/CDBConnectionMngr.h>

#include "ComponentFixture.h"
#include "GeneratedDatabases.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/WideString.h"

// Projects of 1,000 and 10,000 materials: half pure components of about 300 property rows
// each, half mixtures of 2 to 6 of them, opened through the facade as the host opens them.
// Beside each open, in the same run, its limit: every row the open reads (the master rows,
// the property rows, the mixture and size rows, the same columns) read with the SQLite C API
// in a plain loop, one query per table inside one reading transaction; vs_sqlite is the
// open's time over the limit's.
namespace {

using qxm::test::kFirstMixture;
using qxm::test::ProjectSize;

// A generated project of each size, made once for every benchmark of this program.
qxm::test::MaterialsDatabase& project(const ProjectSize& size) {
    // The projects go before the connection manager they point at: it is made first.
    CDBConnectionMngr::Instance();
    static std::map<long, std::unique_ptr<qxm::test::MaterialsDatabase>> projects;
    auto& database = projects[size.materials()];
    if (!database) {
        database = std::make_unique<qxm::test::MaterialsDatabase>();
        qxm::test::generateProject(database->schema(), size);
    }
    return *database;
}

QXMaterialEntry& facade(qxm::test::MaterialsDatabase& database) {
    qxm::test::SchemaDatabase& db = database.schema();
    return *QXMaterialEntry::GetQXMaterialEntry(db.projectPath(), qxm::fromUtf8(db.dir().string()));
}

// The process's peak resident set, in MB.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    return 0;
}

// The heap in use, in MB: what an open project holds, whatever memory the allocator kept
// from the opens before.
double heapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The tables the open reads, with the columns it reads of them.
constexpr const char* kReads[] = {
    "SELECT Alias, AvailablePressure, AvailablePressureUOM, AvailableTemperature, "
    "AvailableTemperatureUOM, CASCode, Class, Comments, CompanyCode, Cost, CostUOM, DataSource, "
    "Description, MaterialID, MaterialName, MaterialTypeID, MSDSCode, PurchasingCode, "
    "SafetyNote, SAPCode, WhoEntered, RuntimeParamLookup FROM QryMaterialCommonSet",
    "SELECT MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue "
    "FROM ActualMaterialProperty ORDER BY MaterialID, MaterialPropertyID",
    "SELECT MaterialID, ComponentID, Phase, Amount, AmountUOM FROM QryMixtureForMixtureID",
    "SELECT MaterialID, Phase, LowerLimit, UpperLimit, MassFraction, IntervalUOM "
    "FROM QrySizeDistributionForMaterialID",
};

// Every value of every row, taken in its stored type.
void readEveryValue(sqlite3_stmt* rows) {
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0, columns = sqlite3_column_count(rows); column < columns; ++column) {
            switch (sqlite3_column_type(rows, column)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(rows, column));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(rows, column));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(rows, column));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(rows, column));
                    break;
                default:
                    break;
            }
        }
    }
}

// The limit: the same rows read with the SQLite C API. Seconds.
double secondsToReadEveryRow(qxm::test::SchemaDatabase& db) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* connection = nullptr;
    sqlite3_open_v2(db.materialsFile().c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* sql : kReads) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &rows, nullptr);
        readEveryValue(rows);
        sqlite3_finalize(rows);
    }
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration reads the rows bare, then opens the project (the two alternate, so that
// both see the same machine); the check that every material was read and CloseProject are
// not timed. open_heap_MB is the heap the open project holds (linear in the materials),
// peak_rss_MB the process's peak, its generated databases included.
void BM_OpenProject(benchmark::State& state) {
    const ProjectSize size = qxm::test::projectOf(state.range(0));
    qxm::test::MaterialsDatabase& database = project(size);
    QXMaterialEntry& entry = facade(database);
    double bare = 0;
    double open = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += secondsToReadEveryRow(database.schema());
        const double before = heapInUseMegabytes();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        entry.OpenProject();
        state.PauseTiming();
        open += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        held = std::max(held, heapInUseMegabytes() - before);
        if (Materials::Instance()->getNumberOfMaterials() != size.materials())
            state.SkipWithError("not every material was read");
        entry.CloseProject();
        state.ResumeTiming();
    }
    state.counters["materials"] = static_cast<double>(size.materials());
    state.counters["vs_sqlite"] = open / bare;
    state.counters["sqlite_ms"] = 1e3 * bare / static_cast<double>(state.iterations());
    state.counters["open_heap_MB"] = held;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_OpenProject)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("materials")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A mixture of six components, copied out of the registry.
void BM_CreateFromRegistry(benchmark::State& state) {
    QXMaterialEntry& entry = facade(project(qxm::test::kProject));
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
    QXMaterialEntry& entry = facade(project(qxm::test::kProject));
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
