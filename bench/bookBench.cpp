// Loading the real book, and the key scan through the index against the linear scan.

#include <benchmark/benchmark.h>

#include "bench/benchData.h"

namespace mailora::bench {
namespace {

// Times two jobs on the real postcode book: loading it from the data directory with an index built
// over it, and looking up every town key, through the index or by a linear scan. Both scans go
// through scanAllKeys, so the loop, the counting and the counters are the same and only the search
// object differs. What a scan needs is prepared before its timed loop, while the loading benchmark
// repeats the whole of its work in every iteration.
void BM_LoadBookAndIndex(benchmark::State& state) {
    for (auto _ : state) {
        LoadedBook loaded = readPostcodeBook(dataDirectory());
        BookIndex index(loaded.book);
        benchmark::DoNotOptimize(index.memoryBytes());
    }
    state.counters["records"] = realBook().book.count();
}
BENCHMARK(BM_LoadBookAndIndex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One pass over every key; both scans give the same records.
template <typename Search>
void scanAllKeys(benchmark::State& state, const Search& search) {
    const std::vector<Text>& keys = townKeys();
    size_t found = 0;
    for (auto _ : state) {
        for (const Text& key : keys) {
            search.forEachContaining(key, [&](int, const Text&) {
                ++found;
                return true;
            });
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    // An inverted rate is time per key in seconds, which the console scales with a prefix: 1000
    // keys in a 2 ms pass give 2e-6, shown as 2u.
    state.counters["per_key_us"] = benchmark::Counter(
        static_cast<double>(keys.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(found);
}

void BM_KeyScanIndex(benchmark::State& state) {
    scanAllKeys(state, realIndex());
}
BENCHMARK(BM_KeyScanIndex)->Unit(benchmark::kMillisecond);

void BM_KeyScanLinear(benchmark::State& state) {
    LinearScan linear(realBook().book);
    scanAllKeys(state, linear);
}
BENCHMARK(BM_KeyScanLinear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mailora::bench
