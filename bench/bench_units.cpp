#include <benchmark/benchmark.h>

#include <string>

#include "qxmaterial/qxmaterial.h"

// Conversions of a known unit, short and long names in mixed case, against the bare
// arithmetic the conversion does (one multiply-add and the basis change).
namespace {

const std::wstring kShort = L"Kg";
const std::wstring kLong = L"Cubic FT/SQFT-min";

void BM_UserToInternalShort(benchmark::State& state) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserToInternal(kShort, value, 18.02, 0));
        value += 1e-9;
    }
}
BENCHMARK(BM_UserToInternalShort);

void BM_UserToInternalLong(benchmark::State& state) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserToInternal(kLong, value, 0, 55.3));
        value += 1e-9;
    }
}
BENCHMARK(BM_UserToInternalLong);

void BM_InternalToUserShort(benchmark::State& state) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InternalToUser(kShort, value, 18.02, 0));
        value += 1e-9;
    }
}
BENCHMARK(BM_InternalToUserShort);

void BM_InternalToUserLong(benchmark::State& state) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InternalToUser(kLong, value, 0, 55.3));
        value += 1e-9;
    }
}
BENCHMARK(BM_InternalToUserLong);

// The floor: the lookup alone, and the multiply-add with the basis change.
void BM_UnitLookupLong(benchmark::State& state) {
    const qxm::UnitTable& table = qxm::UnitTable::instance();
    for (auto _ : state) benchmark::DoNotOptimize(table.find(kLong));
}
BENCHMARK(BM_UnitLookupLong);

void BM_BareMultiplyAdd(benchmark::State& state) {
    double value = 1.0, factor = 0.00508, offset = 0.0, density = 55.3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(factor);
        benchmark::DoNotOptimize((factor * value + offset) * density);
        value += 1e-9;
    }
}
BENCHMARK(BM_BareMultiplyAdd);

}  // namespace
