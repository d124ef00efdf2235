#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "qxmaterial/qxmaterial.h"

// One call of each pure-component correlation, unit conversions included, on components
// loaded from a materials database as the host loads them (ethanol and water, ChemSep
// coefficients).
namespace {

namespace fs = std::filesystem;

// A materials database made from the shipped schema in a temporary folder, holding the
// property rows of two components, and the connection manager pointed at it.
class BenchDatabase {
public:
    static constexpr long kEthanol = 1;
    static constexpr long kWater = 2;

    BenchDatabase() : dir_(fs::temp_directory_path() / ("qxm-bench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        const fs::path file = dir_ / "materials.db";
        std::ifstream schema(fs::path(QXM_DATA_DIR) / "materials.sql");
        const std::string script((std::istreambuf_iterator<char>(schema)), {});
        qxm::Database::Create(file.wstring(), qxm::fromUtf8(script));

        qxm::Database db;
        db.Open(L";DATABASE=" + file.wstring() + L";PWD=;");
        db.BeginTrans();
        // Ethanol liquid: heat capacity DIPPR 100 (Perry's), density DIPPR 105, viscosity
        // DIPPR 101, conductivity DIPPR 100 continued past its range.
        add(db, kEthanol, L"Ethanol", {{1, 46.06844}, {31, 513.92, L"K"}});
        set(db, kEthanol, 94, {102640, -139.63, -0.030341, 0.0020386, 0, 159, 390}, 101,
            L"J/kmole-K");
        set(db, kEthanol, 119, {1.3539, 0.24957, 515.66, 0.22099, 0, 159, 515.65}, 126,
            L"kmole/Cubic m");
        set(db, kEthanol, 176, {8.061, 774.76, -3.0701, -4.3408E-09, 2, 200, 473}, 183, L"N-s/sqm");
        set(db, kEthanol, 195, {0.2468, -0.000264, 0, 0, 0, 159.05, 353.15}, 202, L"watt/m-K");
        selectors(db, kEthanol, {{503, 105}, {507, 100}, {510, 101}, {512, 100}});
        // Water: the extended vapour-pressure equation (ChemSep DIPPR 101).
        add(db, kWater, L"Water", {{1, 18.01528}});
        set(db, kWater, 138,
            {74.55502, -7295.586, 0, 0, -7.442448, 0.0000042881, 2, 263.15, 647.29}, 147, L"Pa");
        db.CommitTrans();
        db.Close();

        CDBConnectionMngr::Instance()->SetProjectPath((dir_ / "project.db").wstring());
        CDBConnectionMngr::Instance()->SetDatabaseDirPath(dir_.wstring());
    }
    ~BenchDatabase() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

private:
    struct Constant {
        long id;
        double value;
        std::wstring unit = L"";
    };

    static void row(qxm::Database& db, long material, long id, const std::wstring& value,
                    const std::wstring& unit) {
        db.Execute(
            L"INSERT INTO [ActualMaterialProperty] ([MaterialID], [MaterialPropertyID], "
            L"[DoubleValue], [ValueUOM]) VALUES (" +
            std::to_wstring(material) + L", " + std::to_wstring(id) + L", " + value + L", '" +
            unit + L"')");
    }
    static std::wstring number(double value) {
        std::wostringstream out;
        out.precision(17);
        out << value;
        return out.str();
    }
    static void add(qxm::Database& db, long material, const std::wstring& name,
                    std::initializer_list<Constant> constants) {
        db.Execute(
            L"INSERT INTO [Material] ([MaterialID], [MaterialName], [MaterialTypeID]) "
            L"VALUES (" +
            std::to_wstring(material) + L", '" + name + L"', 1)");
        for (const Constant& c : constants) row(db, material, c.id, number(c.value), c.unit);
    }
    // A parameter set with its property unit; the temperature unit is kelvin.
    static void set(qxm::Database& db, long material, long firstID,
                    std::initializer_list<double> values, long unitID, const std::wstring& unit) {
        long id = firstID;
        for (double v : values) row(db, material, id++, number(v), L"");
        row(db, material, unitID, L"NULL", unit);
        row(db, material, unitID + 1, L"NULL", L"K");
    }
    static void selectors(qxm::Database& db, long material,
                          std::initializer_list<std::pair<long, double>> equations) {
        for (const auto& [id, equation] : equations) row(db, material, id, number(equation), L"");
    }

    fs::path dir_;
};

BenchDatabase& database() {
    static BenchDatabase db;
    return db;
}

std::unique_ptr<PureComponentData> component(long id) {
    database();
    return std::make_unique<PureComponentData>(id);
}

// Temperatures that change at every call, so that no cache answers.
template <class Call>
void sweep(benchmark::State& state, Call call) {
    double T = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(T));
        T = T < 350 ? T + 0.37 : 300;
    }
}

void BM_HeatCapacityPastCache(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    sweep(state, [&](double T) { return ethanol->getHeatCapacity(T); });
}
BENCHMARK(BM_HeatCapacityPastCache);

void BM_HeatCapacityCached(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    for (auto _ : state) benchmark::DoNotOptimize(ethanol->getHeatCapacity(310));
}
BENCHMARK(BM_HeatCapacityCached);

void BM_LiquidDensityDippr105(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    sweep(state, [&](double T) { return ethanol->getDensity(T, 101325); });
}
BENCHMARK(BM_LiquidDensityDippr105);

void BM_VaporPressureExtended(benchmark::State& state) {
    auto water = component(BenchDatabase::kWater);
    sweep(state, [&](double T) { return water->getVaporPressure(T); });
}
BENCHMARK(BM_VaporPressureExtended);

void BM_LiquidViscosity(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    sweep(state, [&](double T) { return ethanol->getViscosity(T); });
}
BENCHMARK(BM_LiquidViscosity);

void BM_LiquidThermalConductivity(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    sweep(state, [&](double T) { return ethanol->getThermalConductivity(T); });
}
BENCHMARK(BM_LiquidThermalConductivity);

}  // namespace
