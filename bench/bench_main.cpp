// Runs the benchmarks on the real book (--data DIR, default the shared book-2015) and prints the
// figures the project tracks: load time and the index's speed-up over the linear scan.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "benchData.h"

namespace {

// Keeps the time per iteration of every run so the summary can relate them.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            mailora::bench::dataDirectory() = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    std::printf("book: %s (%d records)\n", mailora::bench::dataDirectory().c_str(),
                mailora::bench::realBook().book.count());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& s = reporter.seconds;
    std::printf("\nsummary\n");
    if (s.count("BM_LoadBookAndIndex/min_time:2.000"))
        std::printf("  load book-2015 with index: %.1f ms (goal: at most 300 ms)\n",
                    s["BM_LoadBookAndIndex/min_time:2.000"] * 1e3);
    if (s.count("BM_KeyScanIndex") && s.count("BM_KeyScanLinear"))
        std::printf("  key scan: index %.3f ms, linear %.3f ms for %zu keys: %.0fx (goal: 100x)\n",
                    s["BM_KeyScanIndex"] * 1e3, s["BM_KeyScanLinear"] * 1e3,
                    mailora::bench::townKeys().size(),
                    s["BM_KeyScanLinear"] / s["BM_KeyScanIndex"]);
    return 0;
}
