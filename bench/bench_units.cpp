#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "qxmaterial/qxmaterial.h"

// Conversions of a known unit, short and long names in mixed case, against the bare
// arithmetic the conversion does (one multiply-add and the basis change).
namespace {

using Conversion = double (*)(const std::wstring&, double, double, double);

void BM_Conversion(benchmark::State& state, Conversion convert, std::wstring unit, double mw,
                   double density) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(unit, value, mw, density));
        value += 1e-9;
    }
}

const std::wstring kShort = L"Kg";
const std::wstring kLong = L"Cubic FT/SQFT-min";

BENCHMARK_CAPTURE(BM_Conversion, UserToInternalShort, UserToInternal, kShort, 18.02, 0);
BENCHMARK_CAPTURE(BM_Conversion, UserToInternalLong, UserToInternal, kLong, 0, 55.3);
BENCHMARK_CAPTURE(BM_Conversion, InternalToUserShort, InternalToUser, kShort, 18.02, 0);
BENCHMARK_CAPTURE(BM_Conversion, InternalToUserLong, InternalToUser, kLong, 0, 55.3);

// Through a unit resolved once, as the correlations and the property rows convert.
enum class Direction { ToInternal, ToUser };

void BM_Resolved(benchmark::State& state, Direction direction, std::wstring unit, double mw,
                 double density) {
    const qxm::ResolvedUnit resolved(std::move(unit));
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(direction == Direction::ToInternal
                                     ? resolved.toInternal(value, mw, density)
                                     : resolved.toUser(value, mw, density));
        value += 1e-9;
    }
}

BENCHMARK_CAPTURE(BM_Resolved, ToInternalCelsius, Direction::ToInternal, L"C", 0, 0);
BENCHMARK_CAPTURE(BM_Resolved, ToUserCelsius, Direction::ToUser, L"C", 0, 0);
BENCHMARK_CAPTURE(BM_Resolved, ToInternalMass, Direction::ToInternal, kShort, 18.02, 0);
BENCHMARK_CAPTURE(BM_Resolved, ToUserMass, Direction::ToUser, kShort, 18.02, 0);
BENCHMARK_CAPTURE(BM_Resolved, ToUserKelvin, Direction::ToUser, L"K", 0, 0);
BENCHMARK_CAPTURE(BM_Resolved, ToInternalGauge, Direction::ToInternal, L"psig", 0, 0);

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
