/*
 * Pairs two callables of one signature for each property and reports how their speeds compare.
 * Each BM_ function wraps a PureComponent span getter and a plain equation as ArrayCall objects,
 * then hands both to compare with a temperature range. There one input vector and one output
 * vector serve both sides, and the fastest round of each becomes the counters. The handles come
 * from component(), whose first call fills a database that all later benchmarks share.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// Each property over an array of 1,000,000 temperatures inside its fitted range, through the
// span form of a handle on a component loaded as the host loads it (ethanol and water,
// ChemSep coefficients, water's DIPPR 116 density Perry's), beside the bare loop of the same
// equation with the C library's scalar exp, log and pow, written inline as a host writes it. Both
// are timed in alternating rounds of the same run; ns_per_value is the library's time per value and
// vs_bare_loop its time over the bare loop's (below 1: faster than the scalar loop).
namespace {

using namespace qxm::test;

constexpr long kEthanol = 1;
constexpr long kWater = 2;
// One vector of doubles takes 8 MB at this count. It must stay above 1, because temperatures
// divides by kCount - 1.
constexpr std::size_t kCount = 1'000'000;

// Water's liquid density, DIPPR 116 (Perry's), kmol/m3.
const Correlation kWaterLiquidDensity116{qxm::property::kLiquidDensityParameters,
                                         {17.863, 58.606, -95.396, 213.89, -141.26, 273.16, 647.1},
                                         qxm::property::kLiquidDensityUnits,
                                         {L"kmole/Cubic m", L"K"},
                                         503,
                                         116};

// A new benchmark needs its correlation added here as well, since the handles are opened by id
// alone and this is where the rows are written.
void writeDatabase(MaterialsDatabase& database) {
    ComponentRows liquidEthanol = ethanol(kEthanol);
    liquidEthanol.constant(qxm::property::kCriticalTemperature, kEthanolCriticalTemperature, L"K")
        .correlation(kEthanolLiquidHeatCapacity)
        .correlation(kEthanolLiquidDensity)
        .correlation(kEthanolLiquidViscosity)
        .correlation(kEthanolLiquidConductivity)
        .correlation(kEthanolVaporPressure);
    database.write(liquidEthanol);
    ComponentRows vapourWater = water(kWater);
    vapourWater.constant(qxm::property::kCriticalTemperature, kWaterCriticalTemperature, L"K")
        .correlation(kWaterVaporPressure)
        .correlation(kWaterHeatOfVaporization)
        .correlation(kWaterVapourViscosity)
        .correlation(kWaterLiquidDensity116);
    database.write(vapourWater);
}

// The statics are initialised in order on the first call, so the rows exist before a handle is
// built. Both components are written at once, so a later call with the other id needs no further
// write.
PureComponent component(long id) {
    static MaterialsDatabase database;
    static const bool written = (writeDatabase(database), true);
    (void)written;
    return PureComponent(id);
}

// Evenly spaced with both ends included: for 200 to 380, index 0 gives 200 and index 999,999 gives
// 380. The cast keeps the arithmetic in floating point.
std::vector<double> temperatures(double lowest, double highest) {
    std::vector<double> T(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        T[i] = lowest + (highest - lowest) * static_cast<double>(i) / (kCount - 1);
    return T;
}

using Values = std::vector<double>;
using ArrayCall = std::function<void(const Values&, Values&)>;

// The indirect call through std::function happens once per array, so its cost is spread over all
// values. out must already have the size of T, as the bare loop writes by index without growing
// it.
double nanosecondsPerValue(const ArrayCall& call, const Values& T, Values& out) {
    const auto start = std::chrono::steady_clock::now();
    call(T, out);
    benchmark::DoNotOptimize(out.data());
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(T.size());
}

// The library's array call and the bare loop in alternating rounds; the fastest round of each.
void compare(benchmark::State& state, const ArrayCall& library, const ArrayCall& bare,
             double lowest, double highest) {
    const Values T = temperatures(lowest, highest);
    // Allocated and zeroed before the first round, so neither side pays for that within its
    // timing.
    Values out(T.size());
    double fastestLibrary = INFINITY;
    double fastestBare = INFINITY;
    // The framework's own time for an iteration covers both calls, so the speed of the library is
    // to be read from the counters.
    for (auto _ : state) {
        fastestLibrary = std::min(fastestLibrary, nanosecondsPerValue(library, T, out));
        fastestBare = std::min(fastestBare, nanosecondsPerValue(bare, T, out));
    }
    state.counters["ns_per_value"] = fastestLibrary;
    state.counters["bare_ns_per_value"] = fastestBare;
    state.counters["vs_bare_loop"] = fastestLibrary / fastestBare;
}

template <class Equation>
ArrayCall bareLoop(Equation equation) {
    // The equation is copied into the closure, which therefore outlives this function's parameter.
    // Its type is known here, so the compiler can inline it into the loop.
    return [equation](const Values& T, Values& out) {
        for (std::size_t i = 0; i < T.size(); ++i) out[i] = equation(T[i]);
    };
}

template <class Member>
ArrayCall spanCall(long id, Member member) {
    // The handle is created when the closure is built, which keeps the component load out of the
    // timed rounds.
    return [handle = component(id), member](const Values& T, Values& out) {
        (handle.*member)(std::span<const double>(T), std::span<double>(out));
    };
}

using SpanGetter = void (PureComponent::*)(std::span<const double>, std::span<double>) const;

double dippr101(const Correlation& c, double T) {
    const auto& p = c.values;
    return std::exp(p[0] + p[1] / T + p[2] * std::log(T) + p[3] * std::pow(T, p[4]));
}

void BM_HeatCapacity_Dippr100(benchmark::State& state) {
    const auto& p = kEthanolLiquidHeatCapacity.values;
    // The cast selects the span overload, as the getter's name alone is ambiguous beside its
    // scalar form.
    compare(state, spanCall(kEthanol, static_cast<SpanGetter>(&PureComponent::getHeatCapacity)),
            bareLoop([&](double T) {
                const double T2 = T * T;
                return p[0] + p[1] * T + p[2] * T2 + p[3] * T2 * T + p[4] * T2 * T2;
            }),
            200, 380);
}

void BM_Density_Dippr105(benchmark::State& state) {
    const auto& p = kEthanolLiquidDensity.values;
    // getDensity also takes a pressure, so it does not fit SpanGetter and gets a closure of its
    // own.
    const ArrayCall library = [handle = component(kEthanol)](const Values& T, Values& out) {
        handle.getDensity(std::span<const double>(T), qxm::kStandardAtmosphere,
                          std::span<double>(out));
    };
    compare(state, library, bareLoop([&](double T) {
                return p[0] / std::pow(p[1], 1 + std::pow(1 - T / p[2], p[3]));
            }),
            200, 500);
}

void BM_Density_Dippr116(benchmark::State& state) {
    const auto& p = kWaterLiquidDensity116.values;
    const ArrayCall library = [handle = component(kWater)](const Values& T, Values& out) {
        handle.getDensity(std::span<const double>(T), qxm::kStandardAtmosphere,
                          std::span<double>(out));
    };
    // The range must end below the critical temperature: a negative tau raised to a fractional
    // power gives NaN.
    compare(state, library, bareLoop([&](double T) {
                const double tau = 1 - T / kWaterCriticalTemperature;
                return p[0] + p[1] * std::pow(tau, 0.35) + p[2] * std::pow(tau, 2.0 / 3.0) +
                       p[3] * tau + p[4] * std::pow(tau, 4.0 / 3.0);
            }),
            280, 640);
}

void BM_Viscosity_Dippr101(benchmark::State& state) {
    compare(state, spanCall(kEthanol, static_cast<SpanGetter>(&PureComponent::getViscosity)),
            bareLoop([](double T) { return dippr101(kEthanolLiquidViscosity, T); }), 200, 470);
}

void BM_VaporPressure_Antoine(benchmark::State& state) {
    const auto& p = kEthanolVaporPressure.values;
    compare(state, spanCall(kEthanol, static_cast<SpanGetter>(&PureComponent::getVaporPressure)),
            bareLoop([&](double T) { return std::exp(p[0] + p[1] / (T + p[2])); }), 310, 455);
}

void BM_VaporPressure_ExtendedAntoine(benchmark::State& state) {
    const auto& p = kWaterVaporPressure.values;
    compare(state, spanCall(kWater, static_cast<SpanGetter>(&PureComponent::getVaporPressure)),
            bareLoop([&](double T) {
                // Leaves out p[2] and p[3], so it matches the full extended equation only where
                // both are zero.
                return std::exp(p[0] + p[1] / T + p[4] * std::log(T) + p[5] * std::pow(T, p[6]));
            }),
            270, 640);
}

void BM_HeatOfVaporization_Dippr106(benchmark::State& state) {
    const auto& p = kWaterHeatOfVaporization.values;
    compare(state, spanCall(kWater, static_cast<SpanGetter>(&PureComponent::getHeatOfVaporization)),
            bareLoop([&](double T) {
                // The exponent is a cubic in tr: at tr = 0.5 it is p[1] + 0.5 p[2] + 0.25 p[3] +
                // 0.125 p[4], over a base of 0.5.
                const double tr = T / kWaterCriticalTemperature;
                return p[0] *
                       std::pow(1 - tr, p[1] + p[2] * tr + p[3] * tr * tr + p[4] * tr * tr * tr);
            }),
            280, 640);
}

}  // namespace

// Five iterations mean five alternating rounds for compare to take its minimum from.
BENCHMARK(BM_HeatCapacity_Dippr100)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Density_Dippr105)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Density_Dippr116)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Viscosity_Dippr101)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VaporPressure_Antoine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VaporPressure_ExtendedAntoine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HeatOfVaporization_Dippr106)->Unit(benchmark::kMillisecond)->Iterations(5);
