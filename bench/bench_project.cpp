#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "ComponentFixture.h"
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

constexpr long kComponents = 500;
constexpr long kMixtures = 500;
constexpr long kFirstMixture = 1001;
constexpr long kPropertyRows = 300;

// Rows are inserted many to a statement: the generated values are numbers of this program.
class Inserts {
public:
    Inserts(qxm::test::SchemaDatabase& db, std::wstring head) : db_(db), head_(std::move(head)) {}
    ~Inserts() { flush(); }
    void add(const std::wstring& values) {
        sql_ += (sql_.empty() ? head_ : L",") + L"(" + values + L")";
        if (++count_ == 500) flush();
    }

private:
    void flush() {
        if (!sql_.empty()) db_.execute(sql_);
        sql_.clear();
        count_ = 0;
    }
    qxm::test::SchemaDatabase& db_;
    std::wstring head_;
    std::wstring sql_;
    int count_ = 0;
};

void addMaster(Inserts& master, long id, const std::wstring& name, int typeID) {
    master.add(std::to_wstring(id) + L", '" + name + L"', " + std::to_wstring(typeID) +
               L", 25, 'C', 101325, 'Pa'");
}

void generate(qxm::test::SchemaDatabase& db) {
    qxm::Database database;
    database.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    qxm::Transaction whole(database);
    {
        Inserts master(db,
                       L"INSERT INTO [Material] ([MaterialID], [MaterialName], "
                       L"[MaterialTypeID], [AvailableTemperature], "
                       L"[AvailableTemperatureUOM], [AvailablePressure], "
                       L"[AvailablePressureUOM]) VALUES ");
        Inserts properties(db, L"INSERT INTO [ActualMaterialProperty] VALUES ");
        Inserts mixtures(db,
                         L"INSERT INTO [MixtureComponent] ([MaterialID], [ComponentID], "
                         L"[Phase], [Amount], [AmountUOM]) VALUES ");
        for (long id = 1; id <= kComponents; ++id) {
            addMaster(master, id, L"Component " + std::to_wstring(id), 1);
            const std::wstring key = std::to_wstring(id) + L", ";
            for (long p = 1; p <= kPropertyRows; ++p)
                if (p != kPhase)
                    properties.add(key + std::to_wstring(p) + L", " + std::to_wstring(0.5 + p) +
                                   L", NULL, NULL, " + std::to_wstring(p));
            properties.add(key + std::to_wstring(kPhase) + L", NULL, NULL, 'Liquid1', NULL");
            for (long s = 0; s < kEquationSelectorCount; ++s)
                properties.add(key + std::to_wstring(kEquationSelectors + s) +
                               L", 100, NULL, NULL, NULL");
        }
        for (long m = 0; m < kMixtures; ++m) {
            const long id = kFirstMixture + m;
            addMaster(master, id, L"Mixture " + std::to_wstring(id), 2);
            const long count = 2 + m % 5;
            for (long k = 0; k < count; ++k)
                mixtures.add(std::to_wstring(id) + L", " +
                             std::to_wstring((m * 7 + k * 13) % kComponents + 1) + L", '" +
                             (k % 2 ? L"Gas" : L"Liquid1") + L"', " + std::to_wstring(k + 1) +
                             L", 'kmole'");
        }
    }
    whole.commit();
}

// The generated project, made once for every benchmark of this program.
qxm::test::MaterialsDatabase& project() {
    static qxm::test::MaterialsDatabase database;
    static const bool generated = (generate(database.schema()), true);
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
    for (auto _ : state) {
        entry.OpenProject();
        state.PauseTiming();
        if (Materials::Instance()->getNumberOfMaterials() != kComponents + kMixtures)
            state.SkipWithError("not every material was read");
        entry.CloseProject();
        state.ResumeTiming();
    }
    state.counters["materials"] = kComponents + kMixtures;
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
