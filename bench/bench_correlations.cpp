#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// One call of each pure-component correlation, unit conversions included, on components
// loaded from a materials database as the host loads them (ethanol and water, ChemSep
// coefficients), beside the bare equation with the same coefficients. Each library figure
// carries vs_bare: its time over the bare equation's, both timed in alternating rounds of the
// same run so that the load of the machine touches both alike.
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
double nextTemperature(double T) {
    return T < 350 ? T + 0.37 : 300;
}

template <class Call>
void sweep(benchmark::State& state, Call call) {
    double T = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(T));
        T = nextTemperature(T);
    }
}

// The bare equations, as a program would write them, with coefficients read at run time.
using Coefficients = std::array<double, 9>;

Coefficients coefficientsOf(const Correlation& correlation) {
    Coefficients c{};
    std::copy(correlation.values.begin(), correlation.values.end(), c.begin());
    return c;
}

// DIPPR 100: A + B T + C T^2 + D T^3 + E T^4.
double bare100(const Coefficients& c, double T) {
    const double T2 = T * T;
    return c[0] + c[1] * T + c[2] * T2 + c[3] * T2 * T + c[4] * T2 * T2;
}
// DIPPR 101: exp(A + B/T + C ln T + D T^E).
double bare101(double A, double B, double C, double D, double E, double T) {
    return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
}
// DIPPR 105: A / B^(1 + (1 - T/C)^D).
double bare105(const Coefficients& c, double T) {
    return c[0] / std::pow(c[1], 1 + std::pow(1 - T / c[2], c[3]));
}

struct Pair {
    const Correlation& correlation;
    double (*bare)(const Coefficients&, double);
};

double bareLiquidHeatCapacity(const Coefficients& c, double T) {
    return bare100(c, T);
}
double bareLiquidDensity(const Coefficients& c, double T) {
    return bare105(c, T);
}
double bareViscosity(const Coefficients& c, double T) {
    return bare101(c[0], c[1], c[2], c[3], c[4], T);
}
// The extended vapour-pressure equation holds DIPPR 101 as p0, p1, p4, p5, p6.
double bareVaporPressure(const Coefficients& c, double T) {
    return bare101(c[0], c[1], c[4], c[5], c[6], T);
}
double bareLiquidConductivity(const Coefficients& c, double T) {
    return bare100(c, T);
}
// The extended vapour-pressure equation in full, as the library evaluates it inside its range:
// the terms in p2 and p3 and the limit of the exponent at 100 are its own.
double bareExtendedVaporPressure(const Coefficients& c, double T) {
    const double x =
        c[0] + c[1] / (T + c[2]) + c[3] * T + c[4] * std::log(T) + c[5] * std::pow(T, c[6]);
    return std::exp(std::min(x, 100.0));
}

const Pair kHeatCapacity{kEthanolLiquidHeatCapacity, bareLiquidHeatCapacity};
const Pair kDensity{kEthanolLiquidDensity, bareLiquidDensity};
const Pair kViscosity{kEthanolLiquidViscosity, bareViscosity};
const Pair kVaporPressure{kWaterVaporPressure, bareVaporPressure};
const Pair kConductivity{kEthanolLiquidConductivity, bareLiquidConductivity};
const Pair kExtendedVaporPressure{kWaterVaporPressure, bareExtendedVaporPressure};

// Nanoseconds per call over calls temperatures of the sweep.
template <class Call>
double nanosecondsPerCall(Call call, long calls) {
    double T = 300;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        benchmark::DoNotOptimize(call(T));
        T = nextTemperature(T);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

// The library's time over the bare equation's: the fastest of several alternating rounds of
// each, the rounds least disturbed by the rest of the machine.
template <class Call>
double ratioToBare(Call call, const Pair& pair) {
    const Coefficients c = coefficientsOf(pair.correlation);
    const auto bare = [&](double T) { return pair.bare(c, T); };
    constexpr long kCallsPerRound = 200000;
    double library = std::numeric_limits<double>::infinity();
    double bareTime = library;
    for (int round = 0; round < 5; ++round) {
        library = std::min(library, nanosecondsPerCall(call, kCallsPerRound));
        bareTime = std::min(bareTime, nanosecondsPerCall(bare, kCallsPerRound));
    }
    return library / bareTime;
}

// The library call timed by the framework, then its ratio to the bare equation.
template <class Call>
void againstBare(benchmark::State& state, Call call, const Pair& pair) {
    sweep(state, call);
    state.counters["vs_bare"] = ratioToBare(call, pair);
}

void bareAlone(benchmark::State& state, const Pair& pair) {
    const Coefficients c = coefficientsOf(pair.correlation);
    sweep(state, [&](double T) { return pair.bare(c, T); });
}

void BM_HeatCapacityPastCache(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol->getHeatCapacity(T); }, kHeatCapacity);
}
BENCHMARK(BM_HeatCapacityPastCache);

void BM_HeatCapacityCached(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    for (auto _ : state) benchmark::DoNotOptimize(ethanol->getHeatCapacity(310));
}
BENCHMARK(BM_HeatCapacityCached);

void BM_LiquidDensityDippr105(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol->getDensity(T, 101325); }, kDensity);
}
BENCHMARK(BM_LiquidDensityDippr105);

void BM_VaporPressureExtended(benchmark::State& state) {
    auto water = component(BenchDatabase::kWater);
    const auto call = [&](double T) { return water->getVaporPressure(T); };
    againstBare(state, call, kVaporPressure);
    state.counters["vs_extended_form"] = ratioToBare(call, kExtendedVaporPressure);
}
BENCHMARK(BM_VaporPressureExtended);

void BM_LiquidViscosity(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol->getViscosity(T); }, kViscosity);
}
BENCHMARK(BM_LiquidViscosity);

void BM_LiquidThermalConductivity(benchmark::State& state) {
    auto ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol->getThermalConductivity(T); }, kConductivity);
}
BENCHMARK(BM_LiquidThermalConductivity);

// The bare equations alone.
BENCHMARK_CAPTURE(bareAlone, Dippr100HeatCapacity, kHeatCapacity)
    ->Name("BM_Bare/Dippr100HeatCapacity");
BENCHMARK_CAPTURE(bareAlone, Dippr105Density, kDensity)->Name("BM_Bare/Dippr105Density");
BENCHMARK_CAPTURE(bareAlone, Dippr101VaporPressure, kVaporPressure)
    ->Name("BM_Bare/Dippr101VaporPressure");
BENCHMARK_CAPTURE(bareAlone, ExtendedVaporPressure, kExtendedVaporPressure)
    ->Name("BM_Bare/ExtendedVaporPressure");
BENCHMARK_CAPTURE(bareAlone, Dippr101Viscosity, kViscosity)->Name("BM_Bare/Dippr101Viscosity");
BENCHMARK_CAPTURE(bareAlone, Dippr100Conductivity, kConductivity)
    ->Name("BM_Bare/Dippr100Conductivity");

}  // namespace
