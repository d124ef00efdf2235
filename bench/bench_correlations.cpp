#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// One call of each pure-component correlation, unit conversions included, through handles on
// components loaded from a materials database as the host loads them (ethanol and water,
// ChemSep coefficients), beside the bare equation with the same coefficients. Each library
// figure carries vs_bare: its time over the bare equation's written inline, as a host writes
// it, both timed in alternating rounds of the same run so that the load of the machine
// touches both alike; vs_bare_through_pointer sets it beside the bare equation called through
// a pointer, which costs a call more.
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

// A handle on a component loaded from the database, as mixtures and hosts hold one.
PureComponent component(long id) {
    database();
    return PureComponent(id);
}

// Temperatures that change at every call, so that no cache answers.
double nextTemperature(double T) {
    return T < 350 ? T + 0.37 : 300;
}

// One temperature, hidden from the compiler at every call, so that the cache answers.
double sameTemperature(double T) {
    benchmark::DoNotOptimize(T);
    return T;
}

using Step = double (*)(double);

// A loop of its own, as nanosecondsPerCall below.
template <class Call>
[[gnu::noinline]] void sweep(benchmark::State& state, Call call, Step next) {
    double T = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(T));
        T = next(T);
    }
}

// The bare equations, as a program would write them, with coefficients read at run time.
using Coefficients = std::array<double, 9>;
using BareForm = double (*)(const Coefficients&, double);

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
double bareViscosity(const Coefficients& c, double T) {
    return bare101(c[0], c[1], c[2], c[3], c[4], T);
}
// The extended vapour-pressure equation holds DIPPR 101 as p0, p1, p4, p5, p6.
double bareVaporPressure(const Coefficients& c, double T) {
    return bare101(c[0], c[1], c[4], c[5], c[6], T);
}
// The extended vapour-pressure equation in full, as the library evaluates it inside its range:
// the terms in p2 and p3 and the limit of the exponent at 100 are its own.
double bareExtendedVaporPressure(const Coefficients& c, double T) {
    const double x =
        c[0] + c[1] / (T + c[2]) + c[3] * T + c[4] * std::log(T) + c[5] * std::pow(T, c[6]);
    return std::exp(std::min(x, 100.0));
}

// A bare equation with its coefficients: inline, as a host writes it (Form is a constant the
// compiler sees through), or called through a pointer it cannot see through.
template <BareForm Form>
class Bare {
public:
    explicit Bare(const Correlation& correlation) : c_(coefficientsOf(correlation)) {}
    double operator()(double T) const { return Form(c_, T); }
    auto throughPointer() const {
        BareForm form = Form;
        benchmark::DoNotOptimize(form);
        return [this, form](double T) { return form(c_, T); };
    }

private:
    Coefficients c_;
};

using HeatCapacityBare = Bare<bare100>;
using ConductivityBare = Bare<bare100>;
using DensityBare = Bare<bare105>;
using ViscosityBare = Bare<bareViscosity>;
using VaporPressureBare = Bare<bareVaporPressure>;
using ExtendedVaporPressureBare = Bare<bareExtendedVaporPressure>;

