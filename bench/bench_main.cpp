// Runs the benchmarks on the real book (--data DIR, default the shared book-2015) and prints the
// figures the project tracks: load time, the index's speed-up over the linear scan, addresses per
// second and memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

// A memory figure of this process from /proc/self/status, in kB.
long memoryKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field));
    std::fclose(f);
    return kb;
}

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
    const long rssBefore = memoryKb("VmRSS:");
    const int records = mailora::bench::realBook().book.count();
    const size_t indexBytes = mailora::bench::realIndex().memoryBytes();
    const long bookAndIndexKb = memoryKb("VmRSS:") - rssBefore;
    const long peakAfterLoadKb = memoryKb("VmHWM:");
    std::printf("book: %s (%d records)\n", mailora::bench::dataDirectory().c_str(), records);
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
    const char* fast = "BM_AddressesIndex";
    const char* slow = "BM_AddressesLinear/iterations:1";
    if (s.count(fast) && s.count(slow)) {
        // Seconds per address on each engine (the linear run covers a tenth of the list).
        const double n = static_cast<double>(mailora::bench::addressSampleCount());
        const double perFast = s[fast] / n, perSlow = s[slow] / (n / 10);
        std::printf(
            "  addresses: %.0f per second through clean-up, tokenise, match and second parse "
            "(goal: 20,000); linear reference %.0f per second: %.0fx (goal: 50x)\n",
            1 / perFast, 1 / perSlow, perSlow / perFast);
    }
    std::printf(
        "  memory: book and index %.1f MB resident (index %.1f MB), process peak %.1f MB "
        "after loading (goal: under 100 MB)\n",
        bookAndIndexKb / 1024.0, indexBytes / 1048576.0, peakAfterLoadKb / 1024.0);
    return 0;
}
