#include <benchmark/benchmark.h>

#include <cmath>

#include "../src/import/CorrelationRefit.h"

// Refitting one correlation into each form the library evaluates: an import of both public
// ChemSep files runs about a thousand of these, so each must stay in the tens of
// microseconds. The curves are of the shape A + exp(B/T + C + D T + E T^2), with made-up
// coefficients of the size a liquid heat capacity and an ideal-gas one carry.
namespace {

using qxm::refit::Form;

double liquid(double T) {
    return 6e4 + std::exp(2000 / T - 30 + 0.2 * T - 4e-4 * T * T);
}
double gas(double T) {
    return 3e4 + std::exp(-300 / T + 10 + 1.5e-3 * T - 4e-7 * T * T);
}

void BM_Refit(benchmark::State& state) {
    const auto form = static_cast<Form>(state.range(0));
    const bool onGas = form == Form::Dippr102 || form == Form::Dippr107;
    const double tMin = onGas ? 200 : 150, tMax = onGas ? 1500 : 450, Tc = 500;
    for (auto _ : state)
        benchmark::DoNotOptimize(onGas ? qxm::refit::fit(form, gas, tMin, tMax, Tc)
                                       : qxm::refit::fit(form, liquid, tMin, tMax, Tc));
}
BENCHMARK(BM_Refit)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_BestFitOfALiquidHeatCapacity(benchmark::State& state) {
    const Form forms[] = {Form::Polynomial, Form::Dippr114};
    for (auto _ : state)
        benchmark::DoNotOptimize(qxm::refit::bestFit(forms, liquid, 150, 450, 500));
}
BENCHMARK(BM_BestFitOfALiquidHeatCapacity)->Unit(benchmark::kMicrosecond);

}  // namespace
