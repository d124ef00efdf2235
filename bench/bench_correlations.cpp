#include <benchmark/benchmark.h>

#include <memory>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// One call of each pure-component correlation, unit conversions included, on components
// loaded from a materials database as the host loads them (ethanol and water, ChemSep
// coefficients).
namespace {

using namespace qxm::test;

// The project's materials database with the two components, and the connection manager
// pointed at it.
class BenchDatabase {
public:
    static constexpr long kEthanol = 1;
    static constexpr long kWater = 2;

    BenchDatabase() {
        // Ethanol liquid: heat capacity DIPPR 100 (Perry's), density DIPPR 105, viscosity
        // DIPPR 101, conductivity DIPPR 100 continued past its range.
        ComponentRows liquidEthanol = ethanol(kEthanol);
        liquidEthanol
            .constant(qxm::property::kCriticalTemperature, kEthanolCriticalTemperature, L"K")
            .correlation(kEthanolLiquidHeatCapacity)
            .correlation(kEthanolLiquidDensity)
            .correlation(kEthanolLiquidViscosity)
            .correlation(kEthanolLiquidConductivity);
        database_.write(liquidEthanol);
        // Water: the extended vapour-pressure equation (ChemSep DIPPR 101).
        database_.write(water(kWater).correlation(kWaterVaporPressure));
    }

private:
    MaterialsDatabase database_;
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
