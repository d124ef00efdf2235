#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <dbconnection/CDBConnectionMngr.h>
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/WideString.h"

// Loading one component whose material has a row for nearly every property it reads: the
// cost is one seek per property identifier, and a fresh property set per load.
namespace {

constexpr long kMaterialID = 1;

// A materials database in a temporary folder, made the project's, with one component of
// about 300 property rows.
class ComponentDatabase {
public:
    ComponentDatabase() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("qxm-bench-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
        const std::wstring path = qxm::fromUtf8((dir_ / "materials.db").string());
        qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, path);

        qxm::Database db;
        db.Open(qxm::ConnectString::make(path, L""));
        db.BeginTrans();
        db.Execute(
            L"INSERT INTO [Material] ([MaterialID], [MaterialName], [Alias]) VALUES (1, "
            L"'Ethanol', 'EtOH')");
        for (long id = 1; id <= 300; ++id) {
            if (id == 30) continue;
            db.Execute(L"INSERT INTO [ActualMaterialProperty] VALUES (1, " + std::to_wstring(id) +
                       L", " + std::to_wstring(0.5 + id) + L", NULL, NULL, " + std::to_wstring(id) +
                       L")");
        }
        db.Execute(
            L"INSERT INTO [ActualMaterialProperty] VALUES (1, 30, NULL, NULL, 'Liquid1', "
            L"NULL)");
        for (long id = 502; id <= 514; ++id)
            db.Execute(L"INSERT INTO [ActualMaterialProperty] VALUES (1, " + std::to_wstring(id) +
                       L", 100, NULL, NULL, NULL)");
        db.CommitTrans();
        db.Close();

        CDBConnectionMngr::Instance()->SetProjectPath(
            qxm::fromUtf8((dir_ / "project.db").string()));
        CDBConnectionMngr::Instance()->SetDatabaseDirPath(qxm::fromUtf8(dir_.string()));
    }
    ~ComponentDatabase() {
        CMaterialCommonSet::Destroy();
        CMaterialPropertySet::Destroy();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

void BM_LoadComponent(benchmark::State& state) {
    const ComponentDatabase database;
    for (auto _ : state) {
        PureComponentData data(kMaterialID);
        benchmark::DoNotOptimize(data.getMolecularWeight());
    }
}
BENCHMARK(BM_LoadComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
