// Runs the benchmarks on the real book (--data DIR, default the shared book-2015) and prints the
// figures the project tracks: load time, the index's speed-up over the linear scan, addresses per
// second and memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "bench/benchData.h"
#include "bench/candidateBench.h"

namespace {

// Keeps the time per iteration and the counters of every run, by benchmark function, so the
// summary can relate them whatever options the runs were given.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    struct Result {
        double seconds = 0;
        std::map<std::string, double> counters;

        // 0 when the run did not record the counter.
        double counter(const std::string& name) const {
            auto it = counters.find(name);
            return it == counters.end() ? 0 : it->second;
        }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            Result& r = results_[run.run_name.function_name];
            r.seconds = run.real_accumulated_time / run.iterations;
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Result* find(const std::string& function) const {
        auto it = results_.find(function);
        return it == results_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Result> results_;
};

// The name of the data folder, for a path with or without a trailing "/".
std::string folderName(const std::string& dir) {
    std::filesystem::path p(dir);
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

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

    std::printf("\nsummary\n");
    if (const auto* load = reporter.find("BM_LoadBookAndIndex"))
        std::printf("  load %s with index: %.1f ms (goal: at most 300 ms)\n",
                    folderName(mailora::bench::dataDirectory()).c_str(), load->seconds * 1e3);
    const auto* indexScan = reporter.find("BM_KeyScanIndex");
    const auto* linearScan = reporter.find("BM_KeyScanLinear");
    if (indexScan && linearScan)
        std::printf("  key scan: index %.3f ms, linear %.3f ms for %zu keys: %.0fx (goal: 100x)\n",
                    indexScan->seconds * 1e3, linearScan->seconds * 1e3,
                    mailora::bench::townKeys().size(), linearScan->seconds / indexScan->seconds);
    const auto* fast = reporter.find("BM_AddressesIndex");
    const auto* slow = reporter.find("BM_AddressesLinear");
    if (fast && slow && fast->counter("addresses") > 0 && slow->counter("addresses") > 0) {
        // Seconds per address on each engine; each run covers the addresses it counted.
        const double perFast = fast->seconds / fast->counter("addresses");
        const double perSlow = slow->seconds / slow->counter("addresses");
        std::printf(
            "  addresses: %.0f per second through clean-up, tokenise, match and second parse "
            "(goal: 20,000); linear reference %.0f per second: %.0fx (goal: 50x)\n",
            1 / perFast, 1 / perSlow, perSlow / perFast);
    }
    const auto* queries = reporter.find("BM_CandidateQueries");
    const auto* wide = reporter.find("BM_CandidateWideQueries");
    if (queries && wide) {
        mailora::Text slowestLine;
        const double slowest = mailora::bench::slowestQuerySeconds(&slowestLine);
        std::printf(
            "  candidates: %.1f us per query over %zu typed lines, %.1f us over %zu wide ones; "
            "slowest %.2f ms (\"%s\") (goal: at most 5 ms)\n",
            queries->counter("per_query_us") * 1e6, mailora::bench::candidateLines().size(),
            wide->counter("per_query_us") * 1e6, mailora::bench::wideCandidateLines().size(),
            slowest * 1e3, mailora::utf16ToUtf8(slowestLine).c_str());
    }
    if (const auto* build = reporter.find("BM_CandidateSearchBuild"))
        std::printf("  candidate search maps built in %.1f ms\n", build->seconds * 1e3);
    std::printf(
        "  memory: book and index %.1f MB resident (index %.1f MB), process peak %.1f MB "
        "after loading (goal: under 100 MB)\n",
        bookAndIndexKb / 1024.0, indexBytes / 1048576.0, peakAfterLoadKb / 1024.0);
    return 0;
}