// Nanoseconds per call over calls temperatures of the sweep. Each timed loop is a function of
// its own, as a host's loop is, so that what the compiler keeps in registers is decided for
// that loop alone and not for the whole benchmark around it.
template <class Call>
[[gnu::noinline]] double nanosecondsPerCall(Call call, Step next, long calls) {
    double T = 300;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        benchmark::DoNotOptimize(call(T));
        T = next(T);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

// The fastest of several alternating rounds of each call, the rounds least disturbed by the
// rest of the machine.
template <class... Calls>
std::array<double, sizeof...(Calls)> fastestRounds(Step next, Calls... calls) {
    constexpr long kCallsPerRound = 200000;
    std::array<double, sizeof...(Calls)> fastest;
    fastest.fill(std::numeric_limits<double>::infinity());
    for (int round = 0; round < 5; ++round) {
        std::size_t i = 0;
        ((fastest[i] = std::min(fastest[i], nanosecondsPerCall(calls, next, kCallsPerRound)), ++i),
         ...);
    }
    return fastest;
}

// The library call timed by the framework, then its time over the bare equation's inline
// (vs_bare) and through a pointer (vs_bare_through_pointer), all in alternating rounds.
template <class Call, class BareCall>
void againstBare(benchmark::State& state, Call call, const BareCall& bare,
                 Step next = nextTemperature) {
    sweep(state, call, next);
    const auto [library, inlined, throughPointer] =
        fastestRounds(next, call, bare, bare.throughPointer());
    state.counters["vs_bare"] = library / inlined;
    state.counters["vs_bare_through_pointer"] = library / throughPointer;
}

void BM_HeatCapacityPastCache(benchmark::State& state) {
    const PureComponent ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol.getHeatCapacity(T); },
        HeatCapacityBare(kEthanolLiquidHeatCapacity));
}
BENCHMARK(BM_HeatCapacityPastCache);

// The same temperature at every call, so that a cache could answer; the bare equation at it.
void BM_HeatCapacityCached(benchmark::State& state) {
    const PureComponent ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol.getHeatCapacity(T); },
        HeatCapacityBare(kEthanolLiquidHeatCapacity), sameTemperature);
}
BENCHMARK(BM_HeatCapacityCached);

void BM_LiquidDensityDippr105(benchmark::State& state) {
    const PureComponent ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol.getDensity(T, 101325); },
        DensityBare(kEthanolLiquidDensity));
}
BENCHMARK(BM_LiquidDensityDippr105);

void BM_VaporPressureExtended(benchmark::State& state) {
    const PureComponent water = component(BenchDatabase::kWater);
    const auto call = [&](double T) { return water.getVaporPressure(T); };
    againstBare(state, call, VaporPressureBare(kWaterVaporPressure));
    const ExtendedVaporPressureBare extended(kWaterVaporPressure);
    const auto [library, bare] = fastestRounds(nextTemperature, call, extended);
    state.counters["vs_extended_form"] = library / bare;
}
BENCHMARK(BM_VaporPressureExtended);

void BM_LiquidViscosity(benchmark::State& state) {
    const PureComponent ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol.getViscosity(T); },
        ViscosityBare(kEthanolLiquidViscosity));
}
BENCHMARK(BM_LiquidViscosity);

void BM_LiquidThermalConductivity(benchmark::State& state) {
    const PureComponent ethanol = component(BenchDatabase::kEthanol);
    againstBare(
        state, [&](double T) { return ethanol.getThermalConductivity(T); },
        ConductivityBare(kEthanolLiquidConductivity));
}
BENCHMARK(BM_LiquidThermalConductivity);

// The bare equations alone, inline.
template <class BareCall>
void registerBare(const char* name, const Correlation& correlation) {
    benchmark::RegisterBenchmark(name, [&correlation](benchmark::State& state) {
        sweep(state, BareCall(correlation), nextTemperature);
    });
}

const bool kBareRegistered = [] {
    registerBare<HeatCapacityBare>("BM_Bare/Dippr100HeatCapacity", kEthanolLiquidHeatCapacity);
    registerBare<DensityBare>("BM_Bare/Dippr105Density", kEthanolLiquidDensity);
    registerBare<VaporPressureBare>("BM_Bare/Dippr101VaporPressure", kWaterVaporPressure);
    registerBare<ExtendedVaporPressureBare>("BM_Bare/ExtendedVaporPressure", kWaterVaporPressure);
    registerBare<ViscosityBare>("BM_Bare/Dippr101Viscosity", kEthanolLiquidViscosity);
    registerBare<ConductivityBare>("BM_Bare/Dippr100Conductivity", kEthanolLiquidConductivity);
    return true;
}();

}  // namespace
