// Addresses per second through clean-up, tokenise, first match and second parse, on the indexed
// engine and on the linear-scan reference.

#include <benchmark/benchmark.h>

#include "bench/benchData.h"
#include "engine/rowLookup.h"
#include "engine/rules/addressInBookNames.h"
#include "tests/support/addressSamples.h"

namespace mailora::bench {
namespace {

const std::vector<Text>& samples() {
    static const std::vector<Text> lines = testing::addressSamples(realBook().book, 20000);
    return lines;
}

template <typename Search>
void runAddresses(benchmark::State& state, const Search& search, size_t limit) {
    SearchContext context(realBook(), search);
    AddressTokens tokens;
    const std::vector<Text>& lines = samples();
    const size_t n = std::min(limit, lines.size());
    size_t found = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            RowOutcome o = lookUpRow(prepareRowAddress(lines[i], u""), tokens, context);
            found += o.postcodeFound;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    state.counters["addresses"] = static_cast<double>(n);
    benchmark::DoNotOptimize(found);
}

void BM_AddressesIndex(benchmark::State& state) {
    runAddresses(state, realIndex(), samples().size());
}
BENCHMARK(BM_AddressesIndex)->Unit(benchmark::kMillisecond);

// The reference is slow: a tenth of the list is enough for its rate.
void BM_AddressesLinear(benchmark::State& state) {
    LinearScan linear(realBook().book);
    runAddresses(state, linear, samples().size() / 10);
}
BENCHMARK(BM_AddressesLinear)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reading of today's place names alone, on the same addresses: written in the book's names,
// almost none is rewritten, and that is the cost every row pays.
void BM_AddressesInBookNames(benchmark::State& state) {
    std::vector<Text> lines;
    for (const Text& line : samples()) lines.push_back(prepareRowAddress(line, u""));
    lines.push_back(prepareRowAddress(u"인천광역시 미추홀구 주안동 123", u""));
    size_t rewritten = 0;
    Text notice;
    for (auto _ : state) {
        for (const Text& line : lines)
            rewritten += addressInBookNames(line, realIndex(), notice).has_value();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
    benchmark::DoNotOptimize(rewritten);
}
BENCHMARK(BM_AddressesInBookNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mailora::bench
