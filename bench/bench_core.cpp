/*
 * Times appending to an Array and looking up keys in a Hash.
 */
#include <benchmark/benchmark.h>

#include "qxmaterial/qxmaterial.h"

namespace {

void BM_ArrayAdd10000Doubles(benchmark::State& state) {
    for (auto _ : state) {
        // Built anew in each iteration, so growth from empty is part of the figure.
        Array<double> array;
        for (int i = 0; i < 10000; ++i) array.add(i);
        benchmark::DoNotOptimize(array[9999]);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ArrayAdd10000Doubles);

// A map of 168 keys, like the default table of the component data.
void BM_HashLookup168Keys(benchmark::State& state) {
    Hash<long, double> hash;
    for (long key = 1; key <= 168; ++key) hash.set(key * 3, key * 0.5);
    long key = 0;
    for (auto _ : state) {
        double value = 0;
        // Cycles through the stored keys 3, 6, up to 504, then back to 3, so each lookup asks for
        // a key that was set.
        benchmark::DoNotOptimize(hash.lookup(3 * (1 + key % 168), value));
        benchmark::DoNotOptimize(value);
        ++key;
    }
}
BENCHMARK(BM_HashLookup168Keys);

}  // namespace
